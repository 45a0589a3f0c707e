// element_walk_test.cpp -- the element tree walk, positions, counts,
// tags, deletion by kind, subtree filters and pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/documents/element_walk.h"
#include "Common/text/library_errors.h"
#include "Common/text/library_state.h"
#include "Common/text/lists.h"
#include "Common/text/strings.h"
#include "platform/fapi.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"

using hvtest::E;
using hvtest::T;

namespace {

class ElementWalkTest : public hvtest::SimTest {
protected:
    void SetUp() override
    {
        hvtest::SimTest::SetUp();
        hv_ElemWalkState.stepCode = 0;
        hv_ElemWalkState.on = 0;
        hv_LastError = 0;
    }
    void TearDown() override
    {
        EXPECT_EQ(hv_ElemWalkStateStack.len, 0u) << "a walker left its state pushed";
        hvtest::SimTest::TearDown();
    }

    // Top( A( "x", B ), C ) with a table in D.
    F_ObjHandleT buildSample(hvtest::DocBuilder &b)
    {
        b.def("P", "Body");
        b.def("Tbl", "", FV_FO_TBL).def("Body", "", FV_FO_TBL_BODY).def("Row", "", FV_FO_TBL_ROW)
            .def("Cell", "", FV_FO_TBL_CELL);
        return b.build(E("Top", {E("A", {T("x").as("x"), E("B").as("B")}).as("A"), E("C").as("C"),
                                 E("D", {E("Tbl", {E("Body", {E("Row", {E("Cell", {T("c1")}).as("cell"), E("Cell")})
                                                                  .as("row1"),
                                                              E("Row", {E("Cell"), E("Cell")}).as("row2")})
                                                       .as("body")})
                                             .as("tbl")})
                                     .as("D")})
                           .as("Top"));
    }

