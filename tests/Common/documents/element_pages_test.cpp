// element_pages_test.cpp -- the pages an element lies on, their numbers
// and printed numbers, a place on no page, and a table's pages.
#include <gtest/gtest.h>

#include "Common/documents/element_pages.h"
#include "Common/text/lists.h"
#include "platform/fapi.h"
#include "tests/Common/documents/element_walk_fixture.h"
#include "tests/support/doc_builder.h"

using hvtest::E;
using hvtest::ElementWalkTest;
using hvtest::T;

namespace {

TEST_F(ElementWalkTest, PagesOfElementsAndOfNoPage)
{
    hvtest::DocBuilder b(session());
    b.def("P", "Body").frames({{1, 1}, {2, 0}});
    F_ObjHandleT doc = b.build(E("Top", {E("P", {T("one")}).as("p1"), E("P", {T("two")}).as("p2"),
                                        E("P", {T("three")})}).as("Top"));
    // Top holds paragraphs on two pages, so the list has two entries, 1 then 2, in ascending
    // order.
    F_IntsT nums = hv_ElemGetPageNums(doc, b["Top"]);
    ASSERT_EQ(nums.len, 2u);
    EXPECT_EQ(nums.val[0], 1);
    EXPECT_EQ(nums.val[1], 2);
    // The caller owns both returned lists: numbers are released with hv_IntsFree and strings with
    // F_ApiDeallocateStrings.
    hv_IntsFree(&nums);
    F_StringsT strs = hv_ElemGetPageNumStrings(doc, b["p2"]);
    ASSERT_EQ(strs.len, 1u);
    EXPECT_STREQ(strs.val[0], "2");
    F_ApiDeallocateStrings(&strs);

    // A fresh session gives the second builder a clean start, apart from the first document.
    startSession();
    hvtest::DocBuilder c(session());
    // The single {0, 0} frame leaves the paragraph on no page.
    c.def("P", "Body").frames({{0, 0}});
    doc = c.build(E("Top", {E("P", {T("nowhere")}).as("p")}));
    nums = hv_ElemGetPageNums(doc, c["p"]);
    ASSERT_EQ(nums.len, 1u);
    EXPECT_EQ(nums.val[0], 0) << "an element on no page is on page 0, not 1";
    hv_IntsFree(&nums);
    strs = hv_ElemGetPageNumStrings(doc, c["p"]);
    ASSERT_EQ(strs.len, 1u);
    // The printed number for no page is empty, while the page number itself is 0.
    EXPECT_STREQ(strs.val[0], "");
    F_ApiDeallocateStrings(&strs);
}

TEST_F(ElementWalkTest, TablePagesVisitEachRowsFirstCell)
{
    hvtest::DocBuilder b(session());
    F_ObjHandleT doc = buildSample(b);
    // Page handles come back as ints and are cast to F_ObjHandleT to compare. The sample table
    // lies on the first body page only, so there is one entry.
    F_IntsT pages = hv_ElemGetPages(doc, b["tbl"]);
    ASSERT_EQ(pages.len, 1u);
    EXPECT_EQ((F_ObjHandleT)pages.val[0], F_ApiGetId(0, doc, FP_FirstBodyPageInDoc));
    hv_IntsFree(&pages);
}

} // namespace
