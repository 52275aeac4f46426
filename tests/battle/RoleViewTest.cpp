// What a combatant's view shows for the values the rules hand it.
#include <gtest/gtest.h>

#include "battle/RoleUI.h"

TEST(RoleView, ShieldStretchesTheHealthBarOverHealthPlusShield) {
    struct Case {
        float hp, max, sheild, hpShare, sheildShare;
    } cases[] = {
        {50, 100, 50, 50.0f / 150, 100.0f / 150},
        {100, 100, 0, 1, 1},
        {0, 100, 0, 0, 0},
        {0, 100, 100, 0, 0.5f},
        {30, 0, 0, 0, 0},          // no maximum: empty bars, no division by zero
        {40, 100, -20, 0.4f, 0.4f},  // a negative shield counts as none
    };
    for (const auto& c : cases) {
        const BarShares s = BarShares::Of(c.hp, c.max, c.sheild);
        EXPECT_FLOAT_EQ(s.hp, c.hpShare) << c.hp << "/" << c.max << " +" << c.sheild;
        EXPECT_FLOAT_EQ(s.sheild, c.sheildShare) << c.hp << "/" << c.max << " +" << c.sheild;
    }
}

TEST(RoleView, GaugeFillsInOneHundredOverSpeedSeconds) {
    EXPECT_FLOAT_EQ(GaugeShare(2, 25), 0.5f);
    EXPECT_FLOAT_EQ(GaugeShare(4, 25), 1.0f);
    EXPECT_FLOAT_EQ(GaugeShare(9, 25), 1.0f);
    EXPECT_FLOAT_EQ(GaugeShare(1, 0), 0.0f);
    EXPECT_FLOAT_EQ(GaugeShare(-1, 25), 0.0f);
}
