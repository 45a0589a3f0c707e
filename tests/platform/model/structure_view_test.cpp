// structure_view_test.cpp -- the Structure View window and the function
// codes that act (open it, select all), the focus of document and book
// windows, and master pages found by name.
#include <gtest/gtest.h>

#include <string>

#include "platform/fapi.h"
#include "platform/sim/ui/functions.h"
#include "platform/sim/model/structure_view.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/user/user_actions.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"

namespace {

using hvtest::E;
using hvtest::T;
using hvtest::takeString;

// Fixture for the Structure View tests. Each test starts from one built document: a Chapter named
// root holding two Para elements, named p1 and p2, with the texts "one" and "two". The document is
// brought to the front so that it is the active document.
class StructureViewTest : public hvtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        // The builder is kept because tests look up elements by the names given with as(), for
        // example (*b_)["p2"], and because it holds the document's catalog.
        b_ = std::make_unique<hvtest::DocBuilder>(session());
        b_->def("Para", "Body");
        doc_ = b_->build(E("Chapter", {E("Para", {T("one")}).as("p1"), E("Para", {T("two")}).as("p2")}).as("root"));
        // Putting doc_ in front makes it FP_ActiveDoc. Opening the Structure View depends on that;
        // with no active document the function code does nothing, as
        // WithoutAnActiveDocumentNothingOpens shows.
        F_ApiSetInt(0, doc_, FP_IsInFront, 1);
    }
    // F_ApiFcodes takes a count and an array, so passing the address of one code runs that single
    // function code as a plug-in would.
    IntT runCode(IntT code) { return F_ApiFcodes(1, &code); }
    F_ObjHandleT activeDoc() { return F_ApiGetId(0, 0, FP_ActiveDoc); }
    F_ObjHandleT activeBook() { return F_ApiGetId(0, 0, FP_ActiveBook); }
    // Every open document's title, in session order.
    std::string openTitles()
    {
        std::string out;
        // Walks the session's open-document list from FP_FirstOpenDoc along
        // FP_NextOpenDocInSession until a zero handle. The separator goes only before the second
        // and later labels, so two documents give "A, B".
        for (F_ObjHandleT d = F_ApiGetId(0, 0, FP_FirstOpenDoc); d; d = F_ApiGetId(0, d, FP_NextOpenDocInSession))
            out += (out.empty() ? "" : ", ") + takeString(F_ApiGetString(0, d, FP_Label));
        return out;
    }

    std::unique_ptr<hvtest::DocBuilder> b_;
    F_ObjHandleT doc_ = 0;
};

TEST_F(StructureViewTest, FunctionCodeOpensTheViewAsAnOpenDocumentWindow)
{
    runCode(fmsim::kFcodeOpenStructureView);
    F_ObjHandleT sv = fmsim::structureView(session());
    // ASSERT ends the test here if no view opened, since every later step reads or writes through
    // sv.
    ASSERT_NE(sv, 0u);
    // The view joins the open-document list after the document it shows, labelled "Structure
    // View", while its FP_Name stays empty.
    EXPECT_EQ(openTitles(), "C:\\Docs\\test.fm, Structure View");
    EXPECT_EQ(takeString(F_ApiGetString(0, sv, FP_Name)), "");
    EXPECT_EQ(activeDoc(), doc_) << "the document it shows stays active";
    // A window like a document's: placed and sized through 33 to 36.
    F_ApiSetInt(0, sv, FP_ScreenX, 40);
    F_ApiSetInt(0, sv, FP_ScreenHeight, 333);
    EXPECT_EQ(F_ApiGetInt(0, sv, FP_ScreenX), 40);
    EXPECT_EQ(F_ApiGetInt(0, sv, FP_ScreenHeight), 333);
    // Running the code again while a view is open returns the same handle instead of opening a
    // second window.
    runCode(fmsim::kFcodeOpenStructureView);
    EXPECT_EQ(fmsim::structureView(session()), sv) << "one Structure View at a time";
    // Closed as the library closes it: no question, no quit notifications.
    EXPECT_EQ(F_ApiClose(sv, FF_CLOSE_MODIFIED), FE_Success);
    EXPECT_EQ(fmsim::structureView(session()), 0u);
    EXPECT_EQ(openTitles(), "C:\\Docs\\test.fm");
    EXPECT_TRUE(driver().alerts().empty());
    // FA_errno is cleared first so that the check below sees only the error from reading the
    // closed handle.
    FA_errno = 0;
    takeString(F_ApiGetString(0, sv, FP_Label));
    EXPECT_EQ(FA_errno, FE_BadObjId) << "its handle is stale";
}

