// user_actions_test.cpp -- the user's insertions, wraps, functions, mouse
// commands, FrameMaker's dialogs and client calls, seen by a stand-in
// module that records every notification and answers as a test says.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/fapi.h"
#include "platform/fapi_opensave.h"
#include "platform/sim/docfile.h"
#include "platform/sim/open_save.h"
#include "platform/sim/winfs.h"
#include "platform/sim/user_actions.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"

namespace {

// One recorded notification: its code, the document handle it came with, its string argument (kept
// as empty text when null) and its integer argument. For post insert and post wrap that integer is
// the new element's handle; for the function notifications it is the function code.
struct Seen {
    int note;
    F_ObjHandleT doc;
    std::string text;
    int iparm;
};

// The stand-in module: registers every notification it is told to,
// records each one and answers from a table (or runs a hook).
std::vector<Seen> g_seen;
// Per-notification return values. fakeNotify passes the mapped value to F_ApiReturnValue, and a
// notification missing from the map gets no return value set. SetUp clears the map, so each test
// starts with no answers.
std::map<int, int> g_answers;
// An optional callback run on each notification before the answer is applied. It lets a test
// change document state while a notification is being delivered, as the attribute dialog test does
// during the pre insert.
std::function<void(int, F_ObjHandleT, IntT)> g_hook;

// Runs when the driver initializes the client. It turns on only the notifications in this list, so
// a notification left out of it never reaches g_seen.
void fakeInit(IntT)
{
    for (int n : {FA_Note_PreInsertElement, FA_Note_PostInsertElement, FA_Note_PreWrapElement,
                  FA_Note_PostWrapElement, FA_Note_PreFunction, FA_Note_PostFunction,
                  FA_Note_PostMouseCommand, FA_Note_Dialog_Create, FA_Note_ClientCall,
                  FA_Note_PostOpenDoc, FA_Note_PostOpenXML, FA_Note_PreSaveDoc, FA_Note_PreSaveXML})
        F_ApiNotification(n, True);
}
void fakeCommand(IntT) {}
void fakeDialogEvent(IntT, IntT, IntT) {}
// Records first, then runs the hook, then sets any answer. A hook therefore sees its own
// notification already in g_seen, and a null string is stored as empty so comparisons never touch
// a null pointer.
void fakeNotify(IntT note, F_ObjHandleT doc, StringT s, IntT i)
{
    g_seen.push_back({note, doc, s ? s : "", i});
    if (g_hook)
        g_hook(note, doc, i);
    auto it = g_answers.find(note);
    if (it != g_answers.end())
        F_ApiReturnValue(it->second);
}
// Passed to driver().attach. It fills every callback slot and reports the client API version.
IntT fakeConnect(F_ClientCallbacksT *cb)
{
    cb->initialize = fakeInit;
    cb->command = fakeCommand;
    cb->dialogEvent = fakeDialogEvent;
    cb->notify = fakeNotify;
    return F_CLIENT_API_VERSION;
}

// SetUp attaches and initializes the module before the document is built. It then stores the built
// document as the session's active document, which is the handle the function and mouse
// notifications report.
class UserActionsTest : public hvtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        g_seen.clear();
        g_answers.clear();
        g_hook = nullptr;
        driver().attach(fakeConnect);
        driver().initialize();
        builder = std::make_unique<hvtest::DocBuilder>(session());
        hvtest::DocBuilder &b = *builder;
        // Para gets paragraph format Body and an Author attribute, while Note has no attributes.
        // The attribute dialog test depends on this difference.
        b.def("Para", "Body").attr("Para", "Author").def("Note");
        // A Chapter root with two Para children holding "One" and "Two", registered as p1 and p2
        // for el().
        doc = b.build(hvtest::E("Chapter", {hvtest::E("Para", {hvtest::T("One")}).as("p1"),
                                            hvtest::E("Para", {hvtest::T("Two")}).as("p2")}));
        session().sessionObject().store(FP_SessionActiveDoc, int64_t{doc});
    }
    fmsim::Document &d() { return builder->doc(); }
    F_ObjHandleT el(const std::string &name) const { return (*builder)[name]; }
    std::string tree() { return fmsim::dumpElementTree(session(), doc); }
    // Only the notification codes, in arrival order, so a test can compare a whole sequence at
    // once.
    std::vector<int> notes() const
    {
        std::vector<int> out;
        for (const Seen &s : g_seen)
            out.push_back(s.note);
        return out;
    }

    std::unique_ptr<hvtest::DocBuilder> builder;
    F_ObjHandleT doc = 0;
};

