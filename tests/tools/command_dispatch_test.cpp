// command_dispatch_test.cpp -- commands chosen as the user chooses them,
// and what the dispatch does with each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "platform/fapi.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/elemdef_imports.h"
#include "platform/sim/ui/dialogs.h"
#include "platform/sim/model/dumps.h"
#include "platform/sim/ui/menus.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/os/shell.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/doc_builder.h"
#include "tests/support/fixture_files.h"
#include "tests/support/message_header.h"
#include "tests/support/sim_test.h"

namespace {

using hvtest::kMessageHeader;

class CommandDispatch : public hvtest::SimTest {
protected:
    void start(int fmMajor = 15)
    {
        fmsim::Driver::Options o;
        o.fmMajor = fmMajor;
        startSession(o);
        startPlugin();
        before_ = driver().alerts().size();
    }
    F_ObjHandleT openDoc(const std::string &path)
    {
        return hvtest::DocBuilder(session(), path).build(hvtest::E("Chapter"));
    }
    F_ObjHandleT openBook(const std::string &path) { return hvtest::DocBuilder(session(), path).buildBook({}); }
    std::vector<F_ObjHandleT> openDocs() { return session().area<fmsim::DocState>().docs; }
    std::vector<F_ObjHandleT> openBooks() { return session().area<fmsim::DocState>().books; }
    // Alerts shown since start-up.
    std::vector<std::string> shown()
    {
        std::vector<std::string> out = driver().alertTexts();
        out.erase(out.begin(), out.begin() + long(before_));
        return out;
    }

private:
    size_t before_ = 0;
};

TEST_F(CommandDispatch, AboutNamesTheProductAndItsVersion)
{
    start();
    session().callCommand(14);
    ASSERT_EQ(shown().size(), 1u);
    const std::string about = shown()[0];
    EXPECT_EQ(about.rfind(kMessageHeader + "HV Arbolet v2.40\n\n", 0), 0u) << about;
    EXPECT_EQ(about.find("@"), std::string::npos);
    EXPECT_EQ(about.find("http"), std::string::npos);
}

// The Test command, chosen from the menu as the user does, finds the
// second Body of the active document's top element and tells where the
// element selection stands to it.
TEST_F(CommandDispatch, TestCommandTellsWhereTheSelectionStandsToTheSecondBody)
{
    start();
    hvtest::DocBuilder b(session(), "C:\\Docs\\test.fm");
    F_ObjHandleT doc = b.build(hvtest::E("Chapter", {hvtest::E("Body").as("b1"), hvtest::E("Body").as("b2"),
                                                      hvtest::E("Body").as("b3")}));
    fmsim::Document &d = *session().area<fmsim::DocState>().doc(doc);
    clickWindow(doc);
    struct {
        const char *name;
        fmsim::UserSelection how;
        const char *expected;
    } rows[] = {
        {"b2", fmsim::UserSelection::Element, "hv_SELECT_ELEMENT!"},
        {"b2", fmsim::UserSelection::Before, "hv_BEFORE_ELEMENT!"},
        {"b3", fmsim::UserSelection::Element, "NILCH!"},
    };
    for (const auto &r : rows) {
        ASSERT_TRUE(fmsim::selectAsUser(d, b[r.name], r.how));
        size_t n = shown().size();
        EXPECT_TRUE(fmsim::chooseCommand(session(), "hvar_Test"));
        ASSERT_EQ(shown().size(), n + 1);
        EXPECT_EQ(shown().back(), kMessageHeader + r.expected) << r.name;
    }
}

TEST_F(CommandDispatch, WindowConfigurationNoteNamesNoOtherProduct)
{
    start();
    session().callCommand(16);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_NE(shown()[0].find("Another plug-in for FrameMaker offers a window configuration feature"),
              std::string::npos);
    EXPECT_NE(shown()[0].find("Element > HV Arbolet > General Settings"), std::string::npos);
}

TEST_F(CommandDispatch, VersionWarningNamesTheVersionBuiltFor)
{
    start(16);
    session().callCommand(61);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0], kMessageHeader + "The current installation of Arbolet was built specifically for FrameMaker "
                                           "15 only. If you are reading this message, the plugin must be running, but "
                                           "it may not be stable. It is strongly recommended that you use the version "
                                           "of the plugin that corresponds with your version of FrameMaker.");
}

