// diagnostics_test.cpp -- the cancel question every long run asks when
// the user presses Esc, the developer's debug prompts and the debug log.
#include <gtest/gtest.h>

#include "Common/documents/cancel.h"
#include "Common/documents/diagnostics.h"
#include "Common/documents/maintenance.h"
#include "Common/text/library_errors.h"
#include "platform/sim/os/winfs.h"
#include "platform/sim/others/clients.h"
#include "platform/sim/os/runtime_env.h"
#include "tests/support/sim_test.h"

namespace {

// Drives the library's cancel confirmation, Esc polling, debug prompts and debug log against the
// simulator, checking the alert texts shown and the library-wide flags left behind. The simulated
// driver is given its answers in advance, where 0 answers Yes and 1 answers No, and it records
// each alert's text in order. The flags and the log record are globals shared by every test, so
// CancelAndPrompts zeroes them before each test and DebugLog frees the log and turns it off after
// each one.
class CancelAndPrompts : public hvtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        // These globals outlive a single test, so a flag set in one test would otherwise be seen
        // by the next.
        hv_OperationAborted = 0;
        hv_LastError = 0;
        hv_DebugPromptsOn = 0;
        hv_DebugPromptCount = 0;
    }
};

TEST_F(CancelAndPrompts, ConfirmationAnswersAndTheAbortedFlag)
{
    // Yes sets the flag; No neither sets nor clears it.
    driver().answerAlerts({0, 1, 1});
    // An empty question string is replaced by the default question, as texts[0] shows; a Yes
    // returns 1.
    EXPECT_EQ(hv_ConfirmCancel(""), 1);
    EXPECT_EQ(hv_OperationAborted, 1);
    EXPECT_EQ(hv_ConfirmCancel("Stop the run?"), 0);
    EXPECT_EQ(hv_OperationAborted, 1) << "a No never clears an abort an earlier answer set";
    // Cleared by hand, since only a Yes ever changes the flag; the NULL question that follows also
    // gets the default text.
    hv_OperationAborted = 0;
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
    // The argument asks for confirmation; with no Esc pending the call returns 0 and shows
    // nothing.
    EXPECT_EQ(hv_UserCancelled(1), 0);
    EXPECT_TRUE(driver().alertTexts().empty());

    // Esc at the next poll, confirmation refused: the run goes on.
    fmsim::pressEscAtPoll(session(), 1);
    driver().answerAlert(1);
    EXPECT_EQ(hv_CheckUserCancel(""), 0);
    // A refused confirmation leaves no error code behind.
    EXPECT_EQ(hv_LastError, 0);

    // Esc, confirmed: cancelled with the library's code.
    fmsim::pressEscAtPoll(session(), 1);
    driver().answerAlert(0);
    // The question passed in replaces the default and becomes the last alert shown.
    EXPECT_EQ(hv_CheckUserCancel("Cancel the book run?"), 1);
    EXPECT_EQ(hv_LastError, hv_ERR_CANCELLED);
    EXPECT_EQ(hv_OperationAborted, 1);
    EXPECT_EQ(driver().alertTexts().back(), "Cancel the book run?");

    // Without confirmation the request alone is the answer.
    fmsim::pressEscAtPoll(session(), 1);
    // Counting the alerts before and after proves that no confirmation is asked when the argument
    // is 0.
    size_t asked = driver().alertTexts().size();
    EXPECT_EQ(hv_UserCancelled(0), 1);
    EXPECT_EQ(driver().alertTexts().size(), asked);
    fmsim::pressEscAtPoll(session(), 1);
    driver().answerAlert(1);
    // With confirmation asked and refused, the pending Esc yields 0.
    EXPECT_EQ(hv_UserCancelled(1), 0);
}

