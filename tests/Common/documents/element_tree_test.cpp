// element_tree_test.cpp -- the way up and down the tree: roots,
// ancestors, depth, children and places among siblings (with the counts
// beside them), finding by tag, the flow of an element and the way up
// into a book.
#include <gtest/gtest.h>

#include "Common/documents/element_tags.h"
#include "Common/documents/element_tree.h"
#include "Common/text/library_errors.h"
#include "platform/fapi.h"
#include "tests/Common/documents/element_walk_fixture.h"
#include "tests/support/doc_builder.h"

using hvtest::ElementWalkTest;

namespace {

TEST_F(ElementWalkTest, PositionsAndCounts)
{
    hvtest::DocBuilder b(session());
    F_ObjHandleT doc = buildSample(b);
    // The root is found both by the flow name "Main" and by an empty name.
    EXPECT_EQ(hv_DocGetRootElem(doc, "Main", 0), b["Top"]);
    EXPECT_EQ(hv_DocGetRootElem(doc, "", 0), b["Top"]);
    EXPECT_EQ(hv_ElemGetTopAncestor(doc, b["B"]), b["Top"]);
    // Depth from the root (0) counts Top to A to B, giving 2; the same element as both ends gives
    // 0.
    EXPECT_EQ(hv_ElemGetDepth(doc, 0, b["B"]), 2);
    EXPECT_EQ(hv_ElemGetDepth(doc, b["Top"], b["Top"]), 0);
    EXPECT_EQ(hv_ElemGetDepth(doc, b["C"], b["B"]), 3) << "an ancestor off the path counts past the root";
    // With no element at all the depth is -1.
    EXPECT_EQ(hv_ElemGetDepth(doc, 0, 0), -1);
    // Children are numbered from 1: the second tagged child of Top is C. With the last flag set,
    // untagged text counts too, so B's first child is the text x.
    EXPECT_EQ(hv_ElemGetNthChild(doc, b["Top"], 2, 0), b["C"]);
    EXPECT_EQ(hv_ElemGetNthChild(doc, b["B"], 1, 1), b["x"]);
    // An index of 0, or one past the last child, gives 0.
    EXPECT_EQ(hv_ElemGetNthChild(doc, b["Top"], 0, 0), 0u);
    EXPECT_EQ(hv_ElemGetNthChild(doc, b["Top"], 9, 0), 0u);
    // The flag moves C's index between 3 and 2.
    EXPECT_EQ(hv_ElemGetSiblingIndex(doc, b["C"], 1), 2);
    EXPECT_EQ(hv_ElemGetSiblingIndex(doc, b["C"], 0), 3);
    // A has one tagged child, B, and one untagged text child. Counting untagged text gives 2, and
    // filtering on "B" gives 1.
    EXPECT_EQ(hv_ElemCountChildren(doc, b["A"], "", 0), 1) << "untagged text not counted";
    EXPECT_EQ(hv_ElemCountChildren(doc, b["A"], "", 1), 2);
    EXPECT_EQ(hv_ElemCountChildren(doc, b["A"], "B", 0), 1);
    // The root's sibling count includes itself, so it is 1.
    EXPECT_EQ(hv_ElemCountSiblings(doc, b["Top"], "", 0), 1);
    EXPECT_EQ(hv_ElemCountDescendants(doc, b["A"], "", 0, 0), 1);
    EXPECT_EQ(hv_ElemCountDescendants(doc, b["A"], "", 1, 1), 3);
    // The sample table holds four Cell descendants.
    EXPECT_EQ(hv_ElemCountDescendants(doc, b["Top"], "Cell", 0, 0), 4);
    // A null document gives -1 rather than 0.
    EXPECT_EQ(hv_ElemCountDescendants(0, b["Top"], "", 0, 0), -1);
    struct {
        F_ObjHandleT doc, elem;
        IntT code;
    } errors[] = {{0, b["A"], hv_ERR_NO_DOC}, {doc, 0, hv_ERR_NO_ELEMENT}};
    // hv_LastError is reset before each call so that the code seen comes from that call alone;
    // both functions return 0 on failure.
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
    // The start element itself matches only when the last flag is set.
    EXPECT_EQ(hv_ElemFindAncestorByTag(doc, b["B"], "B", 1), b["B"]);
    EXPECT_EQ(hv_ElemFindAncestorByTag(doc, b["B"], "B", 0), 0u);
    EXPECT_EQ(hv_ElemFindAncestor(doc, b["B"], "", b["Top"]), b["Top"]);
    // A stop element that is not an ancestor of B gives 0.
    EXPECT_EQ(hv_ElemFindAncestor(doc, b["B"], "", b["C"]), 0u);
    EXPECT_EQ(hv_ElemFindAncestor(doc, b["B"], "Top", 0), b["Top"]);
    EXPECT_EQ(hv_ObjGetFlow(doc, b["B"]), F_ApiGetId(0, doc, FP_MainFlowInDoc));
}

TEST_F(ElementWalkTest, ParentInBookIsTheComponentsBookElement)
{
    hvtest::DocBuilder b(session(), "C:\\Book\\ch1.fm");
    F_ObjHandleT doc = buildSample(b);
    hvtest::DocBuilder bb(session(), "C:\\Book\\all.book");
    // The book names the chapter in different case from the document's path, so matching the
    // component to the document ignores case.
    F_ObjHandleT book = bb.buildBook({"C:\\Book\\intro.fm", "C:\\BOOK\\CH1.FM"});
    F_ObjHandleT got = 0;
    // For a root element the parent is the book's component element, and the book handle is
    // written to got.
    F_ObjHandleT elem = hv_ElemGetParentInBook(doc, b["Top"], &got);
    EXPECT_EQ(got, book);
    F_ObjHandleT comp = F_ApiGetId(book, elem, FP_BookComponent);
    StringT path = F_ApiGetString(book, comp, FP_Name);
    EXPECT_STREQ(path, "C:\\BOOK\\CH1.FM");
    F_ApiDeallocateString(&path);
    // A non-root element's parent lies in its own document, and got is set to 0.
    EXPECT_EQ(hv_ElemGetParentInBook(doc, b["A"], &got), b["Top"]);
    EXPECT_EQ(got, 0u);
    // With an empty name, the component element found is the same one, and the book is reported
    // again.
    EXPECT_EQ(hv_DocGetBookComponentElem(doc, "", &got), elem);
    EXPECT_EQ(got, book);
}

} // namespace