TEST_F(CommandDispatch, NumbersWithoutAHandlerDoNothing)
{
    start();
    for (int n : {15, 42, 10, 37, 39, 40, 0, -1, 99999})
        session().callCommand(n);
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(session().fcodesRun.empty());
}

TEST_F(CommandDispatch, CloseAllFilesAsksFirst)
{
    start();
    driver().answerAlert(fmsim::kAnswerNo);
    session().callCommand(21);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0], kMessageHeader + "This command will close all files without saving them. Are you sure you "
                                           "want to continue?");
    EXPECT_EQ(driver().alerts().back().type, FF_ALERT_YES_DEFAULT);
}

TEST_F(CommandDispatch, RefreshEddImportsTheDocumentsOwnDefinitions)
{
    // What is open, the window the user clicks ('d' the document's, 'b'
    // the book's, 0 none).
    struct { bool doc, book; char focus; bool imported; const char *message; } rows[] = {
        {true, false, 'd', true, nullptr},
        {true, true, 'd', true, nullptr},      // the book open behind the document
        {true, true, 'b', false, "This function is not supported on a book-wide basis."},
        {false, false, 0, false, nullptr},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "doc " << r.doc << ", book " << r.book << ", focus " << r.focus);
        start();
        F_ObjHandleT doc = r.doc ? openDoc("C:\\Docs\\a.fm") : 0;
        F_ObjHandleT book = r.book ? openBook("C:\\Docs\\b.book") : 0;
        if (r.focus)
            clickWindow(r.focus == 'd' ? doc : book);
        session().callCommand(9);
        const auto &done = session().area<fmsim::ElemDefImports>().done;
        ASSERT_EQ(done.size(), r.imported ? 1u : 0u);
        if (r.imported) {
            EXPECT_EQ(done[0].to, doc);
            EXPECT_EQ(done[0].from, doc);
            EXPECT_EQ(done[0].flags, 3);
        }
        if (r.message) {
            ASSERT_EQ(shown().size(), 1u);
            EXPECT_EQ(shown()[0], kMessageHeader + r.message);
        } else {
            EXPECT_TRUE(shown().empty());
        }
    }
}

TEST_F(CommandDispatch, RefreshEddSaysSoWhenTheImportFails)
{
    start();
    F_ObjHandleT doc = openDoc("C:\\Docs\\a.fm");
    clickWindow(doc);
    fmsim::armFault(session(), fmsim::Fault::ImportElementDefs);
    session().callCommand(9);
    EXPECT_TRUE(session().area<fmsim::ElemDefImports>().done.empty());
    EXPECT_EQ(shown(), (std::vector<std::string>{kMessageHeader + "The element definitions could not be reimported "
                                                                  "into the active document. Its element definitions "
                                                                  "are as they were."}));
}

