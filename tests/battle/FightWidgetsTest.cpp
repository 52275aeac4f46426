// The small widgets of the fight screen: buff icons, their long press.
#include <gtest/gtest.h>

#include "battle/BuffIconUI.h"
#include "battle/RoleUI.h"
#include "engine/PointerEvent.h"
#include "tests/screens/HubScene.h"

namespace {

class FightWidgets : public HubScene {
protected:
    static engine::PointerEventData& Pointer() {
        static engine::PointerEventData d;
        return d;
    }
};

}  // namespace

TEST(BuffTime, TenthsRoundedDownWithOneDecimalAtMost) {
    struct Case {
        float time;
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
    EXPECT_EQ(press->_timer, 0);
}
