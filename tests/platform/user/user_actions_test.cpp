// user_actions_test.cpp -- the user's insertions, wraps, functions, mouse
// commands, FrameMaker's dialogs, client calls and the quit, seen by a stand-in
// module that records every notification and answers as a test says.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/fapi.h"
#include "platform/fapi_opensave.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/model/dumps.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/os/winfs.h"
#include "platform/sim/user/user_actions.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"
#include "tests/support/stand_in_module.h"

namespace {

// Checks that simulated user actions raise the right API notifications, in the right order, with
// the right document, string and integer: insertions, wraps, tag changes, drags, attribute edits,
// functions, mouse commands, FrameMaker's dialogs, client calls, opens, saves, books and the quit.
// They also check that a cancel answer stops each action. A recording module registers the
// notifications in fakeInit and appends every delivery to g_seen in fakeNotify, then runs g_hook
// and answers from g_answers. UserActionsTest::SetUp resets those globals, attaches the module,
// initializes the driver and builds a two-paragraph document. QuitTest adds two more documents,
// and QuitStopped runs one quit per way of stopping it. Most tests read g_seen by index, so they
// clear it just before the action under test.
struct Seen {
    int note;
    F_ObjHandleT doc;
    // Empty when the notification's string is null, so tests can compare with "" instead of
    // checking for null.
    std::string text;
    // The integer parameter. Post insert, wrap, change, drag and set-attribute notifications carry
    // the element handle here; function notifications carry the function code.
    int iparm;
};

// The stand-in module: registers every notification it is told to,
// records each one and answers from a table (or runs a hook).
std::vector<Seen> g_seen;
// Maps a notification code to the value passed to F_ApiReturnValue. A code with no entry gets no
// return value at all, which leaves the action to go ahead.
std::map<int, int> g_answers;
// Runs on every delivery after the record is stored and before the table answer. It can inspect
// state mid-action, change the document, or call F_ApiReturnValue itself for one document only.
std::function<void(int, F_ObjHandleT, IntT)> g_hook;

// Registers each listed notification with F_ApiNotification. A code missing from this list, such
// as FA_Note_PreOpenDoc, is never delivered unless a test registers it.
void fakeInit(IntT)
{
    for (int n : {FA_Note_PreInsertElement, FA_Note_PostInsertElement, FA_Note_PreWrapElement,
                  FA_Note_PostWrapElement, FA_Note_PreFunction, FA_Note_PostFunction,
                  FA_Note_PostMouseCommand, FA_Note_Dialog_Create, FA_Note_ClientCall,
                  FA_Note_PostOpenDoc, FA_Note_PostOpenXML, FA_Note_PreSaveDoc, FA_Note_PostSaveDoc,
                  FA_Note_PreSaveXML, FA_Note_PostSaveXML, FA_Note_PreSaveMIF, FA_Note_PostSaveMIF,
                  FA_Note_PreOpenBook, FA_Note_PostOpenBook, FA_Note_PreSaveBook, FA_Note_PostSaveBook,
                  FA_Note_PreQuitBook, FA_Note_PostQuitBook,
                  FA_Note_PreQuitSession, FA_Note_PreQuitDoc, FA_Note_PostQuitDoc,
                  FA_Note_PostChangeElement, FA_Note_PostDragElement, FA_Note_PreSetAttrValue,
                  FA_Note_PostSetAttrValue})
        F_ApiNotification(n, True);
}
// Records first, so a hook that triggers further actions sees this delivery already in g_seen. The
// table answer is set after the hook, so for the same note it follows any value the hook returned.
void fakeNotify(IntT note, F_ObjHandleT doc, StringT s, IntT i)
{
    g_seen.push_back({note, doc, s ? s : "", i});
    if (g_hook)
        g_hook(note, doc, i);
    auto it = g_answers.find(note);
    if (it != g_answers.end())
        F_ApiReturnValue(it->second);
}

class UserActionsTest : public hvtest::SimTest {
protected:
    // The globals are cleared before the module is attached and the driver initialized, so a hook
    // or answer left by an earlier test cannot act during initialization.
    void SetUp() override
    {
        SimTest::SetUp();
        g_seen.clear();
        g_answers.clear();
        g_hook = nullptr;
        // Attaches the module that registers the notifications on initialize and answers each
        // delivery.
        hvtest::attachStandIn(driver(), hvtest::StandInModule().onInitialize(fakeInit).onNotify(fakeNotify));
        driver().initialize();
        builder = std::make_unique<hvtest::DocBuilder>(session());
        hvtest::DocBuilder &b = *builder;
        // Para gets the Author attribute and Note gets none. The dialog test relies on this:
        // inserting a Note never brings up FrameMaker's attribute dialog.
        b.def("Para", "Body").attr("Para", "Author").def("Note");
        // Id is set up so that a user edit of it is refused. Kind accepts only the choices a and
        // b, so a value list with c is refused too.
        b.attr("Para", "Id", FV_AT_STRING, {}, 1).attr("Para", "Kind", FV_AT_CHOICES, {}, 0, false, {"a", "b"});
        // Root Chapter with two paragraphs named p1 and p2, so tests can look up their handles by
        // name through el().
        doc = b.build(hvtest::E("Chapter", {hvtest::E("Para", {hvtest::T("One")}).as("p1"),
                                            hvtest::E("Para", {hvtest::T("Two")}).as("p2")}));
        clickWindow(doc);
    }
    // The simulator's model of the built document. It gives direct access to the selection, tags,
    // elements and the modified flag.
    fmsim::Document &d() { return builder->doc(); }
    F_ObjHandleT el(const std::string &name) const { return (*builder)[name]; }
    // Textual dump of the element tree. Tests compare it before and after an action to prove
    // nothing changed.
    std::string tree() { return fmsim::dumpElementTree(session(), doc); }
    // Only the notification codes from g_seen, in delivery order, for comparing whole sequences at
    // once.
    std::vector<int> notes() const
    {
        std::vector<int> out;
        for (const Seen &s : g_seen)
            out.push_back(s.note);
        return out;
    }