TEST_F(CommandDispatch, ReportIdsShowsTheSelectedElementAndPrintsTheSelections)
{
    start();
    hvtest::DocBuilder b(session(), "C:\\Docs\\ids.fm");
    b.def("Para", "Body");
    F_ObjHandleT doc = b.build(hvtest::E("Chapter", {hvtest::E("Para", {hvtest::T("%s%n text")}).as("p")}));
    fmsim::Document &d = *session().area<fmsim::DocState>().doc(doc);
    ASSERT_TRUE(fmsim::selectAsUser(d, b["p"], fmsim::UserSelection::Element));
    clickWindow(doc);
    size_t console = session().console.size();
    session().callCommand(36);
    ASSERT_EQ(shown().size(), 2u);
    char expect[128];
    std::snprintf(expect, sizeof expect, "Element: Para\n\nDocId: %d\nElemId: %d", int(doc), int(b["p"]));
    EXPECT_EQ(shown()[0], kMessageHeader + expect);
    EXPECT_EQ(shown()[1], kMessageHeader + "Frame Id: 0\n\nGraphic Id: 0");
    std::string printed = session().console.substr(console);
    EXPECT_EQ(printed.rfind("---------------------\nbeg.parent name: Chapter  \t||  ID: ", 0), 0u) << printed;
    EXPECT_NE(printed.find("\nbeg.child name: Para  \t||  ID: "), std::string::npos) << printed;
    EXPECT_NE(printed.find("\nend.child name: (none)  \t||  ID  : 0\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("\nText range:\nBeg.obj: "), std::string::npos) << printed;
    EXPECT_EQ(printed.substr(printed.size() - 23), "\n\n---------------------");

    // Without a document (a book window in front): nothing.
    clickWindow(openBook("C:\\Docs\\b.book"));
    session().callCommand(36);
    EXPECT_EQ(shown().size(), 2u);
}

TEST_F(CommandDispatch, CloseAllFilesClosesDocumentsAndBooksWithoutSaving)
{
    start();
    // A changed document too: closing it loses the changes, nothing asks.
    F_ObjHandleT changed = openDoc("C:\\Docs\\a.fm");
    session().area<fmsim::DocState>().doc(changed)->modified = true;
    openDoc("C:\\Docs\\b.fm");
    openBook("C:\\Docs\\c.book");
    openBook("C:\\Docs\\d.book");
    driver().answerAlert(0);
    session().callCommand(21);
    EXPECT_TRUE(openDocs().empty());
    EXPECT_TRUE(openBooks().empty());
}

TEST_F(CommandDispatch, CloseAllFilesStopsWhenACloseFails)
{
    start();
    openDoc("C:\\Docs\\a.fm");
    F_ObjHandleT second = openDoc("C:\\Docs\\b.fm");
    F_ObjHandleT book = openBook("C:\\Docs\\c.book");
    fmsim::armFault(session(), fmsim::Fault::Close);   // the first close fails
    driver().answerAlert(0);
    session().callCommand(21);
    // The documents stay (the failing one first); the books are still
    // closed.
    EXPECT_EQ(openDocs().size(), 2u);
    EXPECT_EQ(openDocs().back(), second);
    EXPECT_TRUE(openBooks().empty());
    (void)book;
}

TEST_F(CommandDispatch, CloseAllFilesAnsweredNoLeavesEverythingOpen)
{
    start();
    openDoc("C:\\Docs\\a.fm");
    openBook("C:\\Docs\\c.book");
    driver().answerAlert(fmsim::kAnswerNo);
    session().callCommand(21);
    EXPECT_EQ(openDocs().size(), 1u);
    EXPECT_EQ(openBooks().size(), 1u);
}

TEST_F(CommandDispatch, BringBookToFrontTakesTheNextOpenBook)
{
    struct { int books; int active; int expect; } rows[] = {
        {0, -1, -1},   // no open book: nothing
        {1, 0, 0},     // the only book, already active: the same one
        {2, 0, 1},
        {2, 1, 0},     // the last: back to the first
        {3, -1, 0},    // none active: the first
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.books << " books, active " << r.active);
        start(8);
        std::vector<F_ObjHandleT> books;
        for (int i = 0; i < r.books; ++i)
            books.push_back(openBook("C:\\Docs\\b" + std::to_string(i) + ".book"));
        // Without an active book, a chapter's window has the focus.
        F_ObjHandleT chapter = openDoc("C:\\Docs\\ch.fm");
        clickWindow(r.active < 0 ? chapter : books[size_t(r.active)]);
        session().callCommand(12);
        F_ObjHandleT front = F_ApiGetId(0, 0, FP_ActiveBook);
        EXPECT_EQ(front, r.expect < 0 ? 0 : books[size_t(r.expect)]);
        if (r.expect >= 0) {
            EXPECT_EQ(F_ApiGetInt(0, front, FP_IsInFront), 1);
            EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveDoc), 0u) << "the book window takes the focus";
        } else {
            EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveDoc), chapter);
        }
    }
}

