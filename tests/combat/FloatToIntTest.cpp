/*
 * Table test of three float-to-int conversions: a row holds one input with its expected truncated,
 * floored and ceiled result, including the out-of-range, infinite and NaN inputs for which a plain
 * cast is undefined.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "engine/FloatToInt.h"

TEST(FloatToInt, TruncatesClampsAndMapsNanToZero) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float in;
        // Negative fractions separate the three: -2.9 gives -2, -3 and -2.
        int trunc, floor, ceil;
    } cases[] = {
        {0.0f, 0, 0, 0},
        {2.9f, 2, 2, 3},
        {-2.9f, -2, -3, -2},
        {1e10f, INT_MAX, INT_MAX, INT_MAX},
        {-1e10f, INT_MIN, INT_MIN, INT_MIN},
        {inf, INT_MAX, INT_MAX, INT_MAX},
        {-inf, INT_MIN, INT_MIN, INT_MIN},
        {nan, 0, 0, 0},
        {2147483520.0f, 2147483520, 2147483520, 2147483520},  // largest float below 2^31
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatToInt(c.in), c.trunc) << c.in;
        EXPECT_EQ(FloorToInt(c.in), c.floor) << c.in;
        EXPECT_EQ(CeilToInt(c.in), c.ceil) << c.in;
    }
}