TEST_F(UserActionsTest, InsertDeliversPreAndPostWithTagAndTheNewElement)
{
    // The insertion point is placed before p2, so the new Note lands between p1 and p2 and its
    // next sibling must be p2.
    fmsim::selectAsUser(d(), el("p2"), fmsim::UserSelection::Before);
    fmsim::UserEdit edit = fmsim::insertAsUser(session(), d(), "Note");
    ASSERT_NE(edit.element, 0u);
    // Exactly two notifications: nothing else this module registered fires during a plain insert.
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0].note, FA_Note_PreInsertElement);
    EXPECT_EQ(g_seen[0].doc, doc);
    EXPECT_EQ(g_seen[0].text, "Note");
    EXPECT_EQ(g_seen[1].note, FA_Note_PostInsertElement);
    EXPECT_EQ(g_seen[1].text, "Note");
    EXPECT_EQ(F_ObjHandleT(g_seen[1].iparm), edit.element);
    EXPECT_EQ(F_ApiGetId(doc, edit.element, FP_ElemNextSibling), el("p2"));
    // The insertion point stands inside the new element.
    EXPECT_EQ(d().selection.beg.parentId, edit.element);
}

TEST_F(UserActionsTest, PreNotificationAnsweredWithCancelStopsTheEdit)
{
    // Both edit kinds are cancelled from their pre notification, so neither should create an
    // element or send a post notification.
    g_answers[FA_Note_PreInsertElement] = FR_CancelOperation;
    g_answers[FA_Note_PreWrapElement] = FR_CancelOperation;
    // The tree is captured before the edits to show that the cancelled edits left the document
    // unchanged.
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
    // FA_errno is captured beforehand, to show that a successful wrap does not change it.
    IntT errnoBefore = FA_errno;
    fmsim::UserEdit edit = fmsim::wrapAsUser(session(), d(), "Note");
    ASSERT_NE(edit.element, 0u);
    EXPECT_EQ(notes(), (std::vector<int>{FA_Note_PreWrapElement, FA_Note_PostWrapElement}));
    EXPECT_EQ(F_ObjHandleT(g_seen[1].iparm), edit.element);
    // The selected p1 becomes the first child of the new wrapper element.
    EXPECT_EQ(F_ApiGetId(doc, edit.element, FP_ElemFirstChild), el("p1"));
    EXPECT_EQ(FA_errno, errnoBefore);
}

TEST_F(UserActionsTest, FrameMakersOwnAttributeDialogFollowsTheSettingAfterThePreNotification)
{
    // Property 1491 on: FrameMaker shows its dialog for a new element with
    // attributes; a plug-in that clears it in the pre notification stops it.
    struct {
        // Each row says whether the hook clears new-element attribute editing during the pre
        // insert notification, and how many own-dialog records must follow. For example, {true, 0}
        // means that clearing the setting leaves no record.
        bool clearInPre;
        size_t dialogs;
    } rows[] = {{false, 1}, {true, 0}};
    for (const auto &row : rows) {
        fmsim::userActions(session()).ownAttrDialogs.clear();
        // The setting is set again on every pass because the previous row's hook may have cleared
        // it.
        F_ApiSetInt(0, doc, FP_DocNewElemAttrEditing, 1);
        g_hook = [&](int note, F_ObjHandleT nd, IntT) {
            if (note == FA_Note_PreInsertElement && row.clearInPre)
                F_ApiSetInt(0, nd, FP_DocNewElemAttrEditing, 0);
        };
        fmsim::selectAsUser(d(), el("p2"), fmsim::UserSelection::After);
        // Para is inserted because it has an attribute; only an element with attributes can bring
        // up the dialog.
        fmsim::insertAsUser(session(), d(), "Para");
        EXPECT_EQ(fmsim::userActions(session()).ownAttrDialogs.size(), row.dialogs) << row.clearInPre;
    }
    // An element without attributes never gets the dialog.
    fmsim::userActions(session()).ownAttrDialogs.clear();
    // Without a hook nothing clears the setting, so an empty record list below comes from Note
    // having no attributes.
    g_hook = nullptr;
    F_ApiSetInt(0, doc, FP_DocNewElemAttrEditing, 1);
    fmsim::selectAsUser(d(), el("p2"), fmsim::UserSelection::After);
    fmsim::insertAsUser(session(), d(), "Note");
    EXPECT_TRUE(fmsim::userActions(session()).ownAttrDialogs.empty());
}

