// host_errors_test.cpp -- bad input to the host: dates and times that do
// not exist are refused, an error quotes little of a long bad line and
// shows its control bytes, a comment line is never read as words, restart
// still works after quit, and an error naming a file says why.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/host_run.h"

namespace {

using hvtest::runHostScript;

TEST(HostErrors, ClockSetTakesOnlyRealDatesAndTimes)
{
    const char *bad[] = {
        "2019-13-45 25:99", "2019-02-29 10:00", "2019-1-5 10:00", "2019-01-05 24:00",   "2019-01-05 10:60",
        "2019-01-05 10:00:60", "1969-12-31 23:59", "3001-01-01 00:00", "2019-01-05x 10:00", "2019-01-05 10:00x",
        "2019-00-10 10:00", "2019-04-31 10:00",
    };
    for (const char *when : bad) {
        SCOPED_TRACE(when);
        int code = 0;
        std::string out = runHostScript(std::string("start\nclock set ") + when + "\n", &code);
        EXPECT_EQ(code, 2) << out;
        EXPECT_NE(out.find(":2: clock set takes a real date"), std::string::npos) << out;
    }
    struct { const char *when; const char *shown; } good[] = {
        {"2020-02-29 23:59:59", "clock set to 2020-02-29 23:59:59"},
        {"2019-01-05 10:00", "clock set to 2019-01-05 10:00:00"},
        {"2000-02-29 00:00", "clock set to 2000-02-29 00:00:00"},
    };
    for (const auto &g : good) {
        SCOPED_TRACE(g.when);
        int code = 0;
        std::string out = runHostScript(std::string("start\nclock set ") + g.when + "\n", &code);
        EXPECT_EQ(code, 0) << out;
        EXPECT_NE(out.find(g.shown), std::string::npos) << out;
    }
}

// A word after an action that reads no more words is a mistake in the
// script: it stops the run at that line, whatever the action.
TEST(HostErrors, AWordNoActionReadsStopsTheScript)
{
    const char *const noWordActions[] = {
        "dump alerts", "dump notifications", "dump documents", "dump opens", "dump dialogs", "dump shell",
        "dump faults", "dump windows", "dump clients", "dump clipboard", "dump fcodes", "dump book-updates",
        "mouse-command", "quit", "restart", "cancel next", "type return", "dump paragraphs", "dump tables",
        "dump graphics",
    };
    for (const char *action : noWordActions) {
        SCOPED_TRACE(action);
        int code = 0;
        std::string out = runHostScript(std::string("start\n") + hvtest::kOneParaChapterScript +
                                            "open C:/Doc/ch1.fm\n" + action + " extra\n",
                                        &code);
        EXPECT_EQ(code, 2) << out;
        EXPECT_NE(out.find(std::string(":4: ") + action + " takes no words\n"), std::string::npos) << out;
    }
}

// "dump" alone lists every dump with what it shows; a dump of no such
// name says what to do.
TEST(HostErrors, DumpAloneListsWhatCanBeDumped)
{
    int code = 0;
    std::string out = runHostScript("start\ndump\n", &code);
    EXPECT_EQ(code, 0) << out;
    size_t at = out.find("> dump\n  what can be dumped:\n");
    ASSERT_NE(at, std::string::npos) << out;
    for (const char *line : {"  dump alerts  -- every alert of the session so far\n", "  dump book [PATH]  -- ",
                             "  dump documents  -- ", "  dump windows  -- "})
        EXPECT_NE(out.find(line, at), std::string::npos) << line << "\n" << out;
    EXPECT_EQ(out.find("  dump  -- "), std::string::npos) << "only what can be dumped";

    out = runHostScript("start\ndump nonesuch\n", &code);
    EXPECT_EQ(code, 2) << out;
    EXPECT_NE(out.find(":2: nothing to dump by the name 'nonesuch' ('dump' alone lists what can be dumped)\n"),
              std::string::npos)
        << out;
}

TEST(HostErrors, AnErrorQuotesAtMost200BytesOfTheLineWithControlBytesShown)
{
    std::string word = "frobnicate\x01" + std::string(5000, 'x');
    int code = 0;
    std::string out = runHostScript("start\n" + word + "\n", &code);
    EXPECT_EQ(code, 2);
    // 200 bytes of the word: "frobnicate", the control byte, 189 x.
    EXPECT_NE(out.find(":2: unknown action 'frobnicate\\x01" + std::string(189, 'x') + "...'\n"), std::string::npos)
        << out.substr(0, 600);
    EXPECT_EQ(out.find('\x01'), std::string::npos);

    // The simulation's own messages are cut the same way.
    std::string tag = "hvar_" + std::string(300, 't');
    out = runHostScript("start\ncommand " + tag + "\n", &code);
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find(":2: no command " + tag.substr(0, 200) + "... is defined\n"), std::string::npos)
        << out.substr(0, 600);

