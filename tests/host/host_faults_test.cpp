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

// A property is armed by its number, in decimal or hex, or by the name
// FrameMaker documents for it: the plug-in's write of that property is
// refused alike. The transcript shows the word as written, a name with
// its number; dump faults shows a number in decimal.
TEST(HostFaults, APropertyNamedAsFrameMakerDocumentsItFailsAsItsNumberDoes)
{
    const struct {
        const char *word, *shown, *dumped;
    } words[] = {
        {"1484", "1484", "1484"},
        {"0x5CC", "0x5CC", "1484"},
        {"FP_ElementBoundaryDisplay", "FP_ElementBoundaryDisplay (1484)", "FP_ElementBoundaryDisplay (1484)"},
    };
    std::string first;
    for (const auto &w : words) {
        SCOPED_TRACE(w.word);
        int code = 0;
        std::string out = runHostScript(std::string("start\n") + hvtest::kOneParaChapterScript +
                                            "open C:/Doc/ch1.fm\ndump windows\n"
                                            "fault next set-property " + w.word + "\ndump faults\n"
                                            "command hvar_Toggle_Elem_Brackets\ndump windows\n"
                                            "command hvar_Toggle_Elem_Brackets\ndump windows\n",
                                        &code);
        EXPECT_EQ(code, 0) << out;
        EXPECT_NE(out.find(std::string("  the next call of set-property of ") + w.shown + " fails\n"),
                  std::string::npos) << out;
        EXPECT_NE(out.find(std::string("> dump faults\n  set-property of ") + w.dumped + ": 1 to fail\n"),
                  std::string::npos) << out;
        // The refused toggle leaves the boundaries as they were; the next
        // one shows them changed.
        auto boundaries = [&out](size_t dump) {
            size_t at = out.find(", element boundaries ", dump);
            return at == std::string::npos ? std::string() : out.substr(at, out.find(',', at + 2) - at);
        };
        size_t before = out.find("> dump windows\n");
        size_t refused = out.find("> dump windows\n", before + 1);
        size_t toggled = out.find("> dump windows\n", refused + 1);
        ASSERT_NE(toggled, std::string::npos) << out;
        EXPECT_FALSE(boundaries(before).empty()) << out;
        EXPECT_EQ(boundaries(refused), boundaries(before)) << out;
        EXPECT_NE(boundaries(toggled), boundaries(before)) << out;
        // From the first command on, every word gives the same transcript.
        const std::string run = out.substr(out.find("> command hvar_Toggle_Elem_Brackets\n"));
        if (first.empty())
            first = run;
        EXPECT_EQ(run, first);
    }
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
    EXPECT_NE(out.find(":5: cannot save C:\\Doc\\ch1.fm: the system refused it: the file or its folder cannot be written, or a fault the script armed (FE_SystemError)"), std::string::npos) << out;

    out = runHostScript(std::string("start\n") + hvtest::kOneParaChapterScript + "open C:/Doc/ch1.fm\n"
                            "fault next write C:/Doc/ch1.fm\nfault clear write C:/Doc/ch1.fm\nsave active\n",
                        &code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("> save active\n  saved "), std::string::npos) << out;
}

// With no session running, the fault actions keep their faults for the
// next start, which arms them before the plug-in's start-up runs; a
// fault on a file is cleared by its path however spelled. A quit keeps
// the drives, so that a fault given then reaches the start-up that a
// restart runs on them; the faults a session had end with it.
TEST(HostFaults, FaultsGivenWhileNoSessionRunsArmTheNextStart)
{
    const std::string user = "C:/Users/Writer/AppData/Roaming/Adobe/FrameMaker/15/Tarnhollow/HV_Arbolet/";
    int code = 0;
    std::string out = runHostScript("dump faults\n"
                                    "fault every file-copy\n"
                                    "fault next save " + user + "HV_Arbolet_Settings.fm\n"
                                    "fault next write c:/elsewhere/a.txt count=2 after=3\n"
                                    "fault clear write C:\\ELSEWHERE\\A.TXT\n"
                                    "dump faults\n"
                                    "start\n"
                                    "dump faults\n"
                                    "dump opens\n"
                                    "quit\n"
                                    "dump faults\n"
                                    "fault next open\n"
                                    "restart\n"
                                    "dump faults\n"
                                    "dump opens\n"
                                    "restart\n"
                                    "dump alerts\n",
                                    &code);
    EXPECT_EQ(code, 0) << out;
    for (const std::string &part : {
             std::string("> dump faults\n  from the next start: (no faults armed)\n"),
             std::string("> fault every file-copy\n  from the next start: every call of file-copy fails\n"),
             "  from the next start: the next call of save of " + user + "HV_Arbolet_Settings.fm fails\n",
             std::string("  from the next start: the next 2 calls of write of c:/elsewhere/a.txt after 3 that succeed fail\n"),
             std::string("  from the next start: no fault armed for write of C:\\ELSEWHERE\\A.TXT\n"
                         "> dump faults\n  from the next start: file-copy: every call\n"
                         "  from the next start: save of ") + user + "HV_Arbolet_Settings.fm: 1 to fail\n> start\n",
             // The start-up took them: its save of the settings copy failed,
             // and so did the plain copy tried in its place and the copy of
             // the text file.
             std::string("A critical error occurred while creating and/or retrieving a copy of your local settings"),
             std::string("The plugin was unable to copy its additional settings file to:"),
             std::string("> dump faults\n  file-copy: every call\n> dump opens\n"),
             std::string("HV_Arbolet_Settings.fm type 0 -> failed\n"),
             std::string("> quit\n  session ended\n> dump faults\n  from the next start: (no faults armed)\n"),
             // The restart's start-up took the open: the copy it makes again
             // opened the shipped document and failed, and a plain copy
             // stood in for it.
             std::string("> dump faults\n  (no faults armed)\n> dump opens\n  2 open(s) and save(s)\n"
                         "  1. open C:\\Program Files\\Adobe\\Adobe FrameMaker 2019\\fminit\\Plugins\\HV_Arbolet\\"
                         "HV_Arbolet_Settings.fm hidden as new -> failed\n"),
             std::string("> dump alerts\n  0 alert(s)\n"),
         })
        EXPECT_NE(out.find(part), std::string::npos) << part << "\n---\n" << out;
}

