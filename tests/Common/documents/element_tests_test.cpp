// element_tests_test.cpp -- the tests of one element: still an element
// of that document (the full answer and its fast form), emptiness and
// fitting one paragraph.
#include <gtest/gtest.h>

#include "Common/documents/element_tests.h"
#include "Common/text/object_kind.h"
#include "platform/fapi.h"
#include "platform/sim/core/call_counts.h"
#include "tests/Common/documents/element_walk_fixture.h"
#include "tests/support/doc_builder.h"

using hvtest::E;
using hvtest::ElementWalkTest;

namespace {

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

// Is this still an element of that document? The library's answer
// (hv_ElemIsElementOf, which ar_IsElementOf gives) and its fast form (the
// XPath engine's, one call for an element's handle), for each kind of
// handle a caller can bring; FA_errno comes back as the caller had it.
TEST_F(ElementWalkTest, StillAnElementOfThatDocument)
{
    hvtest::DocBuilder b(session());
    F_ObjHandleT doc = buildSample(b);
    hvtest::DocBuilder o(session(), "C:\\Docs\\other.fm");
    F_ObjHandleT other = o.build(E("Top", {E("A").as("A")}));
    hvtest::DocBuilder shut(session(), "C:\\Docs\\closed.fm");
    F_ObjHandleT closed = shut.build(E("Top", {E("A").as("A")}));
    F_ObjHandleT ofClosed = shut["A"];
    F_ApiClose(closed, FF_CLOSE_MODIFIED);
    F_ObjHandleT gone = b["B"];
    F_ApiDelete(doc, gone);
    F_ObjHandleT flow = F_ApiGetId(0, doc, FP_MainFlowInDoc);
    const struct {
        const char *what;
        F_ObjHandleT doc, elem;
        IntT full, fast;
    } cases[] = {
        {"a tagged element", doc, b["A"], 1, 1},
        {"an untagged element (text)", doc, b["x"], 1, 1},
        {"a table cell", doc, b["cell"], 1, 1},
        {"the root", doc, b["Top"], 1, 1},
        {"an element of another document", doc, o["A"], 0, 0},
        {"that element with its own document", other, o["A"], 1, 1},
        {"a deleted element", doc, gone, 0, 0},
        {"an element of a closed document", closed, ofClosed, 0, 0},
        {"a flow (that has a text frame)", doc, flow, 0, 0},
        {"the document itself", doc, doc, 0, 0},
        {"no element", doc, 0, 0, 0},
        {"no document", 0, b["A"], 0, 0},
    };
    for (const auto &c : cases) {
        FA_errno = FE_BadParameter;    // the caller's, from an earlier call
        EXPECT_EQ(hv_ElemIsElementOf(c.doc, c.elem), c.full) << c.what;
        EXPECT_EQ(FA_errno, FE_BadParameter) << c.what;
        fmsim::resetCallCounts();
        EXPECT_EQ(hv_ElemIsElementOfFast(c.doc, c.elem), c.fast) << c.what;
        EXPECT_EQ(fmsim::callTotals().model, hv_KIND_OF(c.elem) == hv_KIND_ELEMENT ? 1 : 0) << c.what;
        EXPECT_EQ(FA_errno, FE_BadParameter) << c.what;
    }
    FA_errno = 0;
    EXPECT_EQ(hv_ElemExists(doc, flow), 1) << "what the check builds on answers for a flow";
}

} // namespace
