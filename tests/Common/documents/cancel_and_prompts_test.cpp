// cancel_and_prompts_test.cpp -- the cancel question every long run asks
// when the user presses Esc, and the developer's debug prompts.
#include <gtest/gtest.h>

#include "Common/documents/diagnostics.h"
#include "Common/documents/maintenance.h"
#include "Common/text/library_state.h"
#include "platform/sim/clients.h"
#include "tests/support/sim_test.h"

namespace {

// SetUp clears the four library globals every test here reads, since they are process-wide and
// would otherwise keep values left by an earlier test.
class CancelAndPrompts : public hvtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        hv_OperationAborted = 0;
        hv_LastError = 0;
        hv_DebugPromptsOn = 0;
        hv_DebugPromptCount = 0;
    }
};

// The alert answers are queued in order; an answer of 0 is Yes and 1 is No, as the return values
// show.
TEST_F(CancelAndPrompts, ConfirmationAnswersAndTheAbortedFlag)
{
    // Yes sets the flag; No neither sets nor clears it.
    driver().answerAlerts({0, 1, 1});
    // An empty prompt is replaced by the default question, the first recorded alert text.
    EXPECT_EQ(hv_ConfirmCancel(""), 1);
    EXPECT_EQ(hv_OperationAborted, 1);
    // A non-empty prompt is shown exactly as given; the queued No makes the call return 0.
    EXPECT_EQ(hv_ConfirmCancel("Stop the run?"), 0);
    EXPECT_EQ(hv_OperationAborted, 1) << "a No never clears an abort an earlier answer set";
    // The flag is cleared by hand, because a No never clears it.
    hv_OperationAborted = 0;
    // NULL gets the same default question as the empty string.
    EXPECT_EQ(hv_ConfirmCancel(NULL), 0);
    EXPECT_EQ(hv_OperationAborted, 0);
    auto texts = driver().alertTexts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Are you sure you want to cancel this operation?");
    EXPECT_EQ(texts[1], "Stop the run?");
    EXPECT_EQ(texts[2], "Are you sure you want to cancel this operation?");
}

TEST_F(CancelAndPrompts, PollsAskOnlyAfterEsc)
{
    // No Esc: nothing asked, nothing set.
    EXPECT_EQ(hv_CheckUserCancel(""), 0);
    // With no Esc pending, neither poll shows an alert, so the unused answer queue is never read.
    EXPECT_EQ(hv_UserCancelled(1), 0);
    EXPECT_TRUE(driver().alertTexts().empty());

    // Esc at the next poll, confirmation refused: the run goes on.
    fmsim::pressEscAtPoll(session(), 1);
    driver().answerAlert(1);
    EXPECT_EQ(hv_CheckUserCancel(""), 0);
    // A refused cancel leaves the error code untouched.
    EXPECT_EQ(hv_LastError, 0);

    // Esc, confirmed: cancelled with the library's code.
    fmsim::pressEscAtPoll(session(), 1);
    driver().answerAlert(0);
    // A confirmed cancel returns 1, sets both the cancelled code and the aborted flag, and shows
    // the caller's question instead of the default.
    EXPECT_EQ(hv_CheckUserCancel("Cancel the book run?"), 1);
    EXPECT_EQ(hv_LastError, hv_ERR_CANCELLED);
    EXPECT_EQ(hv_OperationAborted, 1);
    EXPECT_EQ(driver().alertTexts().back(), "Cancel the book run?");

    // Without confirmation the request alone is the answer.
    fmsim::pressEscAtPoll(session(), 1);
    // The alert count is taken first so the next check can prove no question was asked.
    size_t asked = driver().alertTexts().size();
    EXPECT_EQ(hv_UserCancelled(0), 1);
    EXPECT_EQ(driver().alertTexts().size(), asked);
    fmsim::pressEscAtPoll(session(), 1);
    driver().answerAlert(1);
    // With confirmation asked and refused, the pending Esc alone does not cancel.
    EXPECT_EQ(hv_UserCancelled(1), 0);
}

TEST_F(CancelAndPrompts, DebugPromptsShowOnlyWhenOnAndStopAtNo)
{
    // Prompts are off from SetUp, so neither call shows anything.
    hv_DebugPrompt();
    hv_DebugPromptMsg("x");
    EXPECT_TRUE(driver().alertTexts().empty());

    hv_DebugPromptsOn = 1;
    // Yes, Yes, No: the No on the third prompt turns debug mode off, so the fourth call is never
    // shown.
    driver().answerAlerts({0, 0, 1});
    hv_DebugPrompt();
    hv_DebugPromptMsg("Element: Title");
    hv_DebugPromptMsg2("first", "second");
    hv_DebugPromptMsg("never shown");
    auto texts = driver().alertTexts();
    ASSERT_EQ(texts.size(), 3u);
    // The counter starts at 0 and rises once per shown prompt; each message sits between blank
    // lines before the closing hint.
    EXPECT_NE(texts[0].find(" debug prompt: 0\n\nClick No to abort debug mode."), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find(" debug prompt: 1\n\nElement: Title\n\nClick No to abort debug mode."), std::string::npos);
    EXPECT_NE(texts[2].find(" debug prompt: 2\n\nfirst\n\nsecond\n\nClick No"), std::string::npos);
    EXPECT_EQ(hv_DebugPromptsOn, 0);
}

TEST_F(CancelAndPrompts, LongDebugMessagesAreCutNotOverflowed)
{
    hv_DebugPromptsOn = 1;
    // One Yes, so debug mode stays on after the single prompt.
    driver().answerAlert(0);
    // Two 10,000-character parts together far exceed the bound; the shown text must be cut below
    // 2,064 characters instead of overrunning.
    std::string huge(10000, 'm');
    hv_DebugPromptMsg2(huge.c_str(), huge.c_str());
    auto texts = driver().alertTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_LT(texts[0].size(), 2064u);
    EXPECT_EQ(hv_DebugPromptsOn, 1);
}

} // namespace
