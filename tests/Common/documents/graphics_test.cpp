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

} // namespace