TEST_F(CommandDispatch, CommandsChosenFromTheirMenusReachTheirHandlers)
{
    // Tag, number, the menu it stands in (nullptr: defined, in none),
    // whether the user can choose it with no document open, the start of
    // what it shows (nullptr: nothing, with no book or document). What
    // the user cannot choose (in no menu and without a shortcut, or
    // greyed out) is refused, and its handler is reached as code does.
    struct { const char *tag; int number; const char *menu; bool offered; const char *shows; } rows[] = {
        {"hvar_Help_About", 14, "HV_Arbolet", true, "HV Arbolet v2.40"},
        {"hvar_Srr_Warning", 16, nullptr, false, "Another plug-in for FrameMaker"},
        {"hvar_CloseAllFiles", 21, nullptr, false, "This command will close all files"},
        {"hvar_Book_To_Front", 12, "HV_Arbolet", true, nullptr},
        {"hvar_Refresh_EDD", 9, "HV_Arbolet", false, nullptr},   // needs a structured document
        {"hvar_Cmd_VersionWarning", 61, "HV_Arbolet", true, "The current installation of Arbolet"},
    };
    start(8);
    for (const auto &r : rows) {
        SCOPED_TRACE(r.tag);
        if (r.menu) {
            std::vector<std::string> items = fmsim::menuItems(session(), r.menu);
            EXPECT_NE(std::find(items.begin(), items.end(), std::to_string(r.number)), items.end());
        }
        size_t alerts = driver().alerts().size();
        if (r.number == 21)
            driver().answerAlert(fmsim::kAnswerNo);
        if (r.offered) {
            EXPECT_TRUE(fmsim::chooseCommand(session(), r.tag));
        } else {
            size_t calls = session().callbackLog.size();
            EXPECT_FALSE(fmsim::chooseCommand(session(), r.tag));
            EXPECT_EQ(session().scriptErrors.size(), 1u);
            EXPECT_EQ(session().callbackLog.size(), calls);
            session().scriptErrors.clear();
            session().callCommand(r.number);
        }
        EXPECT_EQ(session().callbackLog.back().what, "command");
        EXPECT_EQ(session().callbackLog.back().a, r.number);
        if (r.shows) {
            ASSERT_EQ(driver().alerts().size(), alerts + 1);
            EXPECT_EQ(driver().alerts().back().text.rfind(kMessageHeader + r.shows, 0), 0u);
        } else {
            EXPECT_EQ(driver().alerts().size(), alerts);
        }
    }
}

TEST_F(CommandDispatch, CommandsThirtyAndSixtyTwoShareATagYetRunByNumber)
{
    // 62 exists only with a shortcut key; without a document it does
    // nothing, 30 works on the selection. 30 stands in the context menus,
    // which the user opens on a window.
    start();
    EXPECT_EQ(fmsim::findCommand(session(), 62), nullptr);
    EXPECT_EQ(fmsim::findCommand(session(), 30)->tag, "hvar_ShowPopAttrs");
    hvtest::DocBuilder b(session());
    clickWindow(b.build(hvtest::E("Chapter")));
    EXPECT_TRUE(fmsim::chooseCommand(session(), "30"));
    EXPECT_EQ(session().callbackLog.back().a, 30);
}