    std::string tag(F_ObjHandleT doc, F_ObjHandleT e)
    {
        StringT t = hv_ElemGetTag(doc, e, 0);
        std::string s = t[0] ? t : "#";
        hv_StrFree(&t);
        return s;
    }
};

TEST_F(ElementWalkTest, StepsGoDownAcrossAndUpWithTheirCodes)
{
    hvtest::DocBuilder b(session());
    F_ObjHandleT doc = buildSample(b);
    hv_ElemWalkState.stepCode = hv_WALK_DOWN;
    hv_ElemWalkState.on = 1;
    std::string seen;
    F_ObjHandleT top = b["Top"];
    for (F_ObjHandleT e = b["A"]; e && e != b["D"]; e = hv_ElemWalkNext(doc, e))
        seen += tag(doc, e) + std::to_string(hv_ElemWalkState.stepCode) + " ";
    EXPECT_EQ(seen, "A1 #1 B2 A3 C2 ");
    // From the last element of a subtree the step returns to its top.
    hv_ElemWalkState.stepCode = hv_WALK_DOWN;
    EXPECT_EQ(hv_ElemWalkNext(doc, b["B"]), b["A"]);
    EXPECT_EQ(hv_ElemWalkState.stepCode, hv_WALK_UP);
    EXPECT_EQ(hv_ElemWalkNext(doc, b["A"]), b["C"]);
    (void)top;
}

TEST_F(ElementWalkTest, TaggedStepPassesOverTextAndOffWalkStandsStill)
{
    hvtest::DocBuilder b(session());
    F_ObjHandleT doc = buildSample(b);
    EXPECT_EQ(hv_ElemWalkNext(doc, b["A"]), b["A"]) << "the walk starts switched off";
    EXPECT_EQ(hv_ElemWalkNextTagged(doc, b["A"]), b["A"]);
    hv_ElemWalkState.on = 1;
    hv_ElemWalkState.stepCode = hv_WALK_DOWN;
    EXPECT_EQ(hv_ElemWalkNextTagged(doc, b["A"]), b["B"]);
    EXPECT_EQ(hv_ElemWalkNext(0, b["A"]), 0u);
    EXPECT_EQ(hv_ElemWalkNext(doc, 0), 0u);
}

TEST_F(ElementWalkTest, PushAndPopRestoreTheStepCodeOnly)
{
    hv_ElemWalkState.stepCode = 2;
    hv_ElemWalkPushState();
    hv_ElemWalkState.stepCode = 3;
    hv_ElemWalkState.on = 1;
    hv_ElemWalkPushState();
    hv_ElemWalkState.stepCode = 1;
    hv_ElemWalkPopState();
    EXPECT_EQ(hv_ElemWalkState.stepCode, 3);
    hv_ElemWalkPopState();
    EXPECT_EQ(hv_ElemWalkState.stepCode, 2);
    EXPECT_EQ(hv_ElemWalkState.on, 1);
    hv_ElemWalkPopState();    // empty: nothing
    EXPECT_EQ(hv_ElemWalkState.stepCode, 2);
}

TEST_F(ElementWalkTest, AStaleElementEndsTheWalk)
{
    hvtest::DocBuilder b(session());
    F_ObjHandleT doc = buildSample(b);
    F_ObjHandleT gone = b["B"];
    F_ApiDelete(doc, gone);
    hv_ElemWalkState.on = 1;
    hv_ElemWalkState.stepCode = hv_WALK_DOWN;
    EXPECT_EQ(hv_ElemWalkNext(doc, gone), 0u);
    EXPECT_EQ(hv_ElemGetDepth(doc, 0, gone), 0);
}

TEST_F(ElementWalkTest, PositionsAndCounts)
{
    hvtest::DocBuilder b(session());
    F_ObjHandleT doc = buildSample(b);
    EXPECT_EQ(hv_DocGetRootElem(doc, "Main", 0), b["Top"]);
    EXPECT_EQ(hv_DocGetRootElem(doc, "", 0), b["Top"]);
    EXPECT_EQ(hv_ElemGetTopAncestor(doc, b["B"]), b["Top"]);
    EXPECT_EQ(hv_ElemGetDepth(doc, 0, b["B"]), 2);
    EXPECT_EQ(hv_ElemGetDepth(doc, b["Top"], b["Top"]), 0);
    EXPECT_EQ(hv_ElemGetDepth(doc, b["C"], b["B"]), 3) << "an ancestor off the path counts past the root";
    EXPECT_EQ(hv_ElemGetDepth(doc, 0, 0), -1);
    EXPECT_EQ(hv_ElemGetNthChild(doc, b["Top"], 2, 0), b["C"]);
    EXPECT_EQ(hv_ElemGetNthChild(doc, b["B"], 1, 1), b["x"]);
    EXPECT_EQ(hv_ElemGetNthChild(doc, b["Top"], 0, 0), 0u);
    EXPECT_EQ(hv_ElemGetNthChild(doc, b["Top"], 9, 0), 0u);
    EXPECT_EQ(hv_ElemGetSiblingIndex(doc, b["C"], 1), 2);
    EXPECT_EQ(hv_ElemGetSiblingIndex(doc, b["C"], 0), 3);
    EXPECT_EQ(hv_ElemCountChildren(doc, b["A"], "", 0), 1) << "untagged text not counted";
    EXPECT_EQ(hv_ElemCountChildren(doc, b["A"], "", 1), 2);
    EXPECT_EQ(hv_ElemCountChildren(doc, b["A"], "B", 0), 1);
    EXPECT_EQ(hv_ElemCountSiblings(doc, b["Top"], "", 0), 1);
    EXPECT_EQ(hv_ElemCountDescendants(doc, b["A"], "", 0, 0), 1);
    EXPECT_EQ(hv_ElemCountDescendants(doc, b["A"], "", 1, 1), 3);
    EXPECT_EQ(hv_ElemCountDescendants(doc, b["Top"], "Cell", 0, 0), 4);
    EXPECT_EQ(hv_ElemCountDescendants(0, b["Top"], "", 0, 0), -1);
    struct {
        F_ObjHandleT doc, elem;
        IntT code;
    } errors[] = {{0, b["A"], hv_ERR_NO_DOC}, {doc, 0, hv_ERR_NO_ELEMENT}};
    for (const auto &row : errors) {
        hv_LastError = 0;
        EXPECT_EQ(hv_ElemGetNthChild(row.doc, row.elem, 1, 0), 0u);
        EXPECT_EQ(hv_LastError, row.code);
        hv_LastError = 0;
        EXPECT_EQ(hv_ElemGetSiblingIndex(row.doc, row.elem, 1), 0);
        EXPECT_EQ(hv_LastError, row.code);
    }
}

TEST_F(ElementWalkTest, FindingByTagAndAncestors)
{
    hvtest::DocBuilder b(session());
    F_ObjHandleT doc = buildSample(b);
    EXPECT_EQ(hv_ElemFindChildByTag(doc, b["Top"], "C", 0), b["C"]);
    EXPECT_EQ(hv_ElemFindNextSiblingByTag(doc, b["A"], "D", 0), b["D"]);
    EXPECT_EQ(hv_ElemFindAncestorByTag(doc, b["B"], "A", 0), b["A"]);
    EXPECT_EQ(hv_ElemFindAncestorByTag(doc, b["B"], "B", 1), b["B"]);
    EXPECT_EQ(hv_ElemFindAncestorByTag(doc, b["B"], "B", 0), 0u);
    EXPECT_EQ(hv_ElemFindAncestor(doc, b["B"], "", b["Top"]), b["Top"]);
    EXPECT_EQ(hv_ElemFindAncestor(doc, b["B"], "", b["C"]), 0u);
    EXPECT_EQ(hv_ElemFindAncestor(doc, b["B"], "Top", 0), b["Top"]);
    EXPECT_EQ(hv_ObjGetFlow(doc, b["B"]), F_ApiGetId(0, doc, FP_DocMainFlow));
}

TEST_F(ElementWalkTest, TagsWithLabelsAndTheirErrors)
{
    hvtest::DocBuilder b(session());
    F_ObjHandleT doc = buildSample(b);
    F_ApiSetString(doc, b["C"], FP_ElemLabel, "note");
    StringT t = hv_ElemGetTag(doc, b["C"], 1);
    EXPECT_STREQ(t, "C(note)");
    hv_StrFree(&t);
    t = hv_ElemGetTag(doc, b["x"], 1);
    EXPECT_STREQ(t, "");
    hv_StrFree(&t);
    t = hv_ElemGetTag(0, b["C"], 0);
    EXPECT_STREQ(t, "");
    EXPECT_EQ(hv_LastError, hv_ERR_NO_DOC);
    hv_StrFree(&t);
}

// The untagged test without the tag's copy answers as an empty tag does,
// for text, for definitions renamed to nothing or to the error text, and
// without a document or element.
TEST_F(ElementWalkTest, UntaggedTestAnswersAsAnEmptyTag)
{
    hvtest::DocBuilder b(session());
    b.def("Gone").def("Odd");
    F_ObjHandleT doc = b.build(E("Top", {T("x").as("x"), E("Gone").as("gone"), E("Odd").as("odd"), E("C").as("C")}));
    F_ApiSetString(doc, F_ApiGetId(doc, b["gone"], FP_ElemDef), FP_ObjName, "");
    F_ApiSetString(doc, F_ApiGetId(doc, b["odd"], FP_ElemDef), FP_ObjName, hv_ERROR_STRING);
    const struct {
        F_ObjHandleT doc, elem;
        IntT untagged;
    } cases[] = {
        {doc, b["x"], 1}, {doc, b["gone"], 1}, {doc, b["odd"], 1}, {doc, b["C"], 0}, {0, b["C"], 1}, {doc, 0, 1},
    };
    for (const auto &c : cases) {
        hv_LastError = 0;
        IntT got = hv_ElemIsUntagged(c.doc, c.elem);
        IntT error = hv_LastError;
        hv_LastError = 0;
        StringT t = hv_ElemGetTag(c.doc, c.elem, 0);
        EXPECT_EQ(got, hv_StrIsEmpty(t)) << c.elem;
        EXPECT_EQ(got, c.untagged) << c.elem;
        EXPECT_EQ(error, hv_LastError) << c.elem;
        hv_StrFree(&t);
    }
}

TEST_F(ElementWalkTest, DeletionByElementKind)
{
    struct {
        const char *name;
        IntT result;
        IntT code;
        bool tableGone;
    } rows[] = {
        {"cell", 0, hv_ERR_CANNOT_DELETE_CELL, false},
        {"row1", 1, 0, false},
        {"body", 1, 0, true},
        {"C", 1, 0, false},
        {"x", 1, 0, false},
    };
    for (const auto &row : rows) {
        startSession();
        hvtest::DocBuilder b(session());
        F_ObjHandleT doc = buildSample(b);
        F_ObjHandleT target = b[row.name];
        EXPECT_EQ(hv_DeleteElement(doc, target), row.result) << row.name;
        EXPECT_EQ(hv_LastError, row.code) << row.name;
        bool gone = F_ApiGetObjectType(doc, target) == 0;
        EXPECT_EQ(gone, row.result == 1) << row.name;
        EXPECT_EQ(F_ApiGetObjectType(doc, b["tbl"]) == 0, row.tableGone) << row.name;
    }
    startSession();
    hvtest::DocBuilder b(session());
    F_ObjHandleT doc = b.def("Tbl", "", FV_FO_TBL).def("Body", "", FV_FO_TBL_BODY).def("Row", "", FV_FO_TBL_ROW)
                           .build(E("Top", {E("Tbl", {E("Body", {E("Row").as("only")})}).as("tbl")}));
    EXPECT_EQ(hv_DeleteElement(doc, b["only"]), 1);
    EXPECT_EQ(F_ApiGetObjectType(doc, b["tbl"]), 0) << "the only row takes its table with it";
    EXPECT_EQ(hv_DeleteElement(0, b["only"]), 0);
    EXPECT_EQ(hv_LastError, hv_ERR_NO_DOC);
}

TEST_F(ElementWalkTest, ReapplyingDefinitionsStaysInTheSubtree)
{
    hvtest::DocBuilder b(session());
    // The element after the subtree is untagged text: a walk that only
    // looks at tagged elements would run past it into E2.
    F_ObjHandleT doc = b.build(E("Top", {E("S", {E("S1")}).as("S"), T("between"), E("E2").as("E2")}));
    auto &applied = session().area<fmsim::DocState>().defsApplied;
    hv_ElemReapplyDefs(doc, b["S"], 1);
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied[0], b["S"]);
    applied.clear();
    hv_ElemReapplyDefs(doc, b["S"], 0);
    EXPECT_EQ(applied.size(), 1u);
}

