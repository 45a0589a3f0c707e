// graphics_test.cpp -- the selected anchored frame and graphic.
#include <gtest/gtest.h>

#include "Common/graphics.h"
#include "tests/support/sim_test.h"

namespace {

class Graphics : public hvtest::SimTest {};

TEST_F(Graphics, WithoutADocumentNothingIsSelectedAndTheResultIsOne)
{
    // Both out handles start at 7, so the checks show that the function clears them. With no
    // document, whether the active one or a zero handle, the result is 1.
    F_ObjHandleT frame = 7, graphic = 7;
    EXPECT_EQ(hv_FrameGetSelected(hv_ACTIVE_DOC, &frame, &graphic), 1);
    EXPECT_EQ(frame, 0u);
    EXPECT_EQ(graphic, 0u);
    frame = graphic = 7;
    EXPECT_EQ(hv_FrameGetSelected(0, &frame, &graphic), 1);
    EXPECT_EQ(frame, 0u);
    EXPECT_EQ(graphic, 0u);
}

} // namespace