TEST_F(CommandDispatch, ReconfigureCurrentWindowTakesTheStructureViewOnlyWithSetting2)
{
    for (const char *setting2 : {"False", "True"}) {
        SCOPED_TRACE(setting2);
        fmsim::Driver::Options o;
        o.fmMajor = 8;
        startSession(o);
        std::string settings = hvtest::resourceText("HV_Arbolet_Settings.fm");
        const std::string off = "<attribute name=\"Setting2\"><value>False</value></attribute>";
        ASSERT_NE(settings.find(off), std::string::npos);
        settings.replace(settings.find(off), off.size(),
                         std::string("<attribute name=\"Setting2\"><value>") + setting2 + "</value></attribute>");
        fmsim::writeFile(session(), o.pluginFolder + "\\HV_Arbolet.ini", "SETTINGS_LOCATION=InPluginFolder\r\n");
        fmsim::writeFile(session(), o.pluginFolder + "\\HV_Arbolet_Settings.fm", settings);
        startPlugin();
        F_ObjHandleT view = openDoc("C:\\Docs\\view.fm");
        F_ApiSetString(0, view, FP_Label, "Structure View");
        F_ObjHandleT doc = openDoc("C:\\Docs\\a.fm");
        clickWindow(doc);
        session().callCommand(2);
        // The shipped configuration: the document at 20,20, the Structure
        // View beside it at 1030,20.
        EXPECT_EQ(session().fcodesRun, (std::vector<int>{KBD_RESTORE}));
        EXPECT_EQ(F_ApiGetInt(0, doc, FP_ScreenX), 20);
        EXPECT_EQ(F_ApiGetInt(0, view, FP_ScreenX), std::string(setting2) == "True" ? 1030 : 0);
    }
}

TEST_F(CommandDispatch, RereadingTheAdditionalSettingsEndsWithItsNote)
{
    start();
    session().callCommand(60);
    EXPECT_EQ(shown(), (std::vector<std::string>{kMessageHeader + "Settings read complete."}));
    // A file gone meanwhile: the warning first, then the note.
    fmsim::removeFile(session(), "C:\\Users\\Writer\\AppData\\Roaming\\Adobe\\FrameMaker\\15\\Tarnhollow\\"
                                 "HV_Arbolet\\HV_Arbolet_Settings.txt");
    session().callCommand(60);
    ASSERT_EQ(shown().size(), 3u);
    EXPECT_NE(shown()[1].find("...appears to be invalid"), std::string::npos);
    EXPECT_EQ(shown()[2], kMessageHeader + "Settings read complete.");
}

