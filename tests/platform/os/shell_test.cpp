// shell_test.cpp -- the simulated shell records what it is asked to open
// or run, and the file choosers answer from the scripted user's queue.
#include <gtest/gtest.h>

#include "platform/fapi.h"
#include "platform/sim/os/shell.h"
#include "tests/support/sim_test.h"

namespace {

// Adds nothing to SimTest: the session and the shell's recorded state come from it.
class ShellTest : public hvtest::SimTest {};

TEST_F(ShellTest, OpenAndCommandLinesAreRecordedWithTheirSettableResults)
{
    // A reference, so results set on it below change what the following calls return.
    auto &sh = fmsim::shell(session());
    // The default open result is above 32, the value ShellExecute uses to mean success.
    EXPECT_GT(F_RtShellExecute("open", "explorer", "/select,\"C:\\a b\"", nullptr, F_RT_SW_SHOWNORMAL), 32);
    // Only later calls see the new result; the call above keeps its record.
    sh.openResult = 2;
    EXPECT_EQ(F_RtShellExecute("open", "C:\\x.txt", "", "", F_RT_SW_SHOWNORMAL), 2);
    ASSERT_EQ(sh.opened.size(), 2u);
    EXPECT_EQ(sh.opened[0].verb, "open");
    EXPECT_EQ(sh.opened[0].file, "explorer");
    EXPECT_EQ(sh.opened[0].parameters, "/select,\"C:\\a b\"");
    EXPECT_EQ(sh.opened[0].show, F_RT_SW_SHOWNORMAL);
    // The command result is separate from the open result and is returned as is by F_RtSystem.
    sh.commandResult = 3;
    EXPECT_EQ(F_RtSystem("copy \"a\" \"b\""), 3);
    EXPECT_EQ(sh.commandLines, (std::vector<std::string>{"copy \"a\" \"b\""}));
}

TEST_F(ShellTest, ChoosersTakeTheQueuedAnswersAndRecordTheirArguments)
{
    // Answers queue in order: the first chooser gets the path, the second is cancelled.
    fmsim::answerChooser(session(), "C:\\picked");
    fmsim::cancelChooser(session());
    StringT choice = nullptr;
    EXPECT_EQ(F_ApiChooseFile(&choice, "Pick", "C:\\start", "", FV_ChooseOpenDir, ""), 0);
    EXPECT_STREQ(choice, "C:\\picked");
    F_ApiDeallocateString(&choice);
    // Takes the queued cancel: a nonzero return and no string.
    EXPECT_NE(F_ApiChooseFileEx(&choice, "Again", "", "name.txt", FV_ChooseSave, "", "*.txt"), 0);
    EXPECT_EQ(choice, nullptr);
    const auto &rec = fmsim::shell(session()).choosers;
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_FALSE(rec[0].extended);
    EXPECT_EQ(rec[0].folder, "C:\\start");
    EXPECT_EQ(rec[0].mode, FV_ChooseOpenDir);
    EXPECT_TRUE(rec[1].extended);
    EXPECT_EQ(rec[1].defaultName, "name.txt");
    EXPECT_EQ(rec[1].extra, "*.txt");
    // The cancelled call is recorded with no answer.
    EXPECT_FALSE(rec[1].answer);
}

TEST_F(ShellTest, AChooserWithNoQueuedAnswerIsCancelledAndReported)
{
    StringT choice = nullptr;
    // With the queue empty the chooser cancels and a script error is logged.
    EXPECT_NE(F_ApiChooseFile(&choice, "Unanswered", "", "", FV_ChooseOpen, ""), 0);
    EXPECT_EQ(choice, nullptr);
    ASSERT_EQ(session().scriptErrors.size(), 1u);
    // The expected error is removed so it is not left in the session's list.
    session().scriptErrors.clear();
}

} // namespace