TEST_F(CancelAndPrompts, DebugPromptsShowOnlyWhenOnAndStopAtNo)
{
    // With prompts off, neither call shows an alert.
    hv_DebugPrompt();
    hv_DebugPromptMsg("x");
    EXPECT_TRUE(driver().alertTexts().empty());

    hv_DebugPromptsOn = 1;
    // Yes, Yes, then No: the No on the third prompt turns prompting off, so the fourth call shows
    // nothing.
    driver().answerAlerts({0, 0, 1});
    hv_DebugPrompt();
    hv_DebugPromptMsg("Element: Title");
    hv_DebugPromptMsg2("first", "second");
    hv_DebugPromptMsg("never shown");
    auto texts = driver().alertTexts();
    ASSERT_EQ(texts.size(), 3u);
    // Each prompt shows a counter that starts at 0 and rises with every prompt shown, then the
    // message parts separated by blank lines, then the note about No.
    EXPECT_NE(texts[0].find(" debug prompt: 0\n\nClick No to abort debug mode."), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find(" debug prompt: 1\n\nElement: Title\n\nClick No to abort debug mode."), std::string::npos);
    EXPECT_NE(texts[2].find(" debug prompt: 2\n\nfirst\n\nsecond\n\nClick No"), std::string::npos);
    EXPECT_EQ(hv_DebugPromptsOn, 0);
}

TEST_F(CancelAndPrompts, LongDebugMessagesAreCutNotOverflowed)
{
    hv_DebugPromptsOn = 1;
    // A single Yes, so prompting stays on after the one prompt.
    driver().answerAlert(0);
    std::string huge(10000, 'm');
    hv_DebugPromptMsg2(huge.c_str(), huge.c_str());
    auto texts = driver().alertTexts();
    ASSERT_EQ(texts.size(), 1u);
    // Two 10000-character parts are cut down so that the whole alert text stays under 2064
    // characters.
    EXPECT_LT(texts[0].size(), 2064u);
    EXPECT_EQ(hv_DebugPromptsOn, 1);
}

// The debug log, set up as a developer would set it up, written to in both
// of its styles.
class DebugLog : public hvtest::SimTest {
protected:
    void TearDown() override
    {
        // The log record is global: freeing it and setting the mode back to off keeps a log set up
        // here from receiving events in later tests.
        hv_DebugLogFree();
        hv_DebugLog.mode = hv_DEBUG_OFF;
        SimTest::TearDown();
    }
    // Reads the file at the path the library builds from the folder and the name; "(none)" marks
    // that no file exists at all.
    std::string file() { return fmsim::readFile(session(), "C:\\Logs\\arb_debug_log.txt").value_or("(none)"); }
};

TEST_F(DebugLog, OffUntilSetUpAndModeZeroLeavesItOff)
{
    // Logging before any set-up is ignored and creates no file.
    hv_DebugLogEvent(0, 0, "ignored");
    hv_DebugLogInit("arb", hv_DEBUG_OFF, "C:\\Logs", "", 5);
    EXPECT_EQ(hv_DebugLog.setUp, 0);
    hv_DebugLogEvent(0, 0, "ignored");
    EXPECT_EQ(file(), "(none)");

    // Three Yes answers for the three mode alerts; the mode is set directly so that each alert
    // text can be seen.
    driver().answerAlerts({0, 0, 0});
    hv_DebugShowMode();
    hv_DebugLog.mode = hv_DEBUG_PROMPTING;
    hv_DebugShowMode();
    hv_DebugLog.mode = hv_DEBUG_WRITE_LOG;
    hv_DebugShowMode();
    EXPECT_EQ(driver().alertTexts(), (std::vector<std::string>{"Debug mode is off.", "Prompting debug mode is ON.",
                                                              "Write log debug mode is ON."}));
}