// Every command FrameMaker holds for the plug-in, chosen as the user
// chooses it, under FrameMaker 8 and 15, in a scene where each has
// something to work on: the document's window in front, with an element
// selected, and two books open behind it, the first holding the document. A command reaches its handler when
// anything the user could see or FrameMaker records changes; the rows
// below do nothing today, and the test says so of any other row.
TEST_F(CommandDispatch, EveryCommandTheMenusHoldReachesItsHandler)
{
    // Defined and doing nothing, by rule.
    const std::set<int> doNothing = {15, 42};
    // Reached, with nothing to see in this scene: Paste Markup puts back
    // the markup the copy before it took from the same element; listize
    // finds no list items in it.
    const std::set<int> nothingToSee = {46, 333};
    // Nothing while a book window is active; none is in this scene.
    const std::set<int> idleWithABook = {};
    for (int fm : {8, 15}) {
        SCOPED_TRACE(testing::Message() << "FrameMaker " << fm);
        fmsim::Driver::Options o;
        o.fmMajor = fm;
        startSession(o);
        const std::string plugin = o.pluginFolder;
        std::string text = hvtest::resourceText("HV_Arbolet_Settings.txt");
        const std::string all = "CMD_SHORTCUT_SHOW_POP_AND_REQ_ATTRS_ALL=";
        ASSERT_NE(text.find(all), std::string::npos);
        text.insert(text.find(all) + all.size(), "^+p");   // so that 62 is defined too
        fmsim::writeFile(session(), plugin + "\\HV_Arbolet_Settings.txt", text);
        startPlugin();

        hvtest::DocBuilder b(session(), "C:\\Docs\\scene.fm");
        b.def("Para", "Body").attr("Para", "Status");
        F_ObjHandleT doc = b.build(hvtest::E("Chapter", {hvtest::E("Para", {hvtest::T("One")}).as("p")}));
        // A book holding the document, so that book-wide commands have a
        // component to work on.
        hvtest::DocBuilder(session(), "C:\\Docs\\first.book").buildBook({"C:\\Docs\\scene.fm"});
        openBook("C:\\Docs\\second.book");
        auto trace = [&]() {
            std::ostringstream t;
            t << driver().alerts().size() << ' ' << session().fcodesRun.size() << ' ' << session().console.size() << ' '
              << session().scriptErrors.size() << ' ' << fmsim::dialogs(session()).log.size() << ' '
              << fmsim::dialogs(session()).prompts.size() << ' ' << fmsim::shell(session()).opened.size() << ' '
              << fmsim::shell(session()).commandLines.size() << ' '
              << fmsim::shell(session()).choosers.size() << ' '
              << session().area<fmsim::OpenSaveState>().calls.size() << ' '
              << session().area<fmsim::ElemDefImports>().done.size() << ' ' << openDocs().size() << ' '
              << openBooks().size() << ' ' << F_ApiGetId(0, 0, FP_ActiveDoc) << ' '
              << F_ApiGetId(0, 0, FP_ActiveBook);
            for (const auto &[name, client] : session().clients)
                t << ' ' << name << client.messages.size();
            for (int prop : {FP_DocIsModified, FP_ScreenX, FP_ScreenY, FP_ScreenWidth, FP_ScreenHeight,
                             FP_ElementBoundaryDisplay, FP_ViewRulers})
                t << ' ' << F_ApiGetInt(0, doc, prop);
            t << ' ' << F_ApiGetMetric(0, doc, FP_Zoom) << ' ' << fmsim::dumpElementTree(session(), doc);
            return t.str();
        };

        std::vector<int> numbers;
        auto &menus = session().area<fmsim::MenuState>();
        for (fmsim::Handle h : menus.definitions) {
            const fmsim::MenuItemObject *item = menus.item(h);
            if (item && item->kind() == fmsim::kCommand && !item->frameMakers)
                numbers.push_back(item->number);
        }
        ASSERT_GT(numbers.size(), 50u);
        // Split Paragraphs replaces the selected element of the scene by a
        // new one: it runs last.
        std::stable_partition(numbers.begin(), numbers.end(), [](int n) { return n != 58; });
        for (int number : numbers) {
            SCOPED_TRACE(testing::Message() << "command " << number);
            const bool quiet = doNothing.count(number) || idleWithABook.count(number);
            // The scene again, and a No for any question the command asks.
            clickWindow(doc);
            ASSERT_TRUE(fmsim::selectAsUser(*session().area<fmsim::DocState>().doc(doc), b["p"],
                                            fmsim::UserSelection::Element));
            // The selected element collapsed, so that expanding it shows (open
            // for Collapse Elements), and all its attributes shown for the
            // whole document's displays (62).
            F_ApiSetInt(doc, b["p"], FP_ElementIsCollapsed, number != 7);
            if (number == 62)
                F_ApiSetInt(doc, b["p"], FP_AttrDisplay, 3);
            driver().answerAlert(fmsim::kAnswerNo);
            const std::string before = trace();
            // The user chooses what a menu or a shortcut offers; a command
            // in neither (or greyed in this scene) runs as code runs it.
            const fmsim::MenuItemObject *cmd = fmsim::findCommand(session(), number);
            ASSERT_NE(cmd, nullptr);
            if ((fmsim::inReachableMenu(session(), *cmd) || !cmd->shortcut.empty()) &&
                fmsim::commandAvailable(session(), *cmd))
                EXPECT_TRUE(fmsim::chooseCommand(session(), std::to_string(number)));
            else
                session().callCommand(number);
            session().alertAnswers.clear();
            const std::string after = trace();
            session().scriptErrors.clear();
            if (nothingToSee.count(number))
                continue;
            if (quiet)
                EXPECT_EQ(after, before) << (doNothing.count(number) ? "does something although it should not"
                                                                      : "is built now: take it off the list");
            else
                EXPECT_NE(after, before) << "never reaches its handler";
        }
    }
}

} // namespace