TEST_F(ElementWalkTest, SubtreeFiltersKeepDocumentOrder)
{
    hvtest::DocBuilder b(session());
    F_ObjHandleT doc = buildSample(b);
    struct {
        std::vector<const char *> in;
        std::vector<const char *> keep;
        std::vector<const char *> order;
    } rows[] = {
        {{"C", "A", "Top", "B"}, {"Top", "A", "B", "C"}, {"Top", "A", "B", "C"}},
        {{"B", "Top"}, {"Top"}, {"Top", "B"}},
        {{"B", "A", "B"}, {}, {"A", "B"}},
    };
    for (const auto &row : rows) {
        for (int keep = 1; keep >= 0; --keep) {
            F_IntsT list = {0, NULL};
            hv_IntsInit(&list, 0, 0);
            for (const char *n : row.in)
                hv_IntsPush(&list, (IntT)b[n]);
            if (keep)
                hv_ElemsKeepInSubtree(doc, 0, 0, &list);
            else
                hv_ElemsOrderInSubtree(doc, 0, 0, &list);
            const auto &want = keep ? row.keep : row.order;
            ASSERT_EQ(list.len, want.size());
            for (size_t i = 0; i < want.size(); ++i)
                EXPECT_EQ((F_ObjHandleT)list.val[i], b[want[i]]);
            hv_IntsFree(&list);
        }
    }
}

