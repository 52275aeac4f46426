// The small widgets of the fight screen: buff icons, their long press.
#include <gtest/gtest.h>

#include "battle/BuffIconUI.h"
#include "battle/DragUI2.h"
#include "battle/FightSkillUI.h"
#include "battle/RoleUI.h"
#include "engine/PointerEvent.h"
#include "tests/screens/HubScene.h"

namespace {

class FightWidgets : public HubScene {
protected:
    // Hands out one function-local static, so press and release receive the same event object and
    // the reference stays valid between frames.
    static engine::PointerEventData& Pointer() {
        static engine::PointerEventData d;
        return d;
    }
};

}  // namespace

TEST(BuffTime, TenthsRoundedDownWithOneDecimalAtMost) {
    struct Case {
        float time;
        // 2.37 holds 23 full tenths and gives "2.3"; 3.04 holds 30, and a zero decimal is left
        // off, giving "3".
        const char* text;
    } cases[] = {{2.37f, "2.3"}, {2.5f, "2.5"}, {3, "3"}, {3.04f, "3"}, {0.09f, "0"}, {0, "0"}, {12.99f, "12.9"}};
    for (const auto& c : cases) EXPECT_EQ(RoleUI::BuffTimeText(c.time), c.text) << c.time;
}

TEST_F(FightWidgets, HoldingABuffIconShowsItsDescriptionOnThe31stFrame) {
    engine::GameObject* icon = engine::Instantiate("Profabs/bufficon", Canvas());
    ASSERT_NE(icon, nullptr);
    engine::GameObject* des = engine::Instantiate("Profabs/buffdes", icon);
    ASSERT_NE(des, nullptr);
    auto* press = icon->AddComponent<BuffIconUI>();
    BuffData row;
    row.Des_name = "灼烧";
    press->UpdateUi(row, des);
    Frames(1);
    EXPECT_FALSE(des->activeSelf()) << "hidden until a long press";
    press->OnPointerDown(Pointer());
    Frames(30);
    EXPECT_FALSE(des->activeSelf()) << "30 frames held";
    Frames(1);
    EXPECT_TRUE(des->activeSelf()) << "the 31st frame";
    Frames(40);
    EXPECT_TRUE(des->activeSelf()) << "stays while held";
    press->OnPointerUp(Pointer());
    EXPECT_FALSE(des->activeSelf());
    // Releasing early or late must clear the counter, or the next press would start part of the
    // way towards the 31st frame.
    EXPECT_EQ(press->_timer, 0);
}

TEST(CardDrag, TheArrowTurnsFromStraightUp) {
    struct Case {
        engine::Vector2 to;
        // Degrees counterclockwise from straight up, from 0 to below 360: a drag to the left is
        // 90, one to the right 270. A drag of no length gives 0.
        float angle;
    } cases[] = {{{0, 100}, 0}, {{100, 0}, 270}, {{-100, 0}, 90}, {{0, -50}, 180}, {{0, 0}, 0}, {{-30, 30}, 45},
                 {{30, 30}, 315}};
    // The drag starts away from the origin, so the case passes only if the angle comes from the
    // difference of the two points.
    for (const auto& c : cases)
        EXPECT_NEAR(DragUI2::DragAngle({400, 200}, {400 + c.to.x, 200 + c.to.y}), c.angle, 1e-3f)
            << c.to.x << "," << c.to.y;
}

TEST(CardDrag, OnlyAReleaseAboveTheLineOnThePlayersTurnCasts) {
    struct Case {
        // The line lies at 368 times the scale and belongs to the casting side: 368 casts at scale
        // 1, 367.9 does not. Without canEnter even a height of 900 is refused.
        float y, scale;
        bool canEnter, casts;
    } cases[] = {
        {368, 1, true, true},       {367.9f, 1, true, false}, {900, 1, false, false},
        {246, 2.0f / 3, true, true}, {245, 2.0f / 3, true, false},  // 1280 x 720: the line is 245.3 px up
    };
    for (const auto& c : cases) EXPECT_EQ(DragUI2::Casts(c.y, c.scale, c.canEnter), c.casts) << c.y << " " << c.canEnter;
}

TEST(CardDrag, CooldownFillInHundredthsRoundedDown) {
    // 1 / 3 is 33 full hundredths, hence 0.33. A cooldown of 0 must give an empty fill instead of
    // a division by zero.
    EXPECT_FLOAT_EQ(FightSkillUI::CooldownFill(1, 3), 0.33f);
    EXPECT_FLOAT_EQ(FightSkillUI::CooldownFill(4, 4), 1);
    EXPECT_FLOAT_EQ(FightSkillUI::CooldownFill(2, 0), 0) << "a card without a cooldown";
}