    // Created after driver initialization because it builds into the running session.
    std::unique_ptr<hvtest::DocBuilder> builder;
    F_ObjHandleT doc = 0;
};

TEST_F(UserActionsTest, InsertDeliversPreAndPostWithTagAndTheNewElement)
{
    // Before p2, so the new element must become p2's previous sibling, as checked below.
    fmsim::selectAsUser(d(), el("p2"), fmsim::UserSelection::Before);
    fmsim::UserEdit edit = fmsim::insertAsUser(session(), d(), "Note");
    ASSERT_NE(edit.element, 0u);
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0].note, FA_Note_PreInsertElement);
    EXPECT_EQ(g_seen[0].doc, doc);
    EXPECT_EQ(g_seen[0].text, "Note");
    EXPECT_EQ(g_seen[1].note, FA_Note_PostInsertElement);
    EXPECT_EQ(g_seen[1].text, "Note");
    // The post notification passes the new element's handle in the integer parameter, so it is
    // cast back to a handle to compare.
    EXPECT_EQ(F_ObjHandleT(g_seen[1].iparm), edit.element);
    EXPECT_EQ(F_ApiGetId(doc, edit.element, FP_NextSiblingElement), el("p2"));
    // The insertion point stands inside the new element.
    EXPECT_EQ(d().selection.beg.parentId, edit.element);
}

TEST_F(UserActionsTest, PreNotificationAnsweredWithCancelStopsTheEdit)
{
    // Both pre notifications are answered with cancel. Each edit should then see only its pre
    // notification, with no post one and no change to the tree.
    g_answers[FA_Note_PreInsertElement] = FR_CancelOperation;
    g_answers[FA_Note_PreWrapElement] = FR_CancelOperation;
    std::string before = tree();
    fmsim::selectAsUser(d(), el("p1"), fmsim::UserSelection::End);
    fmsim::UserEdit ins = fmsim::insertAsUser(session(), d(), "Note");
    fmsim::selectAsUser(d(), el("p1"), fmsim::UserSelection::Element);
    fmsim::UserEdit wrap = fmsim::wrapAsUser(session(), d(), "Note");
    EXPECT_TRUE(ins.cancelled);
    EXPECT_TRUE(wrap.cancelled);
    EXPECT_EQ(ins.element, 0u);
    EXPECT_EQ(wrap.element, 0u);
    EXPECT_EQ(notes(), (std::vector<int>{FA_Note_PreInsertElement, FA_Note_PreWrapElement}));
    EXPECT_EQ(tree(), before);
}

TEST_F(UserActionsTest, WrapMovesTheSelectionIntoTheWrapper)
{
    fmsim::selectAsUser(d(), el("p1"), fmsim::UserSelection::Element);
    // Saved so the test can show the wrap leaves FA_errno as it found it.
    IntT errnoBefore = FA_errno;
    fmsim::UserEdit edit = fmsim::wrapAsUser(session(), d(), "Note");
    ASSERT_NE(edit.element, 0u);
    EXPECT_EQ(notes(), (std::vector<int>{FA_Note_PreWrapElement, FA_Note_PostWrapElement}));
    EXPECT_EQ(F_ObjHandleT(g_seen[1].iparm), edit.element);
    // The selected p1 is now the wrapper's first child.
    EXPECT_EQ(F_ApiGetId(doc, edit.element, FP_FirstChildElement), el("p1"));
    EXPECT_EQ(FA_errno, errnoBefore);
}

TEST_F(UserActionsTest, FrameMakersOwnAttributeDialogFollowsTheSettingAfterThePreNotification)
{
    // Property 1491 on: FrameMaker shows its dialog for a new element with
    // attributes; a plug-in that clears it in the pre notification stops it.
    struct {
        bool clearInPre;
        size_t dialogs;
    } rows[] = {{false, 1}, {true, 0}};
    for (const auto &row : rows) {
        // The dialog list accumulates across inserts, so it is emptied for each row.
        fmsim::userActions(session()).ownAttrDialogs.clear();
        // Turned back on each row because the row that clears it in the pre notification leaves it
        // off.
        F_ApiSetInt(0, doc, FP_NewElemAttrEditing, 1);
        // Captures the loop's row by reference. This hook is reassigned each iteration, so it
        // always reads the current row.
        g_hook = [&](int note, F_ObjHandleT nd, IntT) {
            if (note == FA_Note_PreInsertElement && row.clearInPre)
                F_ApiSetInt(0, nd, FP_NewElemAttrEditing, 0);
        };
        fmsim::selectAsUser(d(), el("p2"), fmsim::UserSelection::After);
        fmsim::insertAsUser(session(), d(), "Para");
        EXPECT_EQ(fmsim::userActions(session()).ownAttrDialogs.size(), row.dialogs) << row.clearInPre;
    }
    // An element without attributes never gets the dialog.
    fmsim::userActions(session()).ownAttrDialogs.clear();
    g_hook = nullptr;
    F_ApiSetInt(0, doc, FP_NewElemAttrEditing, 1);
    fmsim::selectAsUser(d(), el("p2"), fmsim::UserSelection::After);
    // Note has no attributes, so even with the setting on no dialog is recorded.
    fmsim::insertAsUser(session(), d(), "Note");
    EXPECT_TRUE(fmsim::userActions(session()).ownAttrDialogs.empty());
}

