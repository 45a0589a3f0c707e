// programs_test.cpp -- programs started and files opened through the
// Windows shell: what the shell was asked, and its answer passed on as
// the shell gave it, failures included.
#include <gtest/gtest.h>

#include "Common/system/paths.h"
#include "Common/system/programs.h"
#include "platform/sim/shell.h"
#include "tests/support/sim_test.h"

namespace {

class Programs : public hvtest::SimTest {};

TEST_F(Programs, TheShellsAnswerComesBackAsItIs)
{
    // Above 32 the shell started the program; 2 (file not found), 5
    // (access denied), 31 (no association) and 0 (out of memory) are its
    // failures.
    for (int answer : {42, 33, 32, 31, 5, 2, 0}) {
        SCOPED_TRACE(answer);
        fmsim::ShellState &sh = fmsim::shell(session());
        sh.openResult = answer;
        sh.opened.clear();
        EXPECT_EQ(hv_ShellOpen("C:\\Windows\\notepad.exe", "C:\\s\\a b.txt"), answer);
        EXPECT_EQ(hv_ShellSelectInExplorer("C:\\s\\a b.txt"), answer);
        ASSERT_EQ(sh.opened.size(), 2u);
        EXPECT_EQ(sh.opened[0].verb, "open");
        EXPECT_EQ(sh.opened[0].file, "C:\\Windows\\notepad.exe");
        EXPECT_EQ(sh.opened[0].parameters, "C:\\s\\a b.txt");
        EXPECT_EQ(sh.opened[1].file, "explorer");
        EXPECT_EQ(sh.opened[1].parameters, "/select,\"C:\\s\\a b.txt\"");
    }
}

} // namespace
