// notifications_session_test.cpp -- the built plug-in in a whole session:
// attribute settings read at start-up fill an inserted element, the
// custom editor comes up for a new element and in place of FrameMaker's
// attribute editing, the window configuration is applied to an opened
// document but never to the settings document, the session's end keeps
// the script histories, and the user's other edits reach the plug-in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/fapi.h"
#include "platform/sim/ui/dialogs.h"
#include "platform/sim/model/dumps.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/os/runtime_env.h"
#include "platform/sim/user/user_actions.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/doc_builder.h"
#include "tests/support/fixture_files.h"
#include "tests/support/sim_test.h"
#include "tools/notifications.h"

namespace {

// Path of the per-user settings document: start() writes the settings text here before the plug-in
// starts, and the quit tests read it back afterwards to see what the plug-in wrote.
const std::string kUserDoc =
    "C:\\Users\\Writer\\AppData\\Roaming\\Adobe\\FrameMaker\\15\\Tarnhollow\\HV_Arbolet\\HV_Arbolet_Settings.fm";

// The shipped settings document with the group's attributes and the
// attribute settings given.
std::string settingsDoc(const std::string &groupAttrs, const std::string &attrSettings = "")
{
    // Starts from the shipped settings text each time, so every test edits its own copy and none
    // sees another test's changes.
    std::string doc = hvtest::resourceText("HV_Arbolet_Settings.fm");
    const std::string group = "<element tag=\"SettingsGroupC\">";
    size_t at = doc.find(group);
    EXPECT_NE(at, std::string::npos);
    // Inserting just past the opening tag makes groupAttrs the group's first children; an empty
    // string leaves the text unchanged.
    doc.insert(at + group.size(), groupAttrs);
    const std::string general = "<element tag=\"GeneralAttributeSettings\"/>";
    at = doc.find(general);
    EXPECT_NE(at, std::string::npos);
    // The self-closing tag becomes an open and close pair so that attrSettings can sit inside it;
    // with the default empty string the element is simply empty.
    doc.replace(at, general.size(),
                "<element tag=\"GeneralAttributeSettings\">" + attrSettings + "</element>");
    return doc;
}

// The same markup is used both to write settings and to search the text read back, so its form
// must match exactly. For example, attr("Setting1", {"True"}) gives <attribute
// name="Setting1"><value>True</value></attribute>. Values go in unescaped, so callers pass markup
// characters already escaped.
std::string attr(const std::string &name, const std::vector<std::string> &values)
{
    std::string s = "<attribute name=\"" + name + "\">";
    for (const auto &v : values)
        s += "<value>" + v + "</value>";
    return s + "</attribute>";
}

class NotificationsSession : public hvtest::SimTest {
protected:
    void start(const std::string &doc)
    {
        // Makes the folder part of kUserDoc, which is everything before its last backslash, so
        // that writeFile has somewhere to write.
        fmsim::makeFolders(session(), kUserDoc.substr(0, kUserDoc.rfind('\\')));
        fmsim::writeFile(session(), kUserDoc, doc);
        // The plug-in starts only after the file is written, so its start-up reads these settings.
        startPlugin();
    }
};

TEST_F(NotificationsSession, SettingsReadAtStartUpFillTheUsersNewElement)
{
    // One active entry for Status on Para with two auto-populate values; the year token is escaped
    // so that it stays text inside the markup.
    start(settingsDoc("", "<element tag=\"Attribute\">" + attr("Name", {"Status (Para)"}) +
                              attr("SettingsAreActive", {"1"}) +
                              attr("AutoPopulateValues", {"New", "&lt;$year&gt;"}) + "</element>"));
    // No alert means the settings were read without complaint.
    EXPECT_TRUE(driver().alerts().empty());
    // The local clock is fixed so that the year token yields "2026" in the last check.
    fmsim::setLocalClock(session(), {2026, 3, 5, 0, 30, 0});
    hvtest::DocBuilder b(session());
    b.def("Para", "Body").attr("Para", "Status");
    b.build(hvtest::E("Chapter", {hvtest::E("Para").as("p")}));
    fmsim::selectAsUser(b.doc(), b["p"], fmsim::UserSelection::After);
    // The insertion goes through the user path, so the plug-in's insert notifications run as they
    // would for a real user.
    fmsim::Handle e = fmsim::insertAsUser(session(), b.doc(), "Para").element;
    ASSERT_NE(e, 0u);
    std::vector<std::string> status;
    for (const auto &a : b.doc().attributesOf(e))
        if (a.name == "Status")
            status = a.values;
    // Both values arrive in order: the literal "New" and the year taken from the clock set above.
    EXPECT_EQ(status, (std::vector<std::string>{"New", "2026"}));
}

TEST_F(NotificationsSession, TheCustomEditorFillsTheUsersNewElement)
{
    std::string text = settingsDoc("");
    // Each pass swaps a whole attribute element for a new one; the added 12 is the length of
    // "</attribute>", so the span replaced runs from the opening tag through the closing tag.
    for (auto [name, value] : {std::pair<const char *, const char *>{"Setting4", "True"}, {"Setting5", "1"}}) {
        size_t at = text.find(std::string("<attribute name=\"") + name + "\">");
        ASSERT_NE(at, std::string::npos) << name;
        text.replace(at, text.find("</attribute>", at) + 12 - at, attr(name, {value}));
    }
    start(text);
    // alertTexts()[0] is read only when the assertion fails, so it shows the first alert's text.
    ASSERT_TRUE(driver().alerts().empty()) << driver().alertTexts()[0];
    hvtest::DocBuilder b(session());
    b.def("Para", "Body").attr("Para", "Status");
    F_ObjHandleT doc = b.build(hvtest::E("Chapter", {hvtest::E("Para").as("p")}));
    clickWindow(doc);
    fmsim::Dialogs &dialogs = fmsim::dialogs(session());
    // These queued actions are taken by the dialog that opens during the insertion below; "Draft"
    // is typed before the two clicks.
    dialogs.queue({fmsim::DialogAction::type(7, "Draft"), fmsim::DialogAction::click(9),
                   fmsim::DialogAction::click(14)});
    fmsim::selectAsUser(b.doc(), b["p"], fmsim::UserSelection::After);
    fmsim::Handle e = fmsim::insertAsUser(session(), b.doc(), "Para").element;
    ASSERT_NE(b.doc().element(e), nullptr);
    // Status is the only attribute defined for Para, so index 0 is Status.
    EXPECT_EQ(b.doc().attributesOf(e).at(0).values, (std::vector<std::string>{"Draft"}));
    // FrameMaker's attribute editing: the editor instead, left by Cancel.
    dialogs.queue({fmsim::DialogAction::click(15)});
    fmsim::selectAsUser(b.doc(), e, fmsim::UserSelection::Element);
    // A false result together with the cancelled-function record means FrameMaker's own attribute
    // editing never ran.
    EXPECT_FALSE(fmsim::runFunctionAsUser(session(), ar_FCODE_ATTR_EDITING));
    // The single queued click was taken, and no dialog is left open.
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(dialogs.openCount(), 0u);
    EXPECT_EQ(fmsim::userActions(session()).functionsCancelled, (std::vector<int>{ar_FCODE_ATTR_EDITING}));
    // Leaving the editor this way changes nothing, so the value written at insertion stays.
    EXPECT_EQ(b.doc().attributesOf(e).at(0).values, (std::vector<std::string>{"Draft"}));
}

TEST_F(NotificationsSession, OpenedDocumentsTakeOnlyTheCapturedWindowValues)
{
    std::string text = settingsDoc("");
    const std::string off = attr("Setting1", {"False"});
    // Confirms that the shipped text has Setting1 off, so the replacement really switches it on.
    ASSERT_NE(text.find(off), std::string::npos);
    text.replace(text.find(off), off.size(), attr("Setting1", {"True"}));
    // A configuration never captured in full: no width, height or zoom.
    for (const char *name : {"WinWidth", "WinHeight", "WinZoom"}) {
        size_t at = text.find(std::string("<attribute name=\"") + name + "\">");
        ASSERT_NE(at, std::string::npos) << name;
        // Each attribute is removed whole, using the same closing-tag span as above, so the
        // settings hold no width, height or zoom.
        text.erase(at, text.find("</attribute>", at) + 12 - at);
    }
    start(text);
    hvtest::DocBuilder b(session(), "C:\\Docs\\win.fm");
    b.build(hvtest::E("Chapter"));
    fmsim::makeFolders(session(), "C:\\Docs");
    // The document is saved so that it can be reopened from disk; the folder is made first.
    ASSERT_EQ(fmsim::saveFile(session(), b.doc().handle(), "", FV_SaveFmtBinary, ""), FE_Success);
    F_ApiClose(b.doc().handle(), 1);
    // Only the fcodes run by the open below are then checked.
    session().fcodesRun.clear();
    int status = 0;
    fmsim::Handle doc = fmsim::openFile(session(), "C:\\Docs\\win.fm", true, false, status);
    ASSERT_NE(doc, 0u);
    // The window keeps its own size and zoom, and is restored rather than
    // maximized.
    EXPECT_EQ(session().fcodesRun, (std::vector<int>{KBD_RESTORE}));
    // Width, height and zoom were removed from the settings, so these are the window's own values
    // and not captured ones.
    EXPECT_EQ(F_ApiGetInt(0, doc, FP_ScreenWidth), 800);
    EXPECT_EQ(F_ApiGetInt(0, doc, FP_ScreenHeight), 600);
    EXPECT_EQ(F_ApiGetMetric(0, doc, FP_Zoom), 0);
    // Values still present in the settings text reach the window, unlike the three that were
    // removed.
    EXPECT_EQ(F_ApiGetInt(0, doc, FP_ViewRulers), 1);
    EXPECT_EQ(F_ApiGetInt(0, doc, FP_ElementBoundaryDisplay), 1);
    // The session's end opens the settings document: its window is left alone.
    driver().quit();
    // Unchanged since the open: nothing was run for the settings document's window.
    EXPECT_EQ(session().fcodesRun, (std::vector<int>{KBD_RESTORE}));
}

TEST_F(NotificationsSession, OpenedBooksKeepTheirWindows)
{
    std::string text = settingsDoc("");
    const std::string off = attr("Setting1", {"False"});
    ASSERT_NE(text.find(off), std::string::npos);
    text.replace(text.find(off), off.size(), attr("Setting1", {"True"}));
    start(text);
    fmsim::makeFolders(session(), "C:\\Docs");
    // A book with one component, saved so that it can be reopened.
    F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\Docs\\guide.book").buildBook({"C:\\Docs\\a.fm"});
    ASSERT_EQ(fmsim::saveFile(session(), book, "", FV_SaveFmtBinary, ""), FE_Success);
    F_ApiClose(book, FF_CLOSE_MODIFIED);
    session().fcodesRun.clear();
    int status = 0;
    book = fmsim::openFile(session(), "C:\\Docs\\guide.book", true, false, status);
    ASSERT_EQ(book >> 24, 2u);
    // Setting1 is on, yet opening a book runs no fcode, and its position and width below stay as
    // they were.
    EXPECT_TRUE(session().fcodesRun.empty());
    EXPECT_EQ(F_ApiGetInt(0, book, FP_ScreenX), 0);
    EXPECT_EQ(F_ApiGetInt(0, book, FP_ScreenWidth), 800);
}

// What FrameMaker tells the plug-in of opening, saving and closing: of
// the notifications it registered, a document's open, its FrameMaker and
// XML saves and its close reach it; a MIF save, and anything done to a
// book, are told by notifications it did not register.
TEST_F(NotificationsSession, OpensSavesAndClosesReachThePluginAsFrameMakerTellsThem)
{
    start(settingsDoc(""));
    fmsim::makeFolders(session(), "C:\\Docs");
    hvtest::DocBuilder b(session(), "C:\\Docs\\a.fm");
    F_ObjHandleT made = b.build(hvtest::E("Chapter"));
    ASSERT_EQ(fmsim::saveFile(session(), made, "", FV_SaveFmtBinary, ""), FE_Success);
    ASSERT_EQ(F_ApiClose(made, FF_CLOSE_MODIFIED), FE_Success);
    F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\Docs\\guide.book").buildBook({"C:\\Docs\\a.fm"});
    ASSERT_EQ(fmsim::saveFile(session(), book, "", FV_SaveFmtBinary, ""), FE_Success);
    ASSERT_EQ(F_ApiClose(book, FF_CLOSE_MODIFIED), FE_Success);
    int status = 0;
    F_ObjHandleT doc = 0;
    // Each row holds a description, an action and the notification codes the plug-in should hear.
    // The rows run in order and share doc and book, so each open must come before the saves and
    // the close that use its handle.
    struct {
        const char *what;
        std::function<void()> act;
        std::vector<int> heard;
    } rows[] = {
        {"a document opened",
         [&] { doc = fmsim::openFile(session(), "C:\\Docs\\a.fm", true, false, status); },
         {FA_Note_PreOpenDoc, FA_Note_PostOpenDoc}},
        {"saved", [&] { fmsim::saveFile(session(), doc, "", FV_SaveFmtBinary, ""); }, {FA_Note_PreSaveDoc}},
        {"saved as MIF", [&] { fmsim::saveFile(session(), doc, "C:\\Docs\\a.mif", FV_SaveFmtInterchange, ""); }, {}},
        {"saved as XML", [&] { fmsim::saveFile(session(), doc, "C:\\Docs\\a.xml", FV_SaveFmtXml, ""); },
         {FA_Note_PreSaveXML}},
        {"closed", [&] { F_ApiClose(doc, FF_CLOSE_MODIFIED); }, {FA_Note_PreQuitDoc, FA_Note_PostQuitDoc}},
        {"a book opened",
         [&] { book = fmsim::openFile(session(), "C:\\Docs\\guide.book", true, false, status); }, {}},
        {"saved", [&] { fmsim::saveFile(session(), book, "", FV_SaveFmtBinary, ""); }, {}},
        {"closed", [&] { F_ApiClose(book, FF_CLOSE_MODIFIED); }, {}},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        // Clearing the log for each row keeps only that row's notifications in heard.
        session().callbackLog.clear();
        r.act();
        std::vector<int> heard;
        // Only notify entries count; their a field holds the notification code.
        for (const auto &c : session().callbackLog)
            if (c.what == "notify")
                heard.push_back(c.a);
        EXPECT_EQ(heard, r.heard);
    }
    // After the book is closed, the session's document-state area has no book recorded.
    EXPECT_EQ(session().area<fmsim::DocState>().books.size(), 0u);
    EXPECT_TRUE(driver().alerts().empty());
}

TEST_F(NotificationsSession, SessionEndWritesTheScriptHistories)
{
    // Two pre-script paths in Setting28 and one post-script path in Setting29, read into memory at
    // start-up.
    start(settingsDoc(attr("Setting28", {"C:\\s\\pre1.fsl", "C:\\s\\pre2.fsl"}) +
                      attr("Setting29", {"C:\\s\\post.fsl"})));
    // The file loses them meanwhile; the histories in memory come back.
    fmsim::writeFile(session(), kUserDoc, settingsDoc(""));
    // Quitting writes the histories held in memory back into the file that was just overwritten.
    driver().quit();
    // A missing file gives empty text, so the checks below fail and print it.
    std::string text = fmsim::readFile(session(), kUserDoc).value_or("");
    // The values are found in their original order, because the search uses the same markup that
    // attr builds.
    EXPECT_NE(text.find(attr("Setting28", {"C:\\s\\pre1.fsl", "C:\\s\\pre2.fsl"})), std::string::npos) << text;
    EXPECT_NE(text.find(attr("Setting29", {"C:\\s\\post.fsl"})), std::string::npos) << text;
}

TEST_F(NotificationsSession, UnchangedHistoriesLeaveReadOnlySharedSettingsAlone)
{
    const std::string plugin = session().options().pluginFolder;
    // Points the plug-in at the settings document in the plug-in folder, so no per-user copy is
    // written here.
    fmsim::writeFile(session(), plugin + "\\HV_Arbolet.ini", "SETTINGS_LOCATION=InPluginFolder\r\n");
    fmsim::writeFile(session(), plugin + "\\HV_Arbolet_Settings.fm",
                     settingsDoc(attr("Setting28", {"C:\\s\\pre.fsl"})));
    fmsim::setReadOnly(session(), plugin + "\\HV_Arbolet_Settings.fm", true);
    // startPlugin is called directly rather than start(), leaving only the read-only shared
    // document.
    startPlugin();
    driver().quit();
    EXPECT_TRUE(driver().alerts().empty()) << driver().alertTexts()[0];
    // The history is unchanged, so no save is attempted and no alert about the read-only file
    // appears.
    EXPECT_TRUE(fmsim::savesSeen(session()).empty());
    // Quitting leaves no document open, the settings document included.
    EXPECT_EQ(F_ApiGetId(0, 0, FP_FirstOpenDoc), 0u);
}

TEST_F(NotificationsSession, AttributeEditingThatFillsNothingLeavesTheDocumentUnchanged)
{
    start(hvtest::resourceText("HV_Arbolet_Settings.fm"));   // auto-population on, no attribute settings
    hvtest::DocBuilder b(session(), "C:\\Docs\\plain.fm");
    b.def("Para", "Body").attr("Para", "Status");
    b.build(hvtest::E("Chapter", {hvtest::E("Para").as("p")}));
    fmsim::makeFolders(session(), "C:\\Docs");
    // Saving first clears the modified flag, so the final check sees only what the attribute
    // editing did.
    ASSERT_EQ(fmsim::saveFile(session(), b.doc().handle(), "", FV_SaveFmtBinary, ""), FE_Success);
    clickWindow(b.doc().handle());
    fmsim::selectAsUser(b.doc(), b["p"], fmsim::UserSelection::Element);
    // The function goes ahead, because with the custom editor off FrameMaker's editing is not
    // cancelled.
    ASSERT_TRUE(fmsim::runFunctionAsUser(session(), ar_FCODE_ATTR_EDITING));
    // With no attribute settings nothing is filled, so the document stays unmodified.
    EXPECT_EQ(F_ApiGetInt(0, b.doc().handle(), FP_DocIsModified), 0);
}

TEST_F(NotificationsSession, TheUsersChangesDragsAndAttributeValuesReachThePlugin)
{
    start(settingsDoc(""));
    hvtest::DocBuilder b(session());
    b.def("Para", "Body").attr("Para", "Author").def("Note");
    // p1 holds text; n is a Note, a tag defined without attributes, until it is changed to Para
    // below.
    F_ObjHandleT doc = b.build(hvtest::E("Chapter", {hvtest::E("Para", {hvtest::T("One")}).as("p1"),
                                                     hvtest::E("Note").as("n")}));
    clickWindow(doc);
    size_t alerts = driver().alerts().size();
    fmsim::selectAsUser(b.doc(), b["n"], fmsim::UserSelection::Element);
    fmsim::changeElementAsUser(session(), b.doc(), "Para");
    // Moves n into p1's parent just before p1, as the last check confirms through n's next
    // sibling.
    fmsim::dragElementAsUser(session(), b.doc(), b["n"], b.doc().element(b["p1"])->parent, b["p1"]);
    fmsim::setAttributeAsUser(session(), b.doc(), "Author", {"Ann"});
    // Registered at start-up and heard; the plug-in leaves the user's edits as they are.
    std::vector<std::pair<int, F_ObjHandleT>> heard;
    // For each notify entry, a holds the code and b the element or fcode, stored here as a handle.
    for (const auto &c : session().callbackLog)
        if (c.what == "notify")
            heard.push_back({c.a, F_ObjHandleT(c.b)});
    using H = std::vector<std::pair<int, F_ObjHandleT>>;
    const F_ObjHandleT fn = ar_FCODE_ATTR_EDITING;
    // The attribute change is heard as the attribute-editing function, with the set-value pair for
    // n nested between its pre and post notifications.
    EXPECT_EQ(heard, (H{{FA_Note_PostChangeElement, b["n"]}, {FA_Note_PostDragElement, b["n"]},
                        {FA_Note_PreFunction, fn}, {FA_Note_PreSetAttrValue, b["n"]},
                        {FA_Note_PostSetAttrValue, b["n"]}, {FA_Note_PostFunction, fn}}));
    // The alert count is unchanged, so none of the user's edits raised an alert.
    EXPECT_EQ(driver().alerts().size(), alerts);
    std::string tree = fmsim::dumpElementTree(session(), doc);
    // n is now a Para that carries the new Author value.
    EXPECT_NE(tree.find("Para [Author=\"Ann\"]"), std::string::npos) << tree;
    EXPECT_EQ(F_ApiGetId(doc, b["n"], FP_NextSiblingElement), b["p1"]);
}

TEST_F(NotificationsSession, QuitKeepsTheHistoriesBeforeAskingAboutChangedDocuments)
{
    start(settingsDoc(attr("Setting28", {"C:\\s\\pre.fsl"})));
    hvtest::DocBuilder b(session());
    F_ObjHandleT doc = b.build(hvtest::E("Chapter"));
    // Marking the document modified makes the quit ask about it.
    b.doc().modified = true;
    fmsim::writeFile(session(), kUserDoc, settingsDoc(""));
    // The answer is queued before quit so that the prompt finds it.
    driver().answerAlert(fmsim::kQuitDiscard);
    EXPECT_TRUE(driver().quit());
    std::string text = fmsim::readFile(session(), kUserDoc).value_or("");
    // The histories were written even though the file was overwritten after start-up.
    EXPECT_NE(text.find(attr("Setting28", {"C:\\s\\pre.fsl"})), std::string::npos) << text;
    // The session's end first, then each document's close.
    std::vector<std::pair<int, F_ObjHandleT>> heard;
    for (const auto &c : session().callbackLog)
        if (c.what == "notify" && (c.a == FA_Note_PreQuitSession || c.doc == doc))
            heard.push_back({c.a, c.doc});
    using H = std::vector<std::pair<int, F_ObjHandleT>>;
    EXPECT_EQ(heard, (H{{FA_Note_PreQuitSession, 0}, {FA_Note_PreQuitDoc, doc}, {FA_Note_PostQuitDoc, doc}}));
    // The save prompt is the last alert, so it came after the session's end was handled.
    EXPECT_EQ(driver().alertTexts().back(), "Save changes to \"test.fm\" before closing?");
}

} // namespace