    // A number that is no number, inside a key=value word.
    out = runHostScript("start fm=" + std::string(400, '9') + "z\n", &code);
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find(":1: fm must be a number, not '" + std::string(200, '9') + "...'\n"), std::string::npos)
        << out.substr(0, 600);
}

// A comment line is the script's narration whatever it holds: shown as
// it stands from its "#", where it stands among the actions; quotes that
// would be an error on an action's line stop nothing there.
TEST(HostErrors, ACommentLineIsNarrationNeverReadAsWords)
{
    struct { const char *comment, *shown; } comments[] = {
        {"# see \"x\")", "# see \"x\")"},
        {"  # see \"x\")", "# see \"x\")"},
        {"\t#\"open", "#\"open"},
        {"# \"unterminated", "# \"unterminated"},
        {"#\"a\"b\"c", "#\"a\"b\"c"},
    };
    for (const auto &c : comments) {
        SCOPED_TRACE(c.comment);
        int code = 0;
        std::string out = runHostScript(std::string("start\n") + c.comment + "\ndump alerts\n", &code);
        EXPECT_EQ(code, 0) << out;
        EXPECT_NE(out.find("plug-in loaded\n" + std::string(c.shown) + "\n> dump alerts\n"), std::string::npos) << out;
        EXPECT_EQ(out.find("> #"), std::string::npos) << "a comment is not echoed as an action";
    }
    // A first word that only holds a "#" inside quotes is no comment.
    int code = 0;
    std::string out = runHostScript("start\n\"#x\" y\n", &code);
    EXPECT_EQ(code, 2) << out;
    EXPECT_NE(out.find(":2: unknown action '#x y'"), std::string::npos) << out;
}

TEST(HostErrors, RestartWorksAfterQuit)
{
    int code = 0;
    std::string out = runHostScript("start\nquit\nrestart\ndump alerts\n", &code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("> restart\n  FrameMaker 15.0 started again; plug-in loaded\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  0 alert(s)\n"), std::string::npos) << out;

    out = runHostScript("restart\n", &code);
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find(":1: no session was started"), std::string::npos) << out;
}

} // namespace

namespace {

// An error that names a file says why, in words: a missing file, a
// changed document closed without discard, a save that cannot write, a
// host file or script the host cannot read.
TEST(HostErrors, ErrorsNameTheFileAndTheReason)
{
    const std::string chapter = std::string("start\n") + hvtest::kOneParaChapterScript;
    struct {
        std::string script;
        std::string message;
    } rows[] = {
        {"start\nopen C:\\nope.fm\n", ":2: cannot open C:\\nope.fm: there is no such file (FE_NotFound)\n"},
        {chapter + "open C:/Doc/ch1.fm\nselect after Chapter/Para\ninsert Para\nclose active\n",
         ":6: cannot close C:\\Doc\\ch1.fm: it is changed (FE_DocModified); 'close active discard' closes it and "
         "loses its changes\n"},
        {chapter + "open C:/Doc/ch1.fm\nsave active as C:\\Nowhere\\ch1.fm\n",
         ":4: cannot save C:\\Doc\\ch1.fm as C:\\Nowhere\\ch1.fm: no file can have that name there: its folder is "
         "missing"},
        {"start\nfile copy-in no-such-file.fm C:\\x.fm\n", "no-such-file.fm: there is no such file\n"},
        {"start\nfile copy-in . C:\\x.fm\n", ": it is a folder\n"},
    };
    for (const auto &row : rows)
        hvtest::expectScriptStops(row.script, row.message);
    int code = 0;
    std::string out = hvtest::runHostCommand(std::string(HV_HOST_PATH) + " /", &code);
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find("arbolet_host: cannot read /: it is a folder\n"), std::string::npos) << out;
}

} // namespace