TEST_F(UserActionsTest, FunctionsRunUnlessThePreFunctionCancelsThem)
{
    EXPECT_TRUE(fmsim::runFunctionAsUser(session(), fmsim::kFcodeScreenRefresh));
    g_answers[FA_Note_PreFunction] = FR_CancelOperation;
    // A cancelled function returns false, gets no post notification and is listed in
    // functionsCancelled instead of functionsRun.
    EXPECT_FALSE(fmsim::runFunctionAsUser(session(), fmsim::kFcodeAttrEditing));
    EXPECT_EQ(notes(), (std::vector<int>{FA_Note_PreFunction, FA_Note_PostFunction, FA_Note_PreFunction}));
    EXPECT_EQ(g_seen[0].iparm, fmsim::kFcodeScreenRefresh);
    EXPECT_EQ(g_seen[0].doc, doc);
    EXPECT_EQ(g_seen[2].iparm, fmsim::kFcodeAttrEditing);
    auto &ua = fmsim::userActions(session());
    EXPECT_EQ(ua.functionsRun, (std::vector<int>{fmsim::kFcodeScreenRefresh}));
    EXPECT_EQ(ua.functionsCancelled, (std::vector<int>{fmsim::kFcodeAttrEditing}));
    // Attribute editing was cancelled, so FrameMaker's dialog never appears.
    EXPECT_TRUE(ua.ownAttrDialogs.empty());
}

TEST_F(UserActionsTest, SelectAllSelectsTheFlowsContentUnlessThePluginCancelsIt)
{
    // The highest-level element of the main flow, which Select All should span.
    F_ObjHandleT root = F_ApiGetId(doc, F_ApiGetId(0, doc, FP_MainFlowInDoc), FP_HighestLevelElement);
    fmsim::selectAsUser(d(), el("p2"), fmsim::UserSelection::Start);
    g_answers[FA_Note_PreFunction] = FR_CancelOperation;
    EXPECT_FALSE(fmsim::runFunctionAsUser(session(), fmsim::kFcodeSelectAll));
    // After the cancelled Select All the selection still starts in p2.
    EXPECT_EQ(F_ApiGetElementRange(0, doc, FP_ElementSelection).beg.parentId, el("p2"));
    g_answers.clear();
    EXPECT_TRUE(fmsim::runFunctionAsUser(session(), fmsim::kFcodeSelectAll));
    F_ElementRangeT r = F_ApiGetElementRange(0, doc, FP_ElementSelection);
    EXPECT_EQ(r.beg.parentId, root);
    EXPECT_EQ(r.beg.childId, el("p1"));
    EXPECT_EQ(r.end.parentId, root);
    // The range runs from before p1, the root's first child, to a child of 0, meaning past the
    // root's last child: the whole content.
    EXPECT_EQ(r.end.childId, 0u);
    // The notification sees the selection as it was before the function.
    EXPECT_EQ(notes(), (std::vector<int>{FA_Note_PreFunction, FA_Note_PreFunction, FA_Note_PostFunction}));
}

TEST_F(UserActionsTest, AttributeEditingThatRunsShowsFrameMakersDialogForTheSelectedElement)
{
    fmsim::selectAsUser(d(), el("p1"), fmsim::UserSelection::Element);
    EXPECT_TRUE(fmsim::runFunctionAsUser(session(), fmsim::kFcodeAttrEditing));
    // Attribute editing records the dialog against the element that was selected.
    EXPECT_EQ(fmsim::userActions(session()).ownAttrDialogs, (std::vector<fmsim::Handle>{el("p1")}));
}

TEST_F(UserActionsTest, ClientCallsDialogsAndMouseCommandsReachTheModule)
{
    // The module's return value for a client call comes back to the caller. With no answer the
    // caller gets nullopt.
    g_answers[FA_Note_ClientCall] = 103;
    EXPECT_EQ(fmsim::clientCallToPlugin(session(), "SetParm---x"), std::optional<int>(103));
    g_answers.clear();
    EXPECT_EQ(fmsim::clientCallToPlugin(session(), "Nothing"), std::nullopt);
    fmsim::frameMakerDialogCreated(session(), "AttrEditor");
    fmsim::mouseCommandAsUser(session());
    // Two client calls, one dialog creation and one mouse command, in that order.
    ASSERT_EQ(g_seen.size(), 4u);
    EXPECT_EQ(g_seen[0].text, "SetParm---x");
    EXPECT_EQ(g_seen[2].note, FA_Note_Dialog_Create);
    EXPECT_EQ(g_seen[2].text, "AttrEditor");
    EXPECT_EQ(g_seen[3].note, FA_Note_PostMouseCommand);
    // The mouse command goes to the active document from SetUp.
    EXPECT_EQ(g_seen[3].doc, doc);
}

TEST_F(UserActionsTest, OpeningAndSavingNotifyWithTheDocumentAndPath)
{
    fmsim::makeFolders(session(), "C:\\Out");
    EXPECT_EQ(fmsim::saveFile(session(), doc, "C:\\Out\\a.xml", FV_SaveFmtXml, ""), FE_Success);
    EXPECT_EQ(fmsim::saveFile(session(), doc, "C:\\Out\\a.fm", FV_SaveFmtBinary, ""), FE_Success);
    int status = 0;
    F_ObjHandleT xml = fmsim::openFile(session(), "C:\\Out\\a.xml", true, false, status);
    ASSERT_NE(xml, 0u);
    // A save in XML format raises only the XML pair, a binary save only the document pair. Opening
    // the XML file raises PostOpenDoc and then PostOpenXML.
    EXPECT_EQ(notes(), (std::vector<int>{FA_Note_PreSaveXML, FA_Note_PostSaveXML, FA_Note_PreSaveDoc,
                                         FA_Note_PostSaveDoc, FA_Note_PostOpenDoc, FA_Note_PostOpenXML}));
    EXPECT_EQ(g_seen[0].doc, doc);
    EXPECT_EQ(g_seen[1].doc, doc);
    EXPECT_EQ(g_seen[1].text, "C:\\Out\\a.xml");
    EXPECT_EQ(g_seen[2].text, "C:\\Out\\a.fm");
    EXPECT_EQ(g_seen[3].text, "C:\\Out\\a.fm");
    // The post-open notifications name the newly opened document and the file it came from.
    EXPECT_EQ(g_seen[5].doc, xml);
    EXPECT_EQ(g_seen[5].text, "C:\\Out\\a.xml");
}

