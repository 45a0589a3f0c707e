// host_book_run_steps_test.cpp -- every step of a Process Book run whose
// result can fail, as a user meets it over the sample guide (a structured
// table of contents, two chapters in a folder, the conversion table in
// the book's folder): a close, a save, the removal of the run's own copy,
// a condition's shown flag and a component's generated-file type refused,
// each told in the run from the menu and answered 0 to another plug-in,
// with the files on disk read back; a table of contents the book lists
// but that was never generated, made by the update; the books' changed
// marks after a run that changed nothing; a cancel at each poll; and
// Process Command Manual with an XML file that will not open.
#include <gtest/gtest.h>

#include <string>

#include "platform/fapi.h"
#include "tests/support/host_run.h"

namespace {

using hvtest::between;
using hvtest::runHostScript;

const std::string kSample = std::string(HV_SOURCE_DIR) + "/examples/sample/";

// The guide on the drive, its book open (every file closed). Without the
// table of contents when `withToc` is false: the book lists it, but it
// was never generated; without the conversion table when `withTable` is.
std::string guide(bool withToc = true, bool withTable = true)
{
    std::string s = "start\n";
    for (const char *f : {"guide.book", "toc.fm", "intro.fm", "usage.fm", "conversion_table.fm"}) {
        const std::string name = f;
        if ((name == "toc.fm" && !withToc) || (name == "conversion_table.fm" && !withTable))
            continue;
        const std::string at = name == "guide.book"            ? "C:\\Guide\\guide.book"
                               : name == "toc.fm"              ? "C:\\Guide\\toc.fm"
                               : name == "conversion_table.fm" ? "C:\\Guide\\ConversionTable.fm"
                                                               : "C:\\Guide\\Chapters\\" + name;
        s += "file copy-in \"" + kSample + name + "\" " + at + "\n";
    }
    return s + "open C:\\Guide\\guide.book\n";
}

// Process Book from the menu (after the notice that files are closed):
// open closed files, then the dialog's other choices, then OK.
std::string fromMenu(const std::string &choices)
{
    return "answer ok\ndialog check 6\n" + choices + "dialog click 46\ncommand hvar_Process_Book\n";
}

// The same choices as another plug-in's "SetParm" calls ("name---value"
// each), then "ProcessBook".
std::string byClient(const std::vector<std::string> &settings)
{
    std::string s = "client-call \"SetParm---pb_open_closed_files---true\"\n";
    for (const std::string &v : settings)
        s += "client-call \"SetParm---" + v + "\"\n";
    return s + "client-call \"ProcessBook\"\n";
}

// Open and close files, the update regenerating and restructuring all.
const std::string kRestructureAllMenu = "dialog check 7\ndialog check 26\ndialog check 32\ndialog radio 37\n";
const std::vector<std::string> kRestructureAllClient = {
    "pb_close_opened_files---true", "pb_do_book_update---true", "pb_regenerate_files---true",
    "pb_regeneration_option---regenerate_all_restructure_all"};

// The run's transcript: from its command or client call to the next dump.
std::string runPart(const std::string &out, bool menu)
{
    return between(out, menu ? "> command hvar_Process_Book\n" : "> client-call \"ProcessBook\"\n", "> dump");
}

struct FaultCase {
    const char *name;
    bool menu;
    std::string fault;
    bool told;   // from the menu: the failure named; by a client: answered 0
};

// The table of contents' close after the update fails: the second pass
// still takes it for the run's own (never the user's), restructures it,
// gives its root its Id back, saves and closes it, so nothing is lost and
// nothing is left to tell. The last close failing is told (answered 0),
// and the file is left open but saved: nothing for the user to save at
// quit, and its Id on disk.
TEST(HostBookRunSteps, AFailedCloseIsMadeGoodOrToldAndTheTocKeepsItsId)
{
    const FaultCase cases[] = {
        {"after the update, from the menu", true, "fault next close after=4\n", false},
        {"after the update, by a client", false, "fault next close after=4\n", false},
        {"the last close, from the menu", true, "fault next close after=6\n", true},
        {"the last close, by a client", false, "fault next close after=6\n", true},
    };
    for (const FaultCase &c : cases) {
        SCOPED_TRACE(c.name);
        int code = 0;
        std::string out = runHostScript(guide() + c.fault +
                                            (c.menu ? fromMenu(kRestructureAllMenu) : byClient(kRestructureAllClient)) +
                                            "dump documents\nfile show C:\\Guide\\toc.fm\n",
                                        &code);
        // A changed document left open would need an answer at the quit.
        EXPECT_EQ(code, 0) << out;
        const std::string run = runPart(out, c.menu);
        if (c.menu) {
            EXPECT_EQ(run.find("The following files that the run opened could not be closed:\n           \n"
                               "           C:\\Guide\\toc.fm\n") != std::string::npos,
                      c.told)
                << run;
        } else {
            EXPECT_NE(run.find(c.told ? "the plug-in answered 0\n" : "the plug-in answered 1\n"), std::string::npos)
                << run;
        }
        const std::string docs = between(out, "> dump documents\n", "> file show");
        EXPECT_EQ(docs.find("C:\\Guide\\toc.fm") != std::string::npos, c.told) << docs;
        EXPECT_EQ(docs.find("[changed]"), std::string::npos) << docs;
        const std::string file = between(out, "> file show C:\\Guide\\toc.fm\n", "\n> ");
        EXPECT_NE(file.find("<element tag=\"TOC\">\\n"), std::string::npos) << file;
        EXPECT_NE(file.find("<attribute name=\"Id\"><value>guide-toc</value></attribute>"), std::string::npos) << file;
        EXPECT_NE(file.find("<text>Everyday tasks</text>"), std::string::npos) << file;   // regenerated
    }
}

// The run's own untitled copy of the conversion table will not close at
// the end: it is named (it is no file of the user's), left open
// unchanged, and answered 0.
TEST(HostBookRunSteps, TheConversionTableCopyThatWillNotCloseIsNamed)
{
    for (bool menu : {true, false}) {
        SCOPED_TRACE(menu ? "from the menu" : "by a client");
        int code = 0;
        std::string out = runHostScript(guide() + "fault next close after=9\n" +
                                            (menu ? fromMenu(kRestructureAllMenu) : byClient(kRestructureAllClient)) +
                                            "dump documents\n",
                                        &code);
        EXPECT_EQ(code, 0) << out;
        const std::string run = runPart(out, menu);
        if (menu) {
            EXPECT_NE(run.find("The following files that the run opened could not be closed:\n           \n"
                               "           the run's untitled copy of the conversion table\n"),
                      std::string::npos)
                << run;
        } else {
            EXPECT_NE(run.find("the plug-in answered 0\n"), std::string::npos) << run;
        }
        const std::string docs = between(out, "> dump documents\n", "\n> ");
        EXPECT_NE(docs.find("1 document(s), 1 book(s) open\n  0x"), std::string::npos) << docs;
        EXPECT_NE(docs.find("(untitled "), std::string::npos) << docs;
    }
}

// FrameMaker refuses every write of a condition's shown flag: the hide
// is a task not done, told from the menu (the user's chapter open, its
// Draft offered in the dialog's hide list) and answered 0 by a client,
// and Draft stays shown in the chapter on disk.
TEST(HostBookRunSteps, ARefusedConditionHideIsToldAndAnswered)
{
    const std::string refuse = "fault every set-property " + std::to_string(FP_CondFmtIsShown) + "\n";
    const std::string lists = "client-call \"SetParm---pb_add_hide_condition---Draft\"\n";
    for (bool menu : {true, false}) {
        SCOPED_TRACE(menu ? "from the menu" : "by a client");
        int code = 0;
        std::string out = runHostScript(
            guide() + lists + refuse +
                // The dialog offers the conditions of open chapters.
                (menu ? "open C:\\Guide\\toc.fm\nopen C:\\Guide\\Chapters\\intro.fm\n"
                        "open C:\\Guide\\Chapters\\usage.fm\nactivate C:\\Guide\\guide.book\n" +
                            fromMenu("dialog check 7\ndialog check 17\n")
                      : byClient({"pb_close_opened_files---true", "pb_show_hide_conditions---true"})) +
                "dump faults\nfault clear\nfile show C:\\Guide\\Chapters\\intro.fm\n"
                // The user's windows, show-all switched off, at the quit.
                "answer no\nanswer no\nanswer no\n",
            &code);
        EXPECT_EQ(code, 0) << out;
        const std::string run = runPart(out, menu);
        if (menu) {
            // Every chapter with a condition named in the lists.
            const std::string told = between(run, "The following tasks could not be done:\n", "[dialog closed]");
            EXPECT_NE(told.find("           C:\\Guide\\Chapters\\intro.fm: Show/hide conditions\n"),
                      std::string::npos)
                << run;
        } else {
            EXPECT_NE(run.find("the plug-in answered 0\n"), std::string::npos) << run;
        }
        const std::string file = between(out, "> file show C:\\Guide\\Chapters\\intro.fm\n", "\n> ");
        EXPECT_NE(file.find("name=\"Draft\" shown=\"yes\""), std::string::npos) << file;
    }
    // Without the fault the same run hides it, and answers 1.
    int code = 0;
    std::string out = runHostScript(guide() + lists +
                                        byClient({"pb_close_opened_files---true", "pb_show_hide_conditions---true"}) +
                                        "file show C:\\Guide\\Chapters\\intro.fm\n",
                                    &code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(runPart(out, false).find("the plug-in answered 1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("name=\"Draft\" shown=\"no\""), std::string::npos) << out;
}

// A table of contents added to the book but never generated: no question
// about a missing file, the update makes it, and it is restructured as
// any other (no Id to give back: it never had a root); answered 1.
TEST(HostBookRunSteps, ATocAddedButNeverGeneratedIsMadeAndRestructured)
{
    for (bool menu : {true, false}) {
        SCOPED_TRACE(menu ? "from the menu" : "by a client");
        int code = 0;
        std::string out = runHostScript(guide(false) +
                                            (menu ? fromMenu(kRestructureAllMenu) : byClient(kRestructureAllClient)) +
                                            "dump book-updates\ndump documents\nfile show C:\\Guide\\toc.fm\n",
                                        &code);
        EXPECT_EQ(code, 0) << out;
        const std::string run = runPart(out, menu);
        EXPECT_EQ(run.find("could not be found or opened"), std::string::npos) << run;
        // Nothing told after the dialog (only the notice before it).
        EXPECT_EQ(run.find("[notice]", run.find("[dialog")), std::string::npos) << run;
        if (!menu) {
            EXPECT_NE(run.find("the plug-in answered 1\n"), std::string::npos) << run;
        }
        const std::string updates = between(out, "> dump book-updates\n", "> dump documents");
        EXPECT_NE(updates.find("     made: C:\\Guide\\toc.fm\n     regenerated: C:\\Guide\\toc.fm\n"
                               "     written: C:\\Guide\\toc.fm\n"),
                  std::string::npos)
            << updates;
        const std::string docs = between(out, "> dump documents\n", "> file show");
        EXPECT_NE(docs.find("0 document(s), 1 book(s) open"), std::string::npos) << docs;
        const std::string file = between(out, "> file show C:\\Guide\\toc.fm\n", "\n> ");
        EXPECT_NE(file.find("<element tag=\"TOC\">\\n"), std::string::npos) << file;
        EXPECT_NE(file.find("<text>Using the tools</text>"), std::string::npos) << file;
    }
}

// The same table of contents when nothing can restructure it (no
// conversion table anywhere): it is put back as it was before the run,
// that is, not there, and the user is told.
TEST(HostBookRunSteps, ATocNeverGeneratedThatCannotBeRestructuredIsTakenAwayAgain)
{
    int code = 0;
    std::string out = runHostScript(guide(false, false) +
                                        // The notice that no conversion table opened.
                                        "answer ok\n" + fromMenu(kRestructureAllMenu) + "file list C:\\Guide\n",
                                    &code);
    EXPECT_EQ(code, 0) << out;
    const std::string run = runPart(out, true);
    EXPECT_NE(run.find("The following generated files could not be restructured:\n           \n"
                       "           C:\\Guide\\toc.fm\n           \n"
                       "           They were put back as they were before the run."),
              std::string::npos)
        << run;
    const std::string files = between(out, "> file list C:\\Guide\n", "\n> ");
    EXPECT_EQ(files.find("toc.fm"), std::string::npos) << files;
    EXPECT_NE(files.find("Chapters\\"), std::string::npos) << files;
}

// The run's copy of the table of contents will not go: it is named with
// its path (the file beside it as the run made it), and answered 0.
TEST(HostBookRunSteps, ACopyThatWillNotGoIsNamed)
{
    const std::string copy = "C:\\Guide\\toc.fm.before-process-book";
    for (bool menu : {true, false}) {
        SCOPED_TRACE(menu ? "from the menu" : "by a client");
        int code = 0;
        std::string out = runHostScript(guide() + "fault next file-remove " + copy + "\n" +
                                            (menu ? fromMenu(kRestructureAllMenu) : byClient(kRestructureAllClient)) +
                                            "dump faults\nfile list C:\\Guide\n",
                                        &code);
        EXPECT_EQ(code, 0) << out;
        const std::string run = runPart(out, menu);
        if (menu) {
            EXPECT_NE(run.find("could not be removed (the files themselves are as the run left them):\n"
                               "           \n           " + copy + "\n"),
                      std::string::npos)
                << run;
        } else {
            EXPECT_NE(run.find("the plug-in answered 0\n"), std::string::npos) << run;
        }
        EXPECT_NE(between(out, "> dump faults\n", "> file list").find("(no faults armed)"), std::string::npos);
        EXPECT_NE(between(out, "> file list C:\\Guide\n", "\n> ").find("toc.fm.before-process-book"),
                  std::string::npos)
            << out;
    }
}

// A clean run with a regenerating update (and one without) gives every
// component its settings back: the book, and a book inside it that the
// user has open, are not marked changed afterwards, so the quit asks
// nothing.
TEST(HostBookRunSteps, ACleanRunWithAnUpdateLeavesTheBooksUnchanged)
{
    const std::string inner =
        "file write C:\\Guide\\Part\\p1.fm \"<fm-document version='1'><element-catalog>"
        "<element-def tag='Chapter' type='container'/><element-def tag='Para' type='container' "
        "paragraph-format='Heading1'/></element-catalog><flow name='A' main='yes'><element tag='Chapter'>"
        "<element tag='Para'><text>Inner</text></element></element></flow></fm-document>\"\n"
        "file write C:\\Guide\\Part\\ptoc.fm \"<fm-document version='1'><flow name='A' main='yes'>"
        "<paragraph format='Heading1TOC'><text>Old</text></paragraph></flow></fm-document>\"\n"
        "file write C:\\Guide\\Part\\part.book \"<fm-book version='1' root='Book'>"
        "<component path='C:\\Guide\\Part\\p1.fm'/><component path='C:\\Guide\\Part\\ptoc.fm' generated='toc'/>"
        "</fm-book>\"\n";
    const std::string outer =
        "file write C:\\Guide\\guide.book \"<fm-book version='1' root='Book'>"
        "<component path='C:\\Guide\\toc.fm' generated='toc'/><component path='C:\\Guide\\Chapters\\intro.fm'/>"
        "<component path='C:\\Guide\\Chapters\\usage.fm'/><component path='C:\\Guide\\Part\\part.book'/>"
        "</fm-book>\"\n";
    struct Case {
        const char *name;
        bool menu;
        std::string run;
    } cases[] = {
        {"the update, from the menu", true, fromMenu(kRestructureAllMenu)},
        {"the update, by a client", false, byClient(kRestructureAllClient)},
        {"no update, by a client", false, byClient({"pb_close_opened_files---true", "pb_hide_elem_boundaries---true"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int code = 0;
        std::string out = runHostScript(guide() + inner + outer + "close C:\\Guide\\guide.book\n"
                                            "open C:\\Guide\\Part\\part.book\nopen C:\\Guide\\guide.book\n" +
                                            c.run + "dump documents\ndump book-updates\nquit\n",
                                        &code);
        EXPECT_EQ(code, 0) << out;
        const std::string run = runPart(out, c.menu);
        if (!c.menu) {
            EXPECT_NE(run.find("the plug-in answered 1\n"), std::string::npos) << run;
        }
        const std::string docs = between(out, "> dump documents\n", "> dump book-updates");
        EXPECT_NE(docs.find("0 document(s), 2 book(s) open"), std::string::npos) << docs;
        EXPECT_EQ(docs.find("[changed]"), std::string::npos) << docs;
        const std::string quit = between(out, "> quit\n", "\n> ");
        EXPECT_EQ(quit.find("[question]"), std::string::npos) << quit;
    }
}

// Esc confirmed at each cancel poll of a run that opens closed files,
// updates, regenerates, restructures all and saves all: the table of
// contents on disk is as it was before the run, or whole with its root's
// Id, never a restructured file without it.
TEST(HostBookRunSteps, ACancelAtAnyPollLeavesTheTocWholeOnDisk)
{
    for (int poll = 1; poll <= 6; ++poll) {
        SCOPED_TRACE("poll " + std::to_string(poll));
        int code = 0;
        std::string out = runHostScript(guide() + "cancel at " + std::to_string(poll) + "\nanswer yes\n" +
                                            fromMenu("dialog check 26\ndialog check 32\ndialog radio 37\n"
                                                     "dialog check 13\n") +
                                            "file show C:\\Guide\\toc.fm\n"
                                            // The documents the run left open, changed or not.
                                            "answer no\nanswer no\nanswer no\nanswer no\n",
                                        &code);
        EXPECT_EQ(code, 0) << out;
        EXPECT_NE(out.find("[cancel] Esc seen at cancel poll " + std::to_string(poll)), std::string::npos) << out;
        const std::string file = between(out, "> file show C:\\Guide\\toc.fm\n", "\n> ");
        EXPECT_NE(file.find("<element tag=\"TOC\">\\n"), std::string::npos) << file;
        EXPECT_NE(file.find("<attribute name=\"Id\"><value>guide-toc</value></attribute>"), std::string::npos) << file;
    }
}

// FrameMaker refuses the write of the table of contents' generated-file
// type (skipping structured files): the run stops, says why, and the file
// it opened goes closed, whole on disk, as "save and close any files that
// were opened" asks.
TEST(HostBookRunSteps, ARefusedTypeWriteStopsAndClosesWhatTheRunOpened)
{
    int code = 0;
    std::string out = runHostScript(guide() + "fault every set-property " + std::to_string(FP_BookComponentType) +
                                        "\n" + fromMenu("dialog check 7\ndialog check 26\ndialog check 32\ndialog radio 33\n") +
                                        "dump documents\nfault clear\nfile show C:\\Guide\\toc.fm\n",
                                    &code);
    EXPECT_EQ(code, 0) << out;
    const std::string run = runPart(out, true);
    EXPECT_NE(run.find("generated-file type"), std::string::npos) << run;
    EXPECT_NE(run.find("C:\\Guide\\toc.fm"), std::string::npos) << run;
    const std::string docs = between(out, "> dump documents\n", "> fault clear");
    EXPECT_NE(docs.find("0 document(s), 1 book(s) open"), std::string::npos) << docs;
    const std::string file = between(out, "> file show C:\\Guide\\toc.fm\n", "\n> ");
    EXPECT_NE(file.find("<value>guide-toc</value>"), std::string::npos) << file;
}

// The first save of the run (the chapter it opened, its element
// boundaries hidden) fails, FrameMaker's save refused or the disk write
// failing: the chapter stays open for the second pass, which saves it,
// so usage.fm ends on disk as in the clean run.
TEST(HostBookRunSteps, AFirstSaveThatFailsIsMadeGoodByTheSecondPass)
{
    const std::string choices = "dialog check 7\ndialog check 11\ndialog check 26\ndialog check 32\n"
                                "dialog radio 37\ndialog check 13\n";
    auto usageAfter = [&](const std::string &fault, std::string *run) {
        int code = 0;
        std::string out = runHostScript(guide() + "open C:\\Guide\\Chapters\\intro.fm\n"
                                                  "activate C:\\Guide\\guide.book\n" +
                                            fault + fromMenu(choices) + "dump documents\n"
                                            "file show C:\\Guide\\Chapters\\usage.fm\n",
                                        &code);
        EXPECT_EQ(code, 0) << out;
        *run = runPart(out, true);
        EXPECT_EQ(between(out, "> dump documents\n", "> file show").find("usage.fm"), std::string::npos) << out;
        return between(out, "> file show C:\\Guide\\Chapters\\usage.fm\n", "\n> ");
    };
    std::string cleanRun;
    const std::string clean = usageAfter("", &cleanRun);
    ASSERT_FALSE(clean.empty());
    for (const char *fault : {"fault next save after=0\n", "fault next write after=0\n"}) {
        SCOPED_TRACE(fault);
        std::string run;
        EXPECT_EQ(usageAfter(fault, &run), clean);
        EXPECT_EQ(run.find("could not be saved"), std::string::npos) << run;
    }
}

// Process Command Manual, every stage: an XML file that is there but
// will not open ends the refresh stage with its summary, naming it, and
// the book is processed no further; without the fault every chapter is
// refreshed and the command is done.
TEST(HostBookRunSteps, AnXmlFileThatWillNotOpenEndsTheRefreshStage)
{
    auto chapter = [](const char *n, const char *text) {
        return std::string("file write C:\\M\\ch") + n + ".fm \"<fm-document version='1'><element-catalog>"
               "<element-def tag='Chapter' type='container'/><element-def tag='Para' type='container' "
               "paragraph-format='Body'/></element-catalog><flow name='A' main='yes'><element tag='Chapter'>"
               "<element tag='Para'><text>" + text + "</text></element></element></flow></fm-document>\"\n"
               "file write C:\\M\\ch" + n + ".xml \"<Chapter><Para>new " + n + "</Para></Chapter>\"\n";
    };
    const std::string book = "start\n" + chapter("1", "old 1") + chapter("2", "old 2") +
                             "file write C:\\M\\man.book \"<fm-book version='1' root='Book'>"
                             "<component path='C:\\M\\ch1.fm'/><component path='C:\\M\\ch2.fm'/></fm-book>\"\n"
                             "open C:\\M\\man.book\n";
    struct Case {
        const char *name;
        const char *fault;
        const char *unopened;   // nullptr: the clean run
    } cases[] = {
        {"the first XML file", "fault next open after=0\n", "C:\\M\\ch1.xml"},
        {"the second XML file", "fault next open after=1\n", "C:\\M\\ch2.xml"},
        {"none", "", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int code = 0;
        std::string out = runHostScript(book + c.fault +
                                            "answer yes\nanswer yes\nanswer yes\ncommand hvar_ProcessCmdManual\n"
                                            "dump book-updates\nfile show C:\\M\\ch1.fm\n"
                                            "answer no\nanswer no\n",
                                        &code);
        EXPECT_EQ(code, 0) << out;
        const std::string run = between(out, "> command hvar_ProcessCmdManual\n", "> dump book-updates");
        const std::string updates = between(out, "> dump book-updates\n", "> file show");
        if (c.unopened) {
            EXPECT_NE(run.find(std::string("The following files could not be found and/or opened:\n           \n"
                                           "            - ") + c.unopened + "\n           \n"
                                                                            "           The command manual was not processed further."),
                      std::string::npos)
                << run;
            EXPECT_EQ(run.find("Done processing the command manual."), std::string::npos) << run;
            EXPECT_NE(updates.find("0 book update(s)"), std::string::npos) << updates;
        } else {
            EXPECT_NE(run.find("Done processing the command manual."), std::string::npos) << run;
            EXPECT_NE(between(out, "> file show C:\\M\\ch1.fm\n", "\n> ").find("new 1"), std::string::npos) << out;
        }
    }
}

} // namespace
