#include <gtest/gtest.h>

#include "screens/MainScene.h"
#include "tests/screens/NodeScreens.h"

namespace {

class MapScene : public NodeScreens {};

TEST_F(MapScene, HpBelowTheMaximumShowsWholeNumbersAndScalesTheBar) {
    JsonDataMgr::RoleConfig.hero_config[0].Quality["Health"] = 120;
    G().HeroData = RoleMgr::GetRoleByName(*JsonDataMgr::GetRoleDataByName("hero"), 1);
    G().HeroData->CurChangeValue = CurChangeValue{57.8f, 10, 0, 0};
    G().SceneData->Tili = 4.5f;
    Queue("rest_1");
    ASSERT_NE(MainScene::GetMe(), nullptr);
    EXPECT_EQ(Plain("main scene/leftup/bloodbar/blood_num/hp"), "57");
    EXPECT_EQ(Plain("main scene/leftup/bloodbar/blood_num/maxhp"), "120");
    const engine::Vector3 scale = OnCanvas("main scene/leftup/bloodbar/blood")->transform()->localScale();
    EXPECT_FLOAT_EQ(scale.x, 57.8f / 120 * 0.1f);  // about 0.0482
    EXPECT_FLOAT_EQ(scale.y, 0.1f);
    EXPECT_FLOAT_EQ(scale.z, 0.1f);
    EXPECT_EQ(MainScene::GetMe()->tili->PlainText(), "4.5");
}

}  // namespace
