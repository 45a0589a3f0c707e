// graphics_test.cpp -- the selected anchored frame and graphic.
#include <gtest/gtest.h>

#include "Common/documents/graphics.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"

namespace {

class Graphics : public hvtest::SimTest {};

TEST_F(Graphics, WithoutADocumentNothingIsSelectedAndTheResultIsOne)
{
    F_ObjHandleT frame = 7, graphic = 7;
    EXPECT_EQ(hv_FrameGetSelected(hv_ACTIVE_DOC, &frame, &graphic), 1);
    EXPECT_EQ(frame, 0u);
    EXPECT_EQ(graphic, 0u);
    frame = graphic = 7;
    EXPECT_EQ(hv_FrameGetSelected(0, &frame, &graphic), 1);
    EXPECT_EQ(frame, 0u);
    EXPECT_EQ(graphic, 0u);
}

TEST_F(Graphics, ADocumentWithoutGraphicsHasNoneSelected)
{
    F_ObjHandleT doc = hvtest::DocBuilder(session()).build(hvtest::E("Chapter"));
    F_ApiSetId(0, 0, FP_SessionActiveDoc, doc);
    for (F_ObjHandleT which : {doc, hv_ACTIVE_DOC}) {
        F_ObjHandleT frame = 7, graphic = 7;
        EXPECT_EQ(hv_FrameGetSelected(which, &frame, &graphic), 0);
        EXPECT_EQ(frame, 0u);
        EXPECT_EQ(graphic, 0u);
    }
}

// The simulation models no graphics inside anchored frames yet: what can
// be checked is that without a frame every list is empty and nothing is
// read from a wrong object.
TEST_F(Graphics, WithoutAnAnchoredFrameThereAreNoGraphicsOrPaths)
{
    hvtest::DocBuilder b(session());
    F_ObjHandleT doc = b.build(hvtest::E("Chapter", {hvtest::E("Para").as("p")}));
    F_ApiSetId(0, 0, FP_SessionActiveDoc, doc);
    for (F_ObjHandleT elem : {(F_ObjHandleT)0, b["p"]}) {
        F_IntsT graphics = hv_FrameGetGraphics(0, 0, elem, 0);
        EXPECT_EQ(graphics.len, 0u);
        F_ApiDeallocateInts(&graphics);
        for (IntT style : {0, 2, 3}) {
            F_StringsT paths = hv_FrameGetGraphicPaths(doc, 0, elem, 0, 1, style);
            EXPECT_EQ(paths.len, 0u);
            F_ApiDeallocateStrings(&paths);
        }
    }
    F_ApiSetId(0, 0, FP_SessionActiveDoc, 0);
    F_IntsT none = hv_FrameGetGraphics(0, 0, 0, 0);
    EXPECT_EQ(none.len, 0u);
    F_ApiDeallocateInts(&none);
}

} // namespace