TEST_F(ElementWalkTest, PagesOfElementsAndOfNoPage)
{
    hvtest::DocBuilder b(session());
    b.def("P", "Body").frames({{1, 1}, {2, 0}});
    F_ObjHandleT doc = b.build(E("Top", {E("P", {T("one")}).as("p1"), E("P", {T("two")}).as("p2"),
                                        E("P", {T("three")})}).as("Top"));
    F_IntsT nums = hv_ElemGetPageNums(doc, b["Top"]);
    ASSERT_EQ(nums.len, 2u);
    EXPECT_EQ(nums.val[0], 1);
    EXPECT_EQ(nums.val[1], 2);
    hv_IntsFree(&nums);
    F_StringsT strs = hv_ElemGetPageNumStrings(doc, b["p2"]);
    ASSERT_EQ(strs.len, 1u);
    EXPECT_STREQ(strs.val[0], "2");
    F_ApiDeallocateStrings(&strs);

    startSession();
    hvtest::DocBuilder c(session());
    c.def("P", "Body").frames({{0, 0}});
    doc = c.build(E("Top", {E("P", {T("nowhere")}).as("p")}));
    nums = hv_ElemGetPageNums(doc, c["p"]);
    ASSERT_EQ(nums.len, 1u);
    EXPECT_EQ(nums.val[0], 0) << "an element on no page is on page 0, not 1";
    hv_IntsFree(&nums);
    strs = hv_ElemGetPageNumStrings(doc, c["p"]);
    ASSERT_EQ(strs.len, 1u);
    EXPECT_STREQ(strs.val[0], "");
    F_ApiDeallocateStrings(&strs);
}