// A path a fault kept for the next start cannot be keyed by stops the
// script: at once when an ended session's drives are there to key it, at
// the start otherwise, before the plug-in's start-up runs.
TEST(HostFaults, APathThatIsNoWindowsPathStopsTheScriptBeforeStartUp)
{
    int code = 0;
    std::string out = runHostScript("fault next write C:/a|b.fm\nstart\n", &code);
    EXPECT_EQ(code, 2) << out;
    EXPECT_NE(out.find(":2: not a file's Windows path: C:/a|b.fm"), std::string::npos) << out;
    EXPECT_EQ(out.find("[window label]"), std::string::npos) << "start-up ran\n" << out;

    out = runHostScript("start\nquit\nfault next write C:/a|b.fm\n", &code);
    EXPECT_EQ(code, 2) << out;
    EXPECT_NE(out.find(":3: not a file's Windows path: C:/a|b.fm"), std::string::npos) << out;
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
        {"fault next set-property FP_NoSuchProperty\n",
         "property number must be a number or the name of a property FrameMaker documents (FP_...), not "
         "'FP_NoSuchProperty'"},
        {"fault every set-property FE_NotFound\n",
         "property number must be a number or the name of a property FrameMaker documents (FP_...), not "
         "'FE_NotFound'"},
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

namespace {

// Each operation's failable calls are counted from `fault count`, every
// one whether it failed or not, so that `after=N` below the count reaches
// each; the files below a folder are listed with a digest that tells
// their states apart, every open document is shown whole with its marks,
// and a folder is removed with everything in it.
TEST(HostFaults, FailableCallsAreCountedAndFilesAndOpenDocumentsListed)
{
    int code = 0;
    std::string out = runHostScript(std::string("start\n") + hvtest::kOneParaChapterScript +
                                        "open C:/Doc/ch1.fm\n"
                                        "file tree C:\\Doc\n"
                                        "fault count\n"
                                        "dump fault-calls\n"
                                        "fault next save after=0\n"
                                        "command hvar_SaveAsXML\n"
                                        "command hvar_SaveAsXML\n"
                                        "dump fault-calls\n"
                                        "file tree C:\\Doc\n"
                                        "select element Chapter/Para\n"
                                        "insert Para\n"
                                        "dump open-documents\n"
                                        "close active discard\n"
                                        "dump open-documents\n"
                                        "file remove C:\\Doc\n"
                                        "file list C:\\\n",
                                    &code);
    EXPECT_EQ(code, 0) << out;
    for (const char *part : {
             "> file tree C:\\Doc\n  files below C:\\Doc\n  ch1.fm 307 bytes ",
             "> fault count\n  failable calls counted from here\n> dump fault-calls\n  (no failable calls)\n",
             // The refused save and the one that went through.
             "> dump fault-calls\n  save: 2\n  write: 1\n",
             "  ch1.xml ",
             "> dump open-documents\n  document C:\\Doc\\ch1.fm [changed]\n  <?xml version=\"1.0\"",
             "> dump open-documents\n  (nothing open)\n",
             "> file remove C:\\Doc\n  removed C:\\Doc and everything in it\n",
         })
        EXPECT_NE(out.find(part), std::string::npos) << part << "\n---\n" << out;
    EXPECT_EQ(out.find("  Doc\\\n", out.find("> file list C:\\\n")), std::string::npos) << out;
}

} // namespace