TEST_F(DebugLog, WriteLogModeAppendsEventsAfterTheHeader)
{
    fmsim::makeFolders(session(), "C:\\Logs");
    fmsim::writeFile(session(), "C:\\Logs\\arb_debug_log.txt", "an old log");
    // The folder is given with forward slashes and a trailing slash, yet the path comes out with
    // backslashes and one separator before the name and "_debug_log.txt".
    hv_DebugLogInit("arb", hv_DEBUG_WRITE_LOG, "C:/Logs/", "", 5);
    EXPECT_EQ(hv_DebugLog.path, std::string("C:\\Logs\\arb_debug_log.txt"));
    const std::string dashes(50, '-');
    const std::string header = "This is a debug log for the arb plugin. It was generated due to the activation of the "
                               "\"write log\" debug mode. Please contact Tarnhollow for more information.\r\n"
                               "\r\nActions/events are listed in order with the most recent at the top.\r\n" +
                               dashes + "\r\n" + dashes + "\r\n";
    // Setting up in write-log mode truncates the earlier file and writes only the header.
    EXPECT_EQ(file(), header) << "the old log is replaced";
    // Set to an arbitrary nonzero value so that any reset by the logging call would show.
    FA_errno = -7;
    hv_DebugLogEvent(0, 0, "Opened");
    EXPECT_EQ(FA_errno, -7) << "logging never changes the error number";
    const std::string log = file();
    // rfind from position 0 is a starts-with test: the header stays first and the event follows
    // it.
    ASSERT_EQ(log.rfind(header, 0), 0u);
    EXPECT_NE(log.find("\r\n** EVENT/ACTION: Opened\r\nTIMESTAMP: "), std::string::npos);
    // A zero document handle gives this line in place of a document ID.
    EXPECT_NE(log.find("\r\n\r\nNo doc ID sent\r\n"), std::string::npos);
    // Each event ends with a line of 40 dashes set between blank lines.
    EXPECT_NE(log.find("\r\n\r\n" + std::string(40, '-') + "\r\n\r\n"), std::string::npos);
}

TEST_F(DebugLog, RollingLogKeepsCapacityPlusOneNewestFirst)
{
    fmsim::makeFolders(session(), "C:\\Logs");
    hv_DebugLogOpen("arb", "C:\\Logs", "", 2);
    EXPECT_EQ(hv_DebugLog.setUp, 1) << "open sets the log up even in mode 0";
    // Capacity 2 keeps three events, so of these four the oldest, "one", is dropped and the rest
    // are numbered from the newest.
    for (const char *e : {"one", "two", "three", "four"})
        hv_DebugLogRewrite(0, 0, e);
    const std::string log = file();
    // The rolling log has its own header, which names no particular mode.
    EXPECT_EQ(log.rfind("This is a debug log for the arb plugin. It was generated due to the activation of some "
                        "debug mode.\r\nPlease contact Tarnhollow for more information.\r\n",
                        0),
              0u);
    EXPECT_EQ(log.find("EVENT/ACTION: one"), std::string::npos);
    size_t four = log.find("** (1) ** EVENT/ACTION: four\r\n");
    size_t three = log.find("** (2) ** EVENT/ACTION: three\r\n");
    size_t two = log.find("** (3) ** EVENT/ACTION: two\r\n");
    ASSERT_NE(four, std::string::npos);
    ASSERT_NE(three, std::string::npos);
    ASSERT_NE(two, std::string::npos);
    EXPECT_LT(four, three);
    EXPECT_LT(three, two);
    // The zero object handle is written as an unrecognised object with ID 0.
    EXPECT_NE(log.find("NULL OR UNRECOGNIZABLE OBJECT SENT. ID: 0\r\n"), std::string::npos);
    EXPECT_EQ(FA_errno, 0);
}

// Each event keeps the time it happened at, however often the log is
// written again; an event dropped beyond the capacity takes its time along.
TEST_F(DebugLog, RollingLogStampsEachEventWithItsOwnTime)
{
    fmsim::makeFolders(session(), "C:\\Logs");
    // Capacity 1 keeps two events, so "one" falls out when "three" arrives.
    hv_DebugLogOpen("arb", "C:\\Logs", "", 1);
    const int64_t start2010 = 1262304000;   // 2010-01-01, UTC
    fmsim::setClockUtc(session(), start2010 + 1000);
    const struct {
        const char *event;
        int64_t later;   // seconds until the next event
    } steps[] = {{"one", 60}, {"two", 3600}, {"three", 0}};
    for (const auto &s : steps) {
        hv_DebugLogRewrite(0, 0, s.event);
        fmsim::advanceClock(session(), s.later);
    }
    const std::string log = file();
    EXPECT_EQ(log.find("EVENT/ACTION: one"), std::string::npos);
    // The stamps count seconds from start2010: "one" at 1000, "two" 60 later at 1060, "three" 3600
    // after that at 4660; rewriting the log for "three" leaves the stamp of "two" at 1060.
    EXPECT_NE(log.find("** (1) ** EVENT/ACTION: three\r\nTIMESTAMP: 4660\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("** (2) ** EVENT/ACTION: two\r\nTIMESTAMP: 1060\r\n"), std::string::npos) << log;
}

} // namespace