TEST_F(UserActionsTest, FunctionsRunUnlessThePreFunctionCancelsThem)
{
    // A function that is not cancelled returns true and produces a pre and a post notification.
    EXPECT_TRUE(fmsim::runFunctionAsUser(session(), fmsim::kFcodeScreenRefresh));
    g_answers[FA_Note_PreFunction] = FR_CancelOperation;
    // A cancelled function returns false, and no post notification follows it in the sequence
    // below.
    EXPECT_FALSE(fmsim::runFunctionAsUser(session(), fmsim::kFcodeAttrEditing));
    EXPECT_EQ(notes(), (std::vector<int>{FA_Note_PreFunction, FA_Note_PostFunction, FA_Note_PreFunction}));
    EXPECT_EQ(g_seen[0].iparm, fmsim::kFcodeScreenRefresh);
    EXPECT_EQ(g_seen[0].doc, doc);
    EXPECT_EQ(g_seen[2].iparm, fmsim::kFcodeAttrEditing);
    auto &ua = fmsim::userActions(session());
    EXPECT_EQ(ua.functionsRun, (std::vector<int>{fmsim::kFcodeScreenRefresh}));
    EXPECT_EQ(ua.functionsCancelled, (std::vector<int>{fmsim::kFcodeAttrEditing}));
    // Attribute editing was cancelled, so its dialog must not appear.
    EXPECT_TRUE(ua.ownAttrDialogs.empty());
}

TEST_F(UserActionsTest, AttributeEditingThatRunsShowsFrameMakersDialogForTheSelectedElement)
{
    // With p1 selected as an element, running attribute editing must record the dialog for p1.
    fmsim::selectAsUser(d(), el("p1"), fmsim::UserSelection::Element);
    EXPECT_TRUE(fmsim::runFunctionAsUser(session(), fmsim::kFcodeAttrEditing));
    EXPECT_EQ(fmsim::userActions(session()).ownAttrDialogs, (std::vector<fmsim::Handle>{el("p1")}));
}

TEST_F(UserActionsTest, ClientCallsDialogsAndMouseCommandsReachTheModule)
{
    // The answer 103 to the client call comes back as the call's result.
    g_answers[FA_Note_ClientCall] = 103;
    EXPECT_EQ(fmsim::clientCallToPlugin(session(), "SetParm---x"), std::optional<int>(103));
    g_answers.clear();
    // With no answer set, the result is empty rather than zero.
    EXPECT_EQ(fmsim::clientCallToPlugin(session(), "Nothing"), std::nullopt);
    fmsim::frameMakerDialogCreated(session(), "AttrEditor");
    fmsim::mouseCommandAsUser(session());
    // Four records: the two client calls, the dialog creation and the mouse command; index 1 is
    // the second client call.
    ASSERT_EQ(g_seen.size(), 4u);
    EXPECT_EQ(g_seen[0].text, "SetParm---x");
    EXPECT_EQ(g_seen[2].note, FA_Note_Dialog_Create);
    EXPECT_EQ(g_seen[2].text, "AttrEditor");
    EXPECT_EQ(g_seen[3].note, FA_Note_PostMouseCommand);
    EXPECT_EQ(g_seen[3].doc, doc);
}

TEST_F(UserActionsTest, OpeningAndSavingNotifyWithTheDocumentAndPath)
{
    // The folder must exist before anything can be saved into it.
    fmsim::makeFolders(session(), "C:\\Out");
    EXPECT_EQ(fmsim::saveFile(session(), doc, "C:\\Out\\a.xml", FV_SaveXml, ""), FE_Success);
    EXPECT_EQ(fmsim::saveFile(session(), doc, "C:\\Out\\a.fm", FV_SaveFmBinary, ""), FE_Success);
    int status = 0;
    F_ObjHandleT xml = fmsim::openFile(session(), "C:\\Out\\a.xml", true, false, status);
    ASSERT_NE(xml, 0u);
    // Each save sends only the pre notification of its own format. Opening the XML file sends
    // PostOpenDoc and then PostOpenXML, and the latter carries the new handle and the path.
    EXPECT_EQ(notes(), (std::vector<int>{FA_Note_PreSaveXML, FA_Note_PreSaveDoc, FA_Note_PostOpenDoc,
                                         FA_Note_PostOpenXML}));
    EXPECT_EQ(g_seen[0].doc, doc);
    EXPECT_EQ(g_seen[1].text, "C:\\Out\\a.fm");
    EXPECT_EQ(g_seen[3].doc, xml);
    EXPECT_EQ(g_seen[3].text, "C:\\Out\\a.xml");
}

