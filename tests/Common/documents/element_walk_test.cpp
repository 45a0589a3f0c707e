// element_walk_test.cpp -- the shared walk: its steps and their codes,
// the tagged step, the walk switched off, saving and restoring its state,
// and a stale element ending it.
#include <gtest/gtest.h>

#include <string>

#include "Common/documents/element_tree.h"
#include "Common/documents/element_walk.h"
#include "platform/fapi.h"
#include "tests/Common/documents/element_walk_fixture.h"
#include "tests/support/doc_builder.h"

using hvtest::ElementWalkTest;

namespace {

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

// A walk of one's own: Begin sets the walk going and saves the step code
// on the stack; End takes the step code back and sets the on flag as it
// is told, to the flag Begin found or left on.
TEST_F(ElementWalkTest, BeginAndEndPutTheStepCodeBackAndTheOnFlagAsTold)
{
    hv_ElemWalkState.stepCode = hv_WALK_UP;
    hv_ElemWalkState.on = 0;
    IntT on = hv_ElemWalkBegin();
    EXPECT_EQ(on, 0);
    EXPECT_EQ(hv_ElemWalkState.stepCode, hv_WALK_DOWN);
    EXPECT_EQ(hv_ElemWalkState.on, 1);
    EXPECT_EQ(hv_ElemWalkStateStack.len, 1u);
    hv_ElemWalkState.stepCode = hv_WALK_NEXT;
    hv_ElemWalkEnd(on);
    EXPECT_EQ(hv_ElemWalkState.stepCode, hv_WALK_UP);
    EXPECT_EQ(hv_ElemWalkState.on, 0) << "the whole state back";
    EXPECT_EQ(hv_ElemWalkBegin(), 0);
    hv_ElemWalkState.stepCode = hv_WALK_NEXT;
    hv_ElemWalkEnd(1);
    EXPECT_EQ(hv_ElemWalkState.stepCode, hv_WALK_UP);
    EXPECT_EQ(hv_ElemWalkState.on, 1) << "the walk left on";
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

} // namespace
