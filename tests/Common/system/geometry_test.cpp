// geometry_test.cpp -- plane geometry on plain numbers: distances,
// circles that touch, points on the way, the folded angle of a turned box,
// the room it takes and the length that gives it a room, and the box round
// boxes, and the points of an ellipse.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "Common/system/geometry.h"
#include "platform/fapi.h"

namespace {

TEST(Geometry, DistancesCirclesAndPointsOnTheWay)
{
    EXPECT_EQ(hv_Distance(0, 0, 3, 4), 5);
    EXPECT_EQ(hv_Distance(1, 1, 1, 1), 0);
    struct {
        double x1, y1, d1, x2, y2, d2;
        IntT corner, touch;
    } rows[] = {
        {0, 0, 2, 3, 0, 4, 0, 1},   {0, 0, 2, 3.1, 0, 4, 0, 0},
        {3, -1, 0, 0, 0, 4, 0, 0},  {3, -1, 0, 0, 0, 4, 1, 1},
    };
    for (const auto &r : rows)
        EXPECT_EQ(hv_CirclesTouch(r.x1, r.y1, r.d1, r.x2, r.y2, r.d2, r.corner), r.touch) << r.x2 << " " << r.corner;
    double x = 0, y = 0;
    hv_PointToward(0, 0, 10, 20, 50, &x, &y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 10);
    hv_PointToward(5, 5, 5, 9, 25, &x, &y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
    hv_PointToward(2, 8, 12, 0, 150, &x, &y);
    EXPECT_EQ(x, 17);
    EXPECT_EQ(y, -4);
}

// The angle folds into a quarter turn, and the room a box takes at it
// gives back the length along that made it.
TEST(Geometry, FoldedAnglesTheRoomOfATurnedBoxAndTheLengthForIt)
{
    struct {
        double angle, folded;
    } folds[] = {
        {0, 90}, {30, 60}, {90, 0}, {120, 30}, {180, 90}, {200, 70}, {270, 0}, {300, 30}, {360, 90},
    };
    for (const auto &f : folds)
        EXPECT_DOUBLE_EQ(hv_FoldAngle(f.angle), f.folded) << f.angle;

    struct {
        double folded, along, across, extent;
    } rows[] = {
        {90, 10, 4, 10},                  // upright: the length along is all of the room
        {30, 10, 4, 5 + 2 * 1.7320508},   // half of it, and the length across by sin 60
        {60, 8, 2, 4 * 1.7320508 + 1},
    };
    for (const auto &r : rows) {
        EXPECT_NEAR(hv_RotatedExtent(r.folded, r.along, r.across), r.extent, 1e-6) << r.folded;
        double along = -1;
        EXPECT_EQ(hv_RotatedLength(r.folded, hv_RotatedExtent(r.folded, r.along, r.across), r.across, &along), 1);
        EXPECT_NEAR(along, r.along, 1e-9) << r.folded;
    }
    // Lying on its side only the length across counts, and no length along
    // gives it another room.
    EXPECT_DOUBLE_EQ(hv_RotatedExtent(0, 10, 4), 4);
    double along = -1;
    EXPECT_EQ(hv_RotatedLength(0, 9, 4, &along), 0);
    EXPECT_EQ(along, -1) << "left as it was";
}

TEST(Geometry, TheBoxRoundBoxes)
{
    hv_BoxT box;
    hv_BoxInit(&box);
    EXPECT_EQ(box.left, 666666);
    EXPECT_EQ(box.top, 666666);
    EXPECT_EQ(box.right, -666666);
    EXPECT_EQ(box.bottom, -666666);
    hv_BoxAdd(&box, 10, 20, 30, 40);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 20);
    EXPECT_EQ(box.right, 30);
    EXPECT_EQ(box.bottom, 40);
    // Each edge widens on its own.
    hv_BoxAdd(&box, 5, 25, 35, 30);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.top, 20);
    EXPECT_EQ(box.right, 35);
    EXPECT_EQ(box.bottom, 40);
    hv_BoxAdd(&box, -3, -4, -1, -2);
    EXPECT_EQ(box.left, -3);
    EXPECT_EQ(box.top, -4);
    EXPECT_EQ(box.right, 35);
    EXPECT_EQ(box.bottom, 40);
}

TEST(Geometry, EllipsePointsAtEachStep)
{
    auto values = [](F_IntsT list) {
        std::vector<IntT> out(list.val, list.val + list.len);
        F_ApiDeallocateInts(&list);
        return out;
    };
    // The library's rounding adds half a unit and then drops the fraction
    // toward zero, so negative values come out one unit nearer to zero.
    EXPECT_EQ(values(hv_EllipsePoints(0, 0, 20, 10, 90, 0)),
              (std::vector<IntT>{100000, 0, 0, 50000, -99999, 0, 0, -49999}));
    EXPECT_EQ(values(hv_EllipsePoints(1, 2, 20, 10, 90, 90)),
              (std::vector<IntT>{10000, -79999, 60000, 20000, 10000, 120000, -39999, 20000}));
    EXPECT_EQ(values(hv_EllipsePoints(0, 0, 2, 2, 7, 0)).size(), 2u * 52u) << "0 to 357 degrees";
    EXPECT_EQ(values(hv_EllipsePoints(0, 0, 2, 2, 0.1, 0)).size(), 2u * 3600u) << "no extra point short of 360";
    for (double step : {0.0, -90.0, 0.0005, std::nan("")})
        EXPECT_TRUE(values(hv_EllipsePoints(0, 0, 20, 10, step, 0)).empty()) << step;
    // Beyond what 32 bits hold, the values are kept at the limits.
    EXPECT_EQ(values(hv_EllipsePoints(1e6, -1e6, 2, 2, 180, 0)),
              (std::vector<IntT>{INT_MAX, INT_MIN, INT_MAX, INT_MIN}));
}

} // namespace
