// host_faults_test.cpp -- the host's fault actions: a script arms the
// simulated FrameMaker's faults, sees them armed and used up, reaches the
// plug-in's failure paths with them, and is stopped by words they do not
// take.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/host_run.h"

namespace {

using hvtest::runHostScript;

// Each action says what it armed, and dump faults shows what is left.
TEST(HostFaults, ArmedFaultsAreShownAndCleared)
{
    int code = 0;
    std::string out = runHostScript("start\n"
                                    "fault next open C:/Doc/ch1.fm count=2 after=1\n"
                                    "fault every write\n"
                                    "fault book-update fail\n"
                                    "fault next set-property 1491\n"
                                    "dump faults\n"
                                    "fault clear write\n"
                                    "dump faults\n"
                                    "fault clear\n"
                                    "dump faults\n",
                                    &code);
    EXPECT_EQ(code, 0) << out;
    for (const char *line : {
             "> fault next open C:/Doc/ch1.fm count=2 after=1\n"
             "  the next 2 calls of open of C:/Doc/ch1.fm after 1 that succeed fail\n",
             "> fault every write\n  every call of write fails\n",
             "> fault book-update fail\n  the next call of book-update fails\n",
             "> fault next set-property 1491\n  the next call of set-property of 1491 fails\n",
             // In the simulation's order of operations.
             "> dump faults\n  write: every call\n  open of C:/Doc/ch1.fm: 2 to fail after 1 that succeed\n"
             "  book-update: 1 to fail\n  set-property of 1491: 1 to fail\n"
             "> fault clear write\n  no fault armed for write\n"
             "> dump faults\n  open of C:/Doc/ch1.fm: 2 to fail after 1 that succeed\n"
             "  book-update: 1 to fail\n  set-property of 1491: 1 to fail\n",
             "> fault clear\n  no faults armed\n> dump faults\n  (no faults armed)\n",
         })
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n---\n" << out;
}

// A save that fails in a plug-in command is reported by the plug-in; a
// fault on another file leaves the save alone, and one used up is gone.
TEST(HostFaults, ASaveFailingInAPluginCommandShowsThePluginsAlert)
{
    int code = 0;
    std::string out = runHostScript(std::string("start\n") + hvtest::kOneParaChapterScript +
                                        "open C:/Doc/ch1.fm\n"
                                        "fault next save C:/Doc/other.xml\n"
                                        "fault next save c:/doc/CH1.XML\n"
                                        "command hvar_SaveAsXML\n"
                                        "dump faults\n"
                                        "dump opens\n",
                                    &code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("> command hvar_SaveAsXML\n"), std::string::npos) << out;
    EXPECT_NE(out.find("The document could not be saved as XML to \"C:\\Doc\\ch1.xml\"."), std::string::npos) << out;
    EXPECT_NE(out.find("> dump faults\n  save of C:/Doc/other.xml: 1 to fail\n> dump opens"), std::string::npos) << out;
    EXPECT_NE(out.find(" as C:\\Doc\\ch1.xml type 10 -> failed\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("CH1.XML: 1 to fail"), std::string::npos) << out;
}

// The user's own save writes its file: a full disk fails it, once.
TEST(HostFaults, AWriteFaultFailsTheUsersSave)
{
    int code = 0;
    std::string out = runHostScript(std::string("start\n") + hvtest::kOneParaChapterScript + "open C:/Doc/ch1.fm\n"
                                        "fault next write C:/Doc/ch1.fm\nsave active\n",
                                    &code);
    EXPECT_EQ(code, 2) << out;
    EXPECT_NE(out.find(":5: cannot save C:\\Doc\\ch1.fm: the file or its folder cannot be written (FE_SystemError)"), std::string::npos) << out;

    out = runHostScript(std::string("start\n") + hvtest::kOneParaChapterScript + "open C:/Doc/ch1.fm\n"
                            "fault next write C:/Doc/ch1.fm\nfault clear write C:/Doc/ch1.fm\nsave active\n",
                        &code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("> save active\n  saved "), std::string::npos) << out;
}

TEST(HostFaults, WordsTheActionsDoNotTakeStopTheScript)
{
    const struct {
        const char *line, *message;
    } cases[] = {
        {"fault next\n", "fault next needs the name of an operation"},
        {"fault next frobnicate\n", "no fault of that name: frobnicate"},
        {"fault next write count=0\n", "count must be 1 or more"},
        {"fault next write after=-1\n", "after must be 0 or more"},
        {"fault every write count=2\n", "fault every: unexpected word count=2"},
        {"fault next cut C:/a.fm\n", "fault next: unexpected word C:/a.fm"},
        {"fault next write C:/a|b.fm\n", "not a file's Windows path: C:/a|b.fm"},
        {"fault next set-property Title\n", "property number"},
        {"fault book-update\n", "fault book-update takes the word fail"},
        {"fault clear write C:/a.fm extra\n", "fault clear: unexpected word extra"},
    };
    for (const auto &c : cases) {
        int code = 0;
        std::string out = runHostScript(std::string("start\n") + c.line, &code);
        EXPECT_EQ(code, 2) << c.line << out;
        EXPECT_NE(out.find(std::string(":2: ") + c.message), std::string::npos) << c.line << out;
    }
}

} // namespace