TEST_F(UserActionsTest, OpenedAndSavedFilesCarryTheirCanonicalPath)
{
    fmsim::makeFolders(session(), "C:\\Users\\Writer\\Docs");
    // The path uses lower case, forward slashes, "." and "x/..". The stored name takes the on-disk
    // case of the existing folders but keeps "Guide.fm" as written.
    EXPECT_EQ(fmsim::saveFile(session(), doc, "c:/users/writer/./x/../docs/Guide.fm", FV_SaveFmBinary, ""),
              FE_Success);
    auto path = [](F_ObjHandleT d) {
        StringT s = F_ApiGetString(0, d, FP_ObjName);
        std::string out = s ? s : "";
        F_ApiDeallocateString(&s);
        return out;
    };
    // Folders as they are on the disk; a new name as it was given.
    EXPECT_EQ(path(doc), "C:\\Users\\Writer\\Docs\\Guide.fm");
    // The document is closed so that the next open reads the file again instead of finding it
    // still open.
    F_ApiClose(doc, FF_CLOSE_MODIFIED);
    // The earlier save notifications are dropped so that only the open's notifications are
    // checked.
    g_seen.clear();
    int status = 0;
    F_ObjHandleT again = fmsim::openFile(session(), "c:\\USERS\\writer\\docs\\guide.FM", true, false, status);
    ASSERT_NE(again, 0u);
    EXPECT_EQ(path(again), "C:\\Users\\Writer\\Docs\\Guide.fm");
    // Opening by a differently cased path still reports the canonical spelling in PostOpenDoc.
    ASSERT_EQ(notes(), (std::vector<int>{FA_Note_PostOpenDoc}));
    EXPECT_EQ(g_seen[0].text, "C:\\Users\\Writer\\Docs\\Guide.fm");
    // The same file under another spelling is the document already open.
    EXPECT_EQ(fmsim::openFile(session(), "C:/Users/Writer/Docs/GUIDE.fm", true, false, status), again);
}

TEST_F(UserActionsTest, OpeningABookNotifiesAsOpeningADocumentDoes)
{
    fmsim::makeFolders(session(), "C:\\Out");
    // A book whose single component is a.fm in the same folder.
    F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\Out\\guide.book").buildBook({"C:\\Out\\a.fm"});
    // An empty path saves the book to the path it was built with.
    ASSERT_EQ(fmsim::saveFile(session(), book, "", FV_SaveFmBinary, ""), FE_Success);
    F_ApiClose(book, FF_CLOSE_MODIFIED);
    g_seen.clear();
    int status = 0;
    F_ObjHandleT opened = fmsim::openFile(session(), "C:\\Out\\guide.book", true, false, status);
    ASSERT_EQ(opened >> 24, 2u);
    // Opening a book produces a single PostOpenDoc carrying the book's handle, with no
    // book-specific notification.
    ASSERT_EQ(notes(), (std::vector<int>{FA_Note_PostOpenDoc}));
    EXPECT_EQ(g_seen[0].doc, opened);
}

TEST_F(UserActionsTest, UndefinedTagsAndMissingInsertionPointsAreScriptErrors)
{
    fmsim::selectAsUser(d(), el("p1"), fmsim::UserSelection::End);
    // Nonesuch is not a defined tag, so this insert must fail before any notification is sent.
    fmsim::insertAsUser(session(), d(), "Nonesuch");
    // An empty range removes the insertion point, so the Note insert below fails too.
    d().selection = F_ElementRangeT{};
    fmsim::insertAsUser(session(), d(), "Note");
    EXPECT_TRUE(g_seen.empty());
    // Each failure is recorded as one script error, and the list is cleared once it has been
    // counted.
    EXPECT_EQ(session().scriptErrors.size(), 2u);
    session().scriptErrors.clear();
}

} // namespace