// A save is told by what it writes: XML by the XML notifications alone,
// MIF by the MIF ones, a FrameMaker file by the document ones; the pre
// one before the file is written, the post one once it is.
TEST_F(UserActionsTest, SavesThatWriteXmlRaiseTheXmlNotificationsAroundTheWrite)
{
    fmsim::makeFolders(session(), "C:\\Out");
    ASSERT_EQ(fmsim::saveFile(session(), doc, "C:\\Out\\a.xml", FV_SaveFmtXml, ""), FE_Success);
    int status = 0;
    // A document opened from XML, used by the cases that save back to their own file.
    F_ObjHandleT xml = fmsim::openFile(session(), "C:\\Out\\a.xml", true, false, status);
    ASSERT_NE(xml, 0u);
    const std::string file = "C:\\Out\\a.xml";
    // What the file saved held when each notification came.
    std::string written;
    std::vector<std::string> fileAtNote;
    // Snapshots the target file's contents at every delivery, using "" when the file is absent.
    g_hook = [&](int, F_ObjHandleT, IntT) { fileAtNote.push_back(fmsim::readFile(session(), written).value_or("")); };
    struct {
        const char *what;
        int fileType;
        std::string name;
        int status;
        std::vector<int> notes;
    } cases[] = {
        // A document opened from XML goes back to its own file as XML.
        {"a plain save", FV_SaveFmtBinary, "", FE_Success, {FA_Note_PreSaveXML, FA_Note_PostSaveXML}},
        {"saved as XML", FV_SaveFmtXml, "", FE_Success, {FA_Note_PreSaveXML, FA_Note_PostSaveXML}},
        {"saved as a FrameMaker file", FV_SaveFmtBinary, "C:\\Out\\b.fm", FE_Success,
         {FA_Note_PreSaveDoc, FA_Note_PostSaveDoc}},
        {"saved as MIF", FV_SaveFmtInterchange, "C:\\Out\\b.mif", FE_Success, {FA_Note_PreSaveMIF, FA_Note_PostSaveMIF}},
        {"the write fails", FV_SaveFmtXml, "", FE_SystemError, {FA_Note_PreSaveXML}},
        {"a MIF write fails", FV_SaveFmtInterchange, "C:\\Out\\b.mif", FE_SystemError, {FA_Note_PreSaveMIF}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // An empty name means saving to the document's own file, which only the XML-opened
        // document has. Named saves use the fixture document.
        F_ObjHandleT target = c.name.empty() ? xml : doc;
        fmsim::Document *t = session().area<fmsim::DocState>().doc(target);
        ASSERT_NE(t, nullptr);
        // Each case starts from a changed document.
        t->modified = true;
        written = c.name.empty() ? file : c.name;
        // Seeds the target with "stale", so the pre notification can show the file has not yet
        // been written.
        fmsim::writeFile(session(), written, "stale");
        // With a write fault armed only the pre notification is delivered, and the save returns
        // FE_SystemError.
        if (c.status == FE_SystemError)
            fmsim::armFault(session(), fmsim::Fault::FileWrite);
        g_seen.clear();
        fileAtNote.clear();
        // In every case the pre notification sees "stale". Where a post notification is delivered,
        // it sees the newly written content.
        EXPECT_EQ(fmsim::saveFile(session(), target, c.name, c.fileType, ""), c.status);
        EXPECT_EQ(notes(), c.notes);
        for (size_t i = 0; i < g_seen.size(); ++i)
            EXPECT_EQ(g_seen[i].doc, target) << i;
        // Before the write the file is as it was; after it, the document.
        ASSERT_EQ(fileAtNote.size(), c.notes.size());
        EXPECT_EQ(fileAtNote[0], "stale");
        if (fileAtNote.size() > 1) {
            // The written file holds the document, whose root tag is Chapter.
            EXPECT_NE(fileAtNote[1].find("Chapter"), std::string::npos) << fileAtNote[1];
        }
    }
    // The plug-in that cancels the pre notification keeps the file as it was.
    g_hook = nullptr;
    g_answers[FA_Note_PreSaveXML] = FR_CancelOperation;
    fmsim::writeFile(session(), file, "stale");
    g_seen.clear();
    // A cancelled pre notification makes the save return FE_Canceled with no post notification,
    // and the seeded file is left as it was.
    EXPECT_EQ(fmsim::saveFile(session(), xml, "", FV_SaveFmtBinary, ""), FE_Canceled);
    EXPECT_EQ(notes(), (std::vector<int>{FA_Note_PreSaveXML}));
    EXPECT_EQ(fmsim::readFile(session(), file).value_or(""), "stale");
}

TEST_F(UserActionsTest, OpenedAndSavedFilesCarryTheirCanonicalPath)
{
    fmsim::makeFolders(session(), "C:\\Users\\Writer\\Docs");
    // The path mixes case, forward slashes and ./.. segments. After saving, the name takes the
    // folders' case from the disk and keeps the file name's own case.
    EXPECT_EQ(fmsim::saveFile(session(), doc, "c:/users/writer/./x/../docs/Guide.fm", FV_SaveFmtBinary, ""),
              FE_Success);
    // FP_Name as a std::string. The returned string is freed, and a null result becomes "".
    auto path = [](F_ObjHandleT d) {
        StringT s = F_ApiGetString(0, d, FP_Name);
        std::string out = s ? s : "";
        F_ApiDeallocateString(&s);
        return out;
    };
    // Folders as they are on the disk; a new name as it was given.
    EXPECT_EQ(path(doc), "C:\\Users\\Writer\\Docs\\Guide.fm");
    // Closed so the open below loads the file instead of finding the document already open.
    F_ApiClose(doc, FF_CLOSE_MODIFIED);
    g_seen.clear();
    int status = 0;
    // A differently cased spelling still yields the canonical name, both in FP_Name and in the
    // PostOpenDoc string.
    F_ObjHandleT again = fmsim::openFile(session(), "c:\\USERS\\writer\\docs\\guide.FM", true, false, status);
    ASSERT_NE(again, 0u);
    EXPECT_EQ(path(again), "C:\\Users\\Writer\\Docs\\Guide.fm");
    ASSERT_EQ(notes(), (std::vector<int>{FA_Note_PostOpenDoc}));
    EXPECT_EQ(g_seen[0].text, "C:\\Users\\Writer\\Docs\\Guide.fm");
    // The same file under another spelling is the document already open.
    EXPECT_EQ(fmsim::openFile(session(), "C:/Users/Writer/Docs/GUIDE.fm", true, false, status), again);
}

// A book is told by the book notifications, never the document ones: its
// open (FrameMaker knows a book by its file), its save and its close;
// each pre one may cancel.
TEST_F(UserActionsTest, ABookIsToldByTheBookNotifications)
{
    // Registered here because the module doesn't register it. It lets the test prove a book open
    // never raises the document notification.
    F_ApiNotification(FA_Note_PreOpenDoc, True);
    fmsim::makeFolders(session(), "C:\\Out");
    // A book built at its own path with one component file.
    F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\Out\\guide.book").buildBook({"C:\\Out\\a.fm"});
    const std::string path = "C:\\Out\\guide.book";
    g_seen.clear();
    ASSERT_EQ(fmsim::saveFile(session(), book, "", FV_SaveFmtBinary, ""), FE_Success);
    // Saving as MIF under a new name also renames the book, so the quit notifications below carry
    // the MIF path.
    ASSERT_EQ(fmsim::saveFile(session(), book, "C:\\Out\\guide.mif", FV_SaveFmtInterchange, ""), FE_Success);
    ASSERT_EQ(F_ApiClose(book, FF_CLOSE_MODIFIED), FE_Success);
    int status = 0;
    F_ObjHandleT opened = fmsim::openFile(session(), path, true, false, status);
    ASSERT_EQ(opened >> 24, 2u);
    using N = std::vector<std::pair<int, F_ObjHandleT>>;
    N seen;
    for (const Seen &x : g_seen)
        seen.push_back({x.note, x.doc});
    // The book saved as MIF is a Save As: it closes under that name.
    EXPECT_EQ(seen, (N{{FA_Note_PreSaveBook, book}, {FA_Note_PostSaveBook, book}, {FA_Note_PreSaveBook, book},
                       {FA_Note_PostSaveBook, book}, {FA_Note_PreQuitBook, book}, {FA_Note_PostQuitBook, book},
                       {FA_Note_PreOpenBook, 0}, {FA_Note_PostOpenBook, opened}}));
    EXPECT_EQ(g_seen[0].text, path);
    EXPECT_EQ(g_seen[5].text, "C:\\Out\\guide.mif");
    // The pre-open notification is told the book by its file path.
    EXPECT_EQ(g_seen[6].text, path);

    // A cancel before each keeps things as they were.
    g_answers = {{FA_Note_PreSaveBook, FR_CancelOperation},
                 {FA_Note_PreQuitBook, FR_CancelOperation},
                 {FA_Note_PreOpenBook, FR_CancelOperation}};
    g_seen.clear();
    // Seeded so the test can show a cancelled save doesn't write the file.
    fmsim::writeFile(session(), path, "kept");
    EXPECT_EQ(fmsim::saveFile(session(), opened, "", FV_SaveFmtBinary, ""), FE_Canceled);
    EXPECT_EQ(fmsim::readFile(session(), path), std::optional<std::string>("kept"));
    EXPECT_EQ(F_ApiClose(opened, FF_CLOSE_MODIFIED), FE_Canceled);
    EXPECT_NE(session().area<fmsim::DocState>().doc(opened), nullptr);
    // A cancelled open returns no handle and reports FE_Canceled in status.
    EXPECT_EQ(fmsim::openFile(session(), "C:\\Out\\guide.mif", true, false, status), 0u);
    EXPECT_EQ(status, FE_Canceled);
    EXPECT_EQ(notes(), (std::vector<int>{FA_Note_PreSaveBook, FA_Note_PreQuitBook, FA_Note_PreOpenBook}));
}

TEST_F(UserActionsTest, UndefinedTagsAndMissingInsertionPointsAreScriptErrors)
{
    fmsim::selectAsUser(d(), el("p1"), fmsim::UserSelection::End);
    // An undefined tag and then an empty selection each add one script error and deliver no
    // notification.
    fmsim::insertAsUser(session(), d(), "Nonesuch");
    d().selection = F_ElementRangeT{};
    fmsim::insertAsUser(session(), d(), "Note");
    EXPECT_TRUE(g_seen.empty());
    EXPECT_EQ(session().scriptErrors.size(), 2u);
    // Cleared so the errors this test caused do not stay in the session.
    session().scriptErrors.clear();
}

// ---- Changing, dragging and attribute values ----------------------------

TEST_F(UserActionsTest, ChangeDragAndSetAttributeNotifyWithTheElement)
{
    fmsim::selectAsUser(d(), el("p1"), fmsim::UserSelection::Element);
    // Changing p1's tag keeps the same element and handle, now tagged Note.
    fmsim::UserEdit change = fmsim::changeElementAsUser(session(), d(), "Note");
    EXPECT_EQ(change.element, el("p1"));
    EXPECT_EQ(d().tagOf(el("p1")), "Note");
    // Moves p2 under p1's parent, before p1, so the order becomes p2, p1, as checked next.
    fmsim::UserEdit drag = fmsim::dragElementAsUser(session(), d(), el("p2"), d().element(el("p1"))->parent, el("p1"));
    EXPECT_EQ(drag.element, el("p2"));
    EXPECT_EQ(F_ApiGetId(doc, el("p2"), FP_NextSiblingElement), el("p1"));
    // The dragged element is selected: the attribute dialog works on it.
    fmsim::UserEdit set = fmsim::setAttributeAsUser(session(), d(), "Author", {"Ann"});
    EXPECT_EQ(set.element, el("p2"));
    F_AttributesT attrs = F_ApiGetAttributes(doc, el("p2"));
    ASSERT_GE(attrs.len, 1u);
    EXPECT_STREQ(attrs.val[0].name, "Author");
    ASSERT_EQ(attrs.val[0].values.len, 1u);
    EXPECT_STREQ(attrs.val[0].values.val[0], "Ann");
    F_ApiDeallocateAttributes(&attrs);
    // The attribute dialog is FrameMaker's attribute editing function.
    EXPECT_EQ(notes(), (std::vector<int>{FA_Note_PostChangeElement, FA_Note_PostDragElement, FA_Note_PreFunction,
                                         FA_Note_PreSetAttrValue, FA_Note_PostSetAttrValue,
                                         FA_Note_PostFunction}));
    const int fn = fmsim::kFcodeAttrEditing;
    // Expected string and integer per notification. The change notification carries the new tag
    // and the drag notification carries the dragged element's tag. Function notifications have no
    // string and carry the function code.
    struct { const char *text; IntT iparm; } expected[] = {
        {"Note", IntT(el("p1"))},   {"Para", IntT(el("p2"))},   {"", fn},
        {"Author", IntT(el("p2"))}, {"Author", IntT(el("p2"))}, {"", fn}};
    ASSERT_EQ(g_seen.size(), std::size(expected));
    for (size_t i = 0; i < g_seen.size(); ++i) {
        EXPECT_EQ(g_seen[i].doc, doc) << i;
        EXPECT_EQ(g_seen[i].text, expected[i].text) << i;
        EXPECT_EQ(g_seen[i].iparm, expected[i].iparm) << i;
    }
    EXPECT_TRUE(d().modified);
    auto &ua = fmsim::userActions(session());
    EXPECT_EQ(ua.functionsRun, (std::vector<int>{fn}));
    EXPECT_EQ(ua.ownAttrDialogs, (std::vector<fmsim::Handle>{el("p2")}));
}

// Whichever notification cancels, or FrameMaker refuses the value, the
// value stays; the function ends with its post notification once it began.
TEST_F(UserActionsTest, ACancelledOrRefusedAttributeEditKeepsTheValue)
{
    struct {
        const char *what;
        // A cancel answer: the notification given FR_CancelOperation, or 0 for none.
        int cancelledBy;                 // the notification answered with -10001 (0: none)
        bool fault;                      // FrameMaker refuses the write
        bool cancelled;                  // what the edit reports
        std::vector<int> notes;
        size_t ownDialogs;
    } cases[] = {
        {"the function cancelled", FA_Note_PreFunction, false, true, {FA_Note_PreFunction}, 0},
        {"the value cancelled", FA_Note_PreSetAttrValue, false, true,
         {FA_Note_PreFunction, FA_Note_PreSetAttrValue, FA_Note_PostFunction}, 1},
        {"the write refused", 0, true, false,
         {FA_Note_PreFunction, FA_Note_PreSetAttrValue, FA_Note_PostFunction}, 1},
    };
    // The same selection and tree serve every case, because no case may change anything.
    fmsim::selectAsUser(d(), el("p1"), fmsim::UserSelection::Element);
    std::string before = tree();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        g_seen.clear();
        g_answers.clear();
        // The lists accumulate over the session, so they are emptied for each case.
        fmsim::UserActionState &ua = fmsim::userActions(session());
        ua.ownAttrDialogs.clear();
        ua.functionsCancelled.clear();
        if (c.cancelledBy)
            g_answers[c.cancelledBy] = FR_CancelOperation;
        if (c.fault)
            fmsim::armFault(session(), fmsim::Fault::SetAttributes);
        // Kind with a, a valid choice, so only the cancel or the armed fault can stop the write.
        fmsim::UserEdit set = fmsim::setAttributeAsUser(session(), d(), "Kind", {"a"});
        EXPECT_EQ(set.cancelled, c.cancelled);
        // No case yields an element, including the refused write, which still reports cancelled as
        // false.
        EXPECT_EQ(set.element, 0u);
        EXPECT_EQ(tree(), before);
        EXPECT_EQ(notes(), c.notes);
        EXPECT_EQ(ua.ownAttrDialogs.size(), c.ownDialogs);
        // Only a cancelled pre-function counts as a cancelled function. A cancelled value still
        // lets the function run to its post notification.
        EXPECT_EQ(ua.functionsCancelled.size(), c.cancelledBy == FA_Note_PreFunction ? 1u : 0u);
    }
}

