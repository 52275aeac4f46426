/*
 * Checks the camera size and match value that ScreenFit derives from a screen's width and height,
 * down to exact constants, ties in rounding and a height of zero.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "core/startup/ScreenFit.h"

TEST(ScreenFit, ConstantsAreTheNearestFloats) {
    // Comparing bits instead of values catches a constant that is off by one float step.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(ScreenFit::kWidthOverSize), 0x412AAAABu);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(ScreenFit::kWideAspect), 0x3FE38E39u);
}

TEST(ScreenFit, WorkedValues) {
    struct Case {
        int w, h, size;
        float match;
    } cases[] = {
        {1920, 1080, 6, 1}, {2340, 1080, 5, 1}, {2160, 1080, 5, 1}, {1280, 800, 7, 0},
        {1280, 960, 8, 0},  {2048, 1536, 8, 0}, {1280, 720, 6, 1},  {1080, 1920, 19, 0},
    };
    for (const auto& c : cases) {
        ScreenFit fit;
        ASSERT_TRUE(ScreenFit::For(c.w, c.h, fit)) << c.w << "x" << c.h;
        EXPECT_EQ(fit.orthographicSize, c.size) << c.w << "x" << c.h;
        EXPECT_EQ(fit.matchWidthOrHeight, c.match) << c.w << "x" << c.h;
    }
}

TEST(ScreenFit, TiesGoToTheEvenNeighbour) {
    // 5.5 and 6.5 both go to 6, while the floats next to 6.5 on either side go to 6 and 7.
    struct Case {
        float in, out;
    } cases[] = {{5.5f, 6}, {6.5f, 6}, {4.5f, 4}, {7.5f, 8}, {6.4999995f, 6}, {6.5000005f, 7}, {0.5f, 0}, {6.0f, 6}};
    for (const auto& c : cases) EXPECT_EQ(ScreenFit::RoundHalfEven(c.in), c.out) << c.in;
}

TEST(ScreenFit, NoHeightKeepsTheLastFit) {
    ScreenFit fit;
    ASSERT_TRUE(ScreenFit::For(1280, 800, fit));
    // A failed call must leave fit untouched, so the values from 1280 by 800 are still there
    // below.
    EXPECT_FALSE(ScreenFit::For(1280, 0, fit));
    EXPECT_FALSE(ScreenFit::For(0, 0, fit));
    EXPECT_EQ(fit.orthographicSize, 7);
    EXPECT_EQ(fit.matchWidthOrHeight, 0.0f);
}