// The clean-up and file-name repair commands, chosen from their menus in
// the window they work on: a chapter's window, or the book window with
// the chapter open behind it.
namespace {

TEST_F(CommandDispatch, CleanUpCommandsFromTheirMenusTakeTheDocumentOrTheBook)
{
    start();
    fmsim::writeFile(session(), "C:\\M\\chapter.fm", hvtest::fixtureText("maintenance.fm"));
    fmsim::writeFile(session(), "C:\\M\\b.book",
                     R"(<fm-book version="1"><component path="C:\M\chapter.fm"/><component path="C:\M\gone.fm"/></fm-book>)");
    int status = 0;
    F_ObjHandleT doc = fmsim::openFile(session(), "C:\\M\\chapter.fm", true, false, status);
    F_ObjHandleT book = fmsim::openFile(session(), "C:\\M\\b.book", true, false, status);
    ASSERT_NE(doc, 0u);
    ASSERT_NE(book, 0u);
    // The window the user clicks: 'd' the chapter's, 'b' the book's, 0 none
    // (the user closed both).
    struct {
        const char *tag;
        char focus;
        std::vector<std::string> want;   // the alerts, in order ("" skips one)
    } rows[] = {
        {"hvar_DeleteUnusedMasterPages", 'd',
         {"This will delete every unused master page out of the active document, except for the Left and Right "
          "pages. Are you sure you want to continue?",
          kMessageHeader + "2 master pages deleted."}},
        {"hvar_DeleteAllCharacterFormats", 'd',
         {"This will delete every character format out of the active document, used or unused. Are you sure you "
          "want to continue?",
          ""}},
        {"hvar_DeleteAllParagraphFormats", 'b',
         {"This will delete every paragraph format out of the entire book, used or unused. Are you sure you want to "
          "continue?",
          "", "Some files in the book are not currently open. These files were not processed."}},
        {"hvar_LowerCaseXRefTargets", 'd',
         {kMessageHeader + "This will set all target filenames on xrefs to use lower case characters. Are you sure you "
                           "want to continue?",
          "D:\\books\\chap1.fm", "", "", "", kMessageHeader + "2 xrefs processed. The file has not been saved."}},
        {"hvar_LowerCaseGraphics", 'b',
         {"This will set all referenced graphic file paths to use lower case characters. Are you sure you want to "
          "continue?",
          "0 graphics processed throughout the book.\n\n Note that no files have been saved.",
          "Some files in the book are not currently open. These files were not processed."}},
        {"hvar_TifToPng", 'd',
         {kMessageHeader + "This will convert all TIF graphic references to  .png references. Are you sure you want to "
                           "continue?",
          kMessageHeader + "0 graphics processed. The file has not been saved."}},
        {"hvar_TifToPng", 0, {kMessageHeader + "No active book or document. Cannot continue"}},
    };
    F_ObjHandleT charFormats = 0, pgfFormats = 0;
    for (const auto &r : rows) {
        SCOPED_TRACE(r.tag);
        if (r.focus) {
            clickWindow(r.focus == 'd' ? doc : book);
        } else {
            charFormats = F_ApiGetId(0, doc, FP_FirstCharFmtInDoc);
            pgfFormats = F_ApiGetId(0, doc, FP_FirstPgfFmtInDoc);
            ASSERT_EQ(F_ApiClose(doc, FF_CLOSE_MODIFIED), FE_Success);
            ASSERT_EQ(F_ApiClose(book, FF_CLOSE_MODIFIED), FE_Success);
        }
        driver().answerAlert(0);
        size_t n = shown().size();
        EXPECT_TRUE(fmsim::chooseCommand(session(), r.tag));
        session().alertAnswers.clear();
        std::vector<std::string> got = shown();
        got.erase(got.begin(), got.begin() + long(n));
        ASSERT_EQ(got.size(), r.want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            if (!r.want[i].empty()) {
                EXPECT_EQ(got[i], r.want[i]) << i;
            }
        }
    }
    EXPECT_EQ(charFormats, 0u);
    EXPECT_EQ(pgfFormats, 0u);
}

} // namespace