// What the plug-in does at the pre-function is seen by the dialog: an
// element it removes there is not written to.
TEST_F(UserActionsTest, AnElementRemovedBeforeTheDialogIsNotWritten)
{
    fmsim::selectAsUser(d(), el("p1"), fmsim::UserSelection::Element);
    // Deletes the selected p1 during the pre-function, before the dialog would write to it.
    g_hook = [&](int note, F_ObjHandleT, IntT) {
        if (note == FA_Note_PreFunction)
            F_ApiDelete(doc, el("p1"));
    };
    fmsim::UserEdit set = fmsim::setAttributeAsUser(session(), d(), "Author", {"Ann"});
    EXPECT_EQ(set.element, 0u);
    // Neither set-attribute notification comes, but the function still ends with its post
    // notification.
    EXPECT_EQ(notes(), (std::vector<int>{FA_Note_PreFunction, FA_Note_PostFunction}));
}

TEST_F(UserActionsTest, WhatTheUserCannotDoInFrameMakerIsAScriptError)
{
    // The highest-level element, used to try dragging the root.
    F_ObjHandleT root = d().element(el("p1"))->parent;
    std::string before = tree();
    // The insertion point inside p1's text: the dialogs work on p1.
    fmsim::selectAsUser(d(), el("p1"), fmsim::UserSelection::End);
    // Each attempt must add exactly one script error and deliver nothing. Together they also leave
    // the tree unchanged.
    std::function<void()> tries[] = {
        [&] { fmsim::setAttributeAsUser(session(), d(), "Nonesuch", {"x"}); },
        [&] { fmsim::setAttributeAsUser(session(), d(), "Id", {"x"}); },           // read-only
        [&] { fmsim::setAttributeAsUser(session(), d(), "Kind", {"a", "c"}); },     // not a choice
        [&] { fmsim::changeElementAsUser(session(), d(), "Nonesuch"); },
        [&] { fmsim::dragElementAsUser(session(), d(), root, el("p1"), 0); },       // the highest-level one
        [&] { fmsim::dragElementAsUser(session(), d(), el("p1"), el("p2"), el("p1")); },   // not a child there
        [&] { fmsim::dragElementAsUser(session(), d(), el("p2"), F_ApiGetId(doc, el("p1"), FP_FirstChildElement), 0); },
    };
    for (size_t i = 0; i < std::size(tries); ++i) {
        tries[i]();
        EXPECT_EQ(session().scriptErrors.size(), 1u) << i;
        session().scriptErrors.clear();
    }
    // No refused attempt reached the module.
    EXPECT_TRUE(g_seen.empty());
    EXPECT_EQ(tree(), before);
    // An element never goes below itself.
    hvtest::DocBuilder nested(session(), "C:\\Docs\\n.fm");
    // A second document where inner sits inside outer, for trying to move outer into its own
    // descendant.
    nested.build(hvtest::E("Chapter", {hvtest::E("Note", {hvtest::E("Note").as("inner")}).as("outer")}));
    fmsim::dragElementAsUser(session(), nested.doc(), nested["outer"], nested["inner"], 0);
    EXPECT_EQ(session().scriptErrors.size(), 1u);
    session().scriptErrors.clear();
}