TEST_F(ElementWalkTest, TablePagesVisitEachRowsFirstCell)
{
    hvtest::DocBuilder b(session());
    F_ObjHandleT doc = buildSample(b);
    F_IntsT pages = hv_ElemGetPages(doc, b["tbl"]);
    ASSERT_EQ(pages.len, 1u);
    EXPECT_EQ((F_ObjHandleT)pages.val[0], F_ApiGetId(0, doc, FP_DocFirstBodyPage));
    hv_IntsFree(&pages);
}

TEST_F(ElementWalkTest, ParentInBookIsTheComponentsBookElement)
{
    hvtest::DocBuilder b(session(), "C:\\Book\\ch1.fm");
    F_ObjHandleT doc = buildSample(b);
    hvtest::DocBuilder bb(session(), "C:\\Book\\all.book");
    F_ObjHandleT book = bb.buildBook({"C:\\Book\\intro.fm", "C:\\BOOK\\CH1.FM"});
    F_ObjHandleT got = 0;
    F_ObjHandleT elem = hv_ElemGetParentInBook(doc, b["Top"], &got);
    EXPECT_EQ(got, book);
    F_ObjHandleT comp = F_ApiGetId(book, elem, FP_ElemBookComponent);
    StringT path = F_ApiGetString(book, comp, FP_ObjName);
    EXPECT_STREQ(path, "C:\\BOOK\\CH1.FM");
    F_ApiDeallocateString(&path);
    EXPECT_EQ(hv_ElemGetParentInBook(doc, b["A"], &got), b["Top"]);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(hv_DocGetBookComponentElem(doc, "", &got), elem);
    EXPECT_EQ(got, book);
}

TEST_F(ElementWalkTest, DefinitionsAndCatalog)
{
    hvtest::DocBuilder b(session());
    F_ObjHandleT doc = buildSample(b);
    EXPECT_EQ(hv_ElemDefIsOfType(doc, "Tbl", FV_FO_TBL), 1);
    EXPECT_EQ(hv_ElemDefIsOfType(doc, "P", FV_FO_TBL), 0);
    EXPECT_EQ(hv_ElemDefInCatalog(doc, "Row", 0, 0), 1);
    EXPECT_EQ(hv_ElemDefInCatalog(doc, "Nothing", 0, 0), 0);
    F_StringsT names = {0, NULL};
    hv_DocGetElemDefNamesOfType(doc, FV_FO_TBL_CELL, &names);
    ASSERT_EQ(names.len, 1u);
    EXPECT_STREQ(names.val[0], "Cell");
    F_ApiDeallocateStrings(&names);
}

TEST_F(ElementWalkTest, EmptinessAndOneParagraph)
{
    hvtest::DocBuilder b(session());
    F_ObjHandleT doc = buildSample(b);
    EXPECT_EQ(hv_ElemIsEmpty(doc, b["C"]), 1);
    EXPECT_EQ(hv_ElemIsEmpty(doc, b["A"]), 0);
    EXPECT_EQ(hv_ElemIsEmpty(doc, b["x"]), 0);
    EXPECT_EQ(hv_ElemExists(doc, b["x"]), 1);
    EXPECT_EQ(hv_ElemFitsOneParagraph(doc, b["A"]), 1);
}

TEST_F(ElementWalkTest, RandomLettersAreEightCapitalsBelowZ)
{
    for (int i = 0; i < 50; ++i) {
        StringT s = hv_RandomLetters();
        ASSERT_EQ(std::string(s).size(), 8u);
        for (const char *p = s; *p; ++p)
            EXPECT_TRUE(*p >= 'A' && *p <= 'Y') << s;
        hv_StrFree(&s);
    }
}

} // namespace