TEST_F(StructureViewTest, WithoutAnActiveDocumentNothingOpens)
{
    // A book window has the focus: no document is active.
    clickWindow(hvtest::DocBuilder(session(), "C:\\Docs\\all.book").buildBook({"C:\\Docs\\test.fm"}));
    ASSERT_EQ(activeDoc(), 0u);
    runCode(fmsim::kFcodeOpenStructureView);
    EXPECT_EQ(fmsim::structureView(session()), 0u);
    // The code still shows up in fcodesRun: it is run, but it does nothing when no document is
    // active.
    EXPECT_EQ(session().fcodesRun, (std::vector<int>{fmsim::kFcodeOpenStructureView}));
}

TEST_F(StructureViewTest, SelectAllRunByThePluginSelectsTheFlowsContent)
{
    // A caret at the start of p2 puts the selection inside the flow's content, and Select All then
    // widens it.
    fmsim::selectAsUser(b_->doc(), (*b_)["p2"], fmsim::UserSelection::Start);
    runCode(fmsim::kFcodeSelectAll);
    // The expected range runs from p1 under root to a childId of 0, which marks the end of root's
    // children, so both paragraphs are covered.
    F_ElementRangeT r = F_ApiGetElementRange(0, doc_, FP_ElementSelection);
    EXPECT_EQ(r.beg.parentId, (*b_)["root"]);
    EXPECT_EQ(r.beg.childId, (*b_)["p1"]);
    EXPECT_EQ(r.end.parentId, (*b_)["root"]);
    EXPECT_EQ(r.end.childId, 0u);
}

TEST_F(StructureViewTest, FocusingADocumentLeavesNoBookActive)
{
    // A second document and a book listing test.fm. Neither is put in front when built.
    F_ObjHandleT other = hvtest::DocBuilder(session(), "C:\\Docs\\other.fm").build(E("Chapter"));
    F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\Docs\\all.book").buildBook({"C:\\Docs\\test.fm"});
    // With the book in front it is FP_ActiveBook, and FP_ActiveDoc reads 0.
    F_ApiSetInt(0, book, FP_IsInFront, 1);
    EXPECT_EQ(activeBook(), book);
    EXPECT_EQ(activeDoc(), 0u) << "no document stays active behind the book";
    // Putting a document in front clears the active book and turns the book's own FP_IsInFront
    // back to 0.
    F_ApiSetInt(0, other, FP_IsInFront, 1);
    EXPECT_EQ(activeDoc(), other);
    EXPECT_EQ(activeBook(), 0u);
    EXPECT_EQ(F_ApiGetInt(0, book, FP_IsInFront), 0);
    // The Structure View comes forward without taking the focus.
    runCode(fmsim::kFcodeOpenStructureView);
    // The view is put in front with the same property as a document, yet FP_ActiveDoc stays on
    // other.
    F_ApiSetInt(0, fmsim::structureView(session()), FP_IsInFront, 1);
    EXPECT_EQ(activeDoc(), other);
}

TEST_F(StructureViewTest, MasterPagesAreFoundByName)
{
    // Loaded from XML so that the document has two master pages, Right and then Wide, in file
    // order.
    fmsim::LoadResult r = fmsim::loadDocumentXml(
        session(),
        "<fm-document version='1'><pages><body-page number='1' master='Right'/>"
        "<master-page name='Right'/><master-page name='Wide'/></pages>"
        "<flow name='A' main='yes'/></fm-document>",
        "C:\\Docs\\pages.fm");
    ASSERT_NE(r.doc, 0u) << r.error;
    F_ObjHandleT wide = F_ApiGetNamedObject(r.doc, FO_MasterPage, "Wide");
    ASSERT_NE(wide, 0u);
    EXPECT_EQ(takeString(F_ApiGetString(r.doc, wide, FP_Name)), "Wide");
    // Wide is the page after the first master page, so the master page list follows the file's
    // order.
    EXPECT_EQ(F_ApiGetId(r.doc, F_ApiGetId(0, r.doc, FP_FirstMasterPageInDoc), FP_PageNext), wide);
    FA_errno = 0;
    // The lookup is case-sensitive: "wide" returns 0 and leaves FA_errno non-zero.
    EXPECT_EQ(F_ApiGetNamedObject(r.doc, FO_MasterPage, "wide"), 0u) << "names are exact";
    EXPECT_NE(FA_errno, 0);
}

} // namespace