// ---- Quitting ----------------------------------------------------------

// Two more documents beside the fixture's: "C:\\Docs\\test.fm" (changed),
// "C:\\Docs\\b.fm" (unchanged) and "C:\\Docs\\c.fm" (changed).
class QuitTest : public UserActionsTest {
protected:
    // The fixture's document is marked changed and the new documents' deliveries are cleared. That
    // way only the quit's own notifications are recorded.
    void SetUp() override
    {
        UserActionsTest::SetUp();
        fmsim::makeFolders(session(), "C:\\Docs");
        b = makeDoc("C:\\Docs\\b.fm", false);
        c = makeDoc("C:\\Docs\\c.fm", true);
        d().modified = true;
        g_seen.clear();
    }
    // Builds another document in the session. The handle stays open after the local builder goes,
    // and the changed flag decides whether the quit asks about it.
    F_ObjHandleT makeDoc(const std::string &path, bool changed)
    {
        hvtest::DocBuilder other(session(), path);
        F_ObjHandleT h = other.build(hvtest::E("Chapter", {hvtest::E("Para", {hvtest::T(path)})}));
        other.doc().modified = changed;
        return h;
    }
    // A document counts as open while the session's document state still holds it.
    bool open(F_ObjHandleT h) { return session().area<fmsim::DocState>().doc(h) != nullptr; }
    // The quit-document notifications, as (note, document).
    std::vector<std::pair<int, F_ObjHandleT>> closes() const
    {
        std::vector<std::pair<int, F_ObjHandleT>> out;
        for (const Seen &s : g_seen)
            if (s.note == FA_Note_PreQuitDoc || s.note == FA_Note_PostQuitDoc)
                out.push_back({s.note, s.doc});
        return out;
    }
    F_ObjHandleT b = 0, c = 0;
};

