// arithmetic_test.cpp -- the library's arithmetic: degrees through the
// library's own pi, powers and roots, point conversions by unit code,
// bounded random numbers and random capitals, and rounding through text.
#include <gtest/gtest.h>

#include <string>

#include "Common/system/arithmetic.h"
#include "Common/text/strings.h"
#include "platform/fapi.h"
#include "tests/support/sim_test.h"

namespace {

class Arithmetic : public hvtest::SimTest {};

TEST_F(Arithmetic, AnglesPowersRootsAndDifferences)
{
    // hv_Pi is a fixed eight-decimal value. Near 90 and 180 degrees the sine and cosine are flat,
    // so its error falls below 1e-15 there. At 30 degrees the error shows, so that check allows
    // 1e-9.
    EXPECT_DOUBLE_EQ(hv_Pi(), 3.14159265);
    EXPECT_NEAR(hv_SinDegrees(90), 1.0, 1e-15);
    EXPECT_NEAR(hv_CosDegrees(180), -1.0, 1e-15);
    EXPECT_NEAR(hv_SinDegrees(30), 0.5, 1e-9) << "the library's pi is short of the true one";
    EXPECT_DOUBLE_EQ(hv_Pow(2, -2), 0.25);
    EXPECT_DOUBLE_EQ(hv_Sqrt(81), 9);
    EXPECT_DOUBLE_EQ(hv_AbsDiff(2, 7.5), 5.5);
    EXPECT_DOUBLE_EQ(hv_AbsDiff(7.5, 2), 5.5);
}

TEST_F(Arithmetic, PointsByUnitCode)
{
    // Codes 1 and 3 both scale by 72 per unit, and codes 2 and 4 by 72/2.54, so 2.54 gives 72. Any
    // other code, here 0, 5 and -1, leaves the value as it is. Each row is checked in both
    // directions.
    struct {
        int unit;
        double value, points;
    } rows[] = {
        {1, 1, 72}, {3, 0.5, 36}, {2, 2.54, 72}, {4, 1.27, 36}, {0, 10, 10}, {5, 10, 10}, {-1, 3, 3},
    };
    for (const auto &r : rows) {
        EXPECT_NEAR(hv_ToPoints(r.value, r.unit), r.points, 1e-12) << "unit " << r.unit;
        EXPECT_NEAR(hv_FromPoints(r.points, r.unit), r.value, 1e-12) << "unit " << r.unit;
    }
}

TEST_F(Arithmetic, BoundedRandomNumbers)
{
    EXPECT_EQ(hv_RandomInt(5, 5, 0), 5) << "low at least high: no draw";
    for (int i = 0; i < 200; ++i) {
        // A third argument of 2 divides the draw between 3 and 6 by 2, giving 1.5, 2, 2.5 or 3.
        double v = hv_RandomInt(3, 6, 2);
        EXPECT_TRUE(v == 1.5 || v == 2 || v == 2.5 || v == 3) << v;
        // A negative low with a high above 1 never yields less than 1. With (2, 0) and (-3, -1)
        // the low comes back unchanged, without a draw.
        double w = hv_RandomInt(-4, 3, 0);
        EXPECT_GE(w, 1) << "never below 1";
        EXPECT_LE(w, 3);
    }
    EXPECT_EQ(hv_RandomInt(2, 0, 0), 2) << "a high of 0 below a higher low: low, no endless draw";
    EXPECT_EQ(hv_RandomInt(-3, -1, 0), -3);
}

TEST_F(Arithmetic, RoundingThroughText)
{
    struct {
        double value, place, want;
    } cases[] = {
        {2.25, -2, 2.3}, {1234, 2, 1200}, {7, 0, 7}, {0, -1, 0}, {2.7, -1, 3}, {-2.7, -1, -2},   // kept: toward zero
        {1e305, -1, 1e305},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(hv_RoundViaText(c.value, c.place), c.want) << c.value << " at " << c.place;
    // hv_RoundToInt rounds a half upward and stops at INT_MAX, here for 1e12.
    EXPECT_EQ(hv_RoundToInt(2.5), 3);
    EXPECT_EQ(hv_RoundToInt(1e12), 2147483647);
}

TEST_F(Arithmetic, RandomLettersAreEightCapitalsBelowZ)
{
    // Each call returns a new eight-letter string, which is released with hv_StrFree. Every letter
    // lies between A and Y, so Z never appears.
    for (int i = 0; i < 50; ++i) {
        StringT s = hv_RandomLetters();
        ASSERT_EQ(std::string(s).size(), 8u);
        for (const char *p = s; *p; ++p)
            EXPECT_TRUE(*p >= 'A' && *p <= 'Y') << s;
        hv_StrFree(&s);
    }
}

} // namespace
