/*
 * Runs node cards inside the full map screen and checks what the map shows and what happens to the
 * queue when a node gives no reward. Rows and hero values are set up first, then Queue() puts the
 * node under test ahead of a "common_9" node, and the tests read the labels or call OnEnter on the
 * card. The two reward tests differ in the outcome: an empty grave is left behind, while an empty
 * catch keeps its node.
 */
#include <gtest/gtest.h>

#include "screens/MainScene.h"
#include "screens/SceneUI.h"
#include "tests/screens/NodeScreens.h"

namespace {

class MapScene : public NodeScreens {};

TEST_F(MapScene, HpBelowTheMaximumShowsWholeNumbersAndScalesTheBar) {
    // The base Health must change before the hero is built from this row on the next line, as the
    // maximum shown comes from the built hero.
    JsonDataMgr::RoleConfig.hero_config[0].Quality["Health"] = 120;
    G().HeroData = RoleMgr::GetRoleByName(*JsonDataMgr::GetRoleDataByName("hero"), 1);
    G().HeroData->CurChangeValue = CurChangeValue{57.8f, 10, 0, 0};
    G().SceneData->Tili = 4.5f;
    Queue("rest_1");
    ASSERT_NE(MainScene::GetMe(), nullptr);
    // The fraction is cut, not rounded: 57.8 shows as 57. The stamina label below keeps its
    // fraction and reads 4.5.
    EXPECT_EQ(Plain("main scene/leftup/bloodbar/blood_num/hp"), "57");
    EXPECT_EQ(Plain("main scene/leftup/bloodbar/blood_num/maxhp"), "120");
    const engine::Vector3 scale = OnCanvas("main scene/leftup/bloodbar/blood")->transform()->localScale();
    EXPECT_FLOAT_EQ(scale.x, 57.8f / 120 * 0.1f);  // about 0.0482
    EXPECT_FLOAT_EQ(scale.y, 0.1f);
    EXPECT_FLOAT_EQ(scale.z, 0.1f);
    EXPECT_EQ(MainScene::GetMe()->tili->PlainText(), "4.5");
}

TEST_F(MapScene, AGraveWithNothingInItStillLeavesTheNode) {
    GraveData grave;
    grave.Name = "grave_1";
    grave.Medic_roll = "rm_missing";  // a roll that yields no potion
    JsonDataMgr::SceneConfig.Grave_config.push_back(grave);
    // Queue hands back a reference, so the cost can be set after queueing.
    Queue("grave_1").cost = 1;
    GameObject* card = OnCanvas("main scene/sceneUI/xuanxiang");
    ASSERT_NE(card, nullptr);
    card->GetComponent<SceneUI>()->OnEnter();
    Frames(1);
    EXPECT_EQ(Reward(), "");
    // Two nodes were queued; the grave is gone and the follower has moved to index 0. The cost of
    // 1 is still paid, 10 down to 9.
    ASSERT_EQ(G().SceneData->scenes.size(), 1u);
    EXPECT_EQ(G().SceneData->scenes[0].type, "common_9");
    EXPECT_FLOAT_EQ(FileMgr::GetTili(), 9);
}

TEST_F(MapScene, AFishingRollThatYieldsNothingOpensNoPopupAndTheNodeStays) {
    FishRollData fish;
    fish.Number = "fr_1";
    // Rank "3" is the single entry, so the draw has to land on it and reach the missing reward
    // roll.
    fish.Reward_rank.Set("3", 1);
    fish.Reward_roll.Set("3", "rm_missing");
    JsonDataMgr::SceneConfig.fish_roll.push_back(fish);
    Queue("fr_1").cost = 1;
    OnCanvas("main scene/sceneUI/xuanxiang")->GetComponent<SceneUI>()->OnEnter();
    Frames(1);
    EXPECT_EQ(Reward(), "");
    // Both nodes are still queued, yet the stamina for entering has been spent.
    EXPECT_EQ(G().SceneData->scenes.size(), 2u);
    EXPECT_FLOAT_EQ(FileMgr::GetTili(), 9);
}

}  // namespace