TEST_F(QuitTest, EveryDocumentClosesAndEachChangedOneIsAskedAbout)
{
    // Answers are used in alert order: save for test.fm, discard for c.fm. The unchanged b.fm is
    // never asked about.
    driver().answerAlerts({fmsim::kQuitSave, fmsim::kQuitDiscard});
    EXPECT_TRUE(driver().quit());
    EXPECT_TRUE(driver().ended());
    ASSERT_FALSE(g_seen.empty());
    EXPECT_EQ(g_seen.front().note, FA_Note_PreQuitSession);
    using C = std::vector<std::pair<int, F_ObjHandleT>>;
    // Documents close in the order they were opened, each with its pre then post quit
    // notification.
    EXPECT_EQ(closes(), (C{{FA_Note_PreQuitDoc, doc}, {FA_Note_PostQuitDoc, doc}, {FA_Note_PreQuitDoc, b},
                           {FA_Note_PostQuitDoc, b}, {FA_Note_PreQuitDoc, c}, {FA_Note_PostQuitDoc, c}}));
    // The pre-quit-document notification names the file.
    EXPECT_EQ(g_seen[1].text, "C:\\Docs\\test.fm");
    EXPECT_EQ(driver().alertTexts(), (std::vector<std::string>{"Save changes to \"test.fm\" before closing?",
                                                               "Save changes to \"c.fm\" before closing?"}));
    // Saved: the first; discarded: the second (never written).
    EXPECT_TRUE(fmsim::fileExists(session(), "C:\\Docs\\test.fm"));
    EXPECT_FALSE(fmsim::fileExists(session(), "C:\\Docs\\c.fm"));
    // Every document was closed, including the discarded one.
    EXPECT_TRUE(session().area<fmsim::DocState>().docs.empty());
}

// How the quit is stopped; the documents that are then still open.
enum class QuitStop { UserCancels, NoAnswer, PreQuitDocCancelled, PreQuitSessionCancelled, SaveFails, CloseFails };
// One way to stop the quit, plus which documents the stop should leave open.
struct QuitStopCase {
    const char *name;
    QuitStop how;
    bool docOpen, bOpen, cOpen;
};

// Gives gtest the case name when printing a parameter.
void PrintTo(const QuitStopCase &c, std::ostream *os)
{
    *os << c.name;
}

class QuitStopped : public QuitTest, public ::testing::WithParamInterface<QuitStopCase> {};

TEST_P(QuitStopped, ACancelAnywhereStopsTheQuitAndTheSessionGoesOn)
{
    const QuitStopCase &r = GetParam();
    switch (r.how) {
    // test.fm is saved and closed, b.fm needs no question and closes, and the cancel at c.fm stops
    // the quit with only c.fm open.
    case QuitStop::UserCancels: driver().answerAlerts({fmsim::kQuitSave, fmsim::kQuitCancel}); break;
    // No answers are scripted, so the first alert has nothing to answer it. That gives one script
    // error and stops the quit with every document open.
    case QuitStop::NoAnswer: break;
    case QuitStop::PreQuitDocCancelled:
        driver().answerAlerts({fmsim::kQuitDiscard});
        // Cancels only b.fm's pre quit. test.fm, already discarded, is closed, while b.fm and c.fm
        // stay open.
        g_hook = [this](int note, F_ObjHandleT nd, IntT) {
            if (note == FA_Note_PreQuitDoc && nd == b)
                F_ApiReturnValue(FR_CancelOperation);
        };
        break;
    case QuitStop::PreQuitSessionCancelled: g_answers[FA_Note_PreQuitSession] = FR_CancelOperation; break;
    case QuitStop::SaveFails:
        driver().answerAlerts({fmsim::kQuitSave});
        fmsim::armFault(session(), fmsim::Fault::FileWrite);   // the disk is full
        break;
    case QuitStop::CloseFails:
        driver().answerAlerts({fmsim::kQuitDiscard});
        fmsim::armFault(session(), fmsim::Fault::Close);
        break;
    }
    EXPECT_FALSE(driver().quit());
    EXPECT_FALSE(driver().ended());
    EXPECT_FALSE(driver().quitStoppedBy().empty());
    EXPECT_EQ(open(doc), r.docOpen);
    EXPECT_EQ(open(b), r.bOpen);
    EXPECT_EQ(open(c), r.cOpen);
    // A document the stopped quit left open must still be changed and never written.
    if (r.docOpen) {
        EXPECT_TRUE(d().modified) << "a document the quit left open keeps its changes";
        EXPECT_FALSE(fmsim::fileExists(session(), "C:\\Docs\\test.fm"));
    }
    EXPECT_EQ(session().scriptErrors.size(), r.how == QuitStop::NoAnswer ? 1u : 0u);
    session().scriptErrors.clear();
    // The session goes on: a second quit, answered, ends it.
    g_answers.clear();
    g_hook = nullptr;
    // Drops any answers the first quit left unused, so the second quit reads only its own two
    // discards.
    session().alertAnswers.clear();
    driver().answerAlerts({fmsim::kQuitDiscard, fmsim::kQuitDiscard});
    EXPECT_TRUE(driver().quit());
    // The second quit may not use both discards, for example when only c.fm remained, so the
    // leftovers are cleared.
    session().alertAnswers.clear();
}

// Each case is named after its name field in the test listing.
INSTANTIATE_TEST_SUITE_P(
    Cancels, QuitStopped,
    ::testing::Values(
        // Saves test.fm, then cancels at c.fm.
        QuitStopCase{"TheUserCancels", QuitStop::UserCancels, false, false, true},
        // Nothing lost when the script forgot the answer.
        QuitStopCase{"NoAnswerIsScripted", QuitStop::NoAnswer, true, true, true},
        // The plug-in keeps b.fm open.
        QuitStopCase{"APreQuitDocumentNoteIsCancelled", QuitStop::PreQuitDocCancelled, false, true, true},
        QuitStopCase{"ThePreQuitSessionNoteIsCancelled", QuitStop::PreQuitSessionCancelled, true, true, true},
        QuitStopCase{"ASaveFails", QuitStop::SaveFails, true, true, true},
        QuitStopCase{"ACloseFails", QuitStop::CloseFails, true, true, true}),
    [](const ::testing::TestParamInfo<QuitStopCase> &info) { return std::string(info.param.name); });

} // namespace
