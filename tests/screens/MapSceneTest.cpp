/*
 * Opens the full map screen through Queue() and checks its status texts, the boss swap and what
 * happens to a node after it is entered. Config rows and hero data go in before Queue(), because
 * the screen is built from them at that point. The outcome is read from both sides: the objects on
 * the canvas and the queue and stamina in the saved data.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiAnimator.h"
#include "screens/MainScene.h"
#include "screens/SceneUI.h"
#include "tests/screens/NodeScreens.h"

namespace {

class MapScene : public NodeScreens {};

TEST_F(MapScene, HpBelowTheMaximumShowsWholeNumbersAndScalesTheBar) {
    // The maximum has to be in the config row before the hero is made from it on the next line.
    JsonDataMgr::RoleConfig.hero_config[0].Quality["Health"] = 120;
    G().HeroData = RoleMgr::GetRoleByName(*JsonDataMgr::GetRoleDataByName("hero"), 1);
    // The first value is the current health. The label cuts 57.8 down to 57, while the bar keeps
    // the fraction; a full bar has an x scale of 0.1, like its other two axes.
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

TEST_F(MapScene, StatTextsPulseWhenTheHeroWritesThem) {
    JsonDataMgr::RoleConfig.hero_config[0].Quality["Strength"] = 7;
    G().HeroData = RoleMgr::GetRoleByName(*JsonDataMgr::GetRoleDataByName("hero"), 1);
    Queue("rest_1");
    for (const char* stat : {"att", "armor", "strength", "agility", "intellect", "lucky"}) {
        GameObject* text = OnCanvas(std::string("main scene/left down/") + stat + "/Text");
        ASSERT_NE(text, nullptr) << stat;
        auto* pulse = text->GetComponent<engine::UiAnimator>();
        ASSERT_NE(pulse, nullptr) << stat;
        // A speed of 1 means the pulse is running.
        EXPECT_EQ(pulse->speed, 1) << stat;
    }
    EXPECT_EQ(Plain("main scene/left down/strength/Text"), "7");
}

TEST_F(MapScene, TheBossSwapShowsTheNewBossOnTheCardsThatAreOpen) {
    EnemyListData bosses;
    bosses.Name = "boss_1";
    bosses.Tili_cost = 2;
    bosses.Button_text = "挑战";
    bosses.Enemy_group.Set("1", "g_old");
    bosses.Enemy_group.Set("2", "g_new");
    JsonDataMgr::SceneConfig.enemylist_config.push_back(bosses);
    for (const char* name : {"g_old", "g_new"}) {
        MonsterGroupData group;
        group.Name = name;
        group.des = std::string(name) == "g_old" ? "旧首领" : "新首领";
        JsonDataMgr::SceneConfig.monstergroup_config.push_back(group);
    }
    // The node starts on g_old, so of the two groups in the row g_new is the one the swap can move
    // to.
    Queue("boss_1", "g_old");
    GameObject* obj = OnCanvas("main scene/sceneUI/xuanxiang");
    ASSERT_NE(obj, nullptr);
    // The handle goes empty if the card is destroyed. Testing it after the swap and a frame
    // therefore tells a refreshed card from a new one at the same path.
    engine::Handle<SceneUI> card(obj->GetComponent<SceneUI>());
    ASSERT_TRUE(card);
    EXPECT_TRUE(OnCanvas("main scene/sceneUI/xuanxiang/change")->activeSelf());
    MainScene::GetMe()->AdBossCallback();
    Frames(1);
    ASSERT_TRUE(card) << "the card is refreshed, not rebuilt";
    EXPECT_EQ(G().SceneData->scenes[0].scene, "g_new");
    EXPECT_EQ(card->des->PlainText(), "新首领");
    EXPECT_FALSE(OnCanvas("main scene/sceneUI/xuanxiang/change")->activeSelf()) << "one swap a chapter";
    EXPECT_EQ(OnCanvas("main scene/sceneUI")->childCount(), 2);
}

TEST_F(MapScene, AGraveWithNothingInItStillLeavesTheNode) {
    GraveData grave;
    grave.Name = "grave_1";
    grave.Medic_roll = "rm_missing";  // a roll that yields no potion
    JsonDataMgr::SceneConfig.Grave_config.push_back(grave);
    // The cost is set on the queued node through the returned reference; the 10 stamina drop to 9
    // further down.
    Queue("grave_1").cost = 1;
    GameObject* card = OnCanvas("main scene/sceneUI/xuanxiang");
    ASSERT_NE(card, nullptr);
    card->GetComponent<SceneUI>()->OnEnter();
    Frames(1);
    EXPECT_EQ(Reward(), "");
    // The grave gives nothing, yet its node is used up and the one queued behind it moves to the
    // front.
    ASSERT_EQ(G().SceneData->scenes.size(), 1u);
    EXPECT_EQ(G().SceneData->scenes[0].type, "common_9");
    EXPECT_FLOAT_EQ(FileMgr::GetTili(), 9);
}

TEST_F(MapScene, AFishingRollThatYieldsNothingOpensNoPopupAndTheNodeStays) {
    FishRollData fish;
    fish.Number = "fr_1";
    // Rank 3 is the single one with a weight, so the draw is certain to reach the roll without a
    // potion.
    fish.Reward_rank.Set("3", 1);
    fish.Reward_roll.Set("3", "rm_missing");
    JsonDataMgr::SceneConfig.fish_roll.push_back(fish);
    Queue("fr_1").cost = 1;
    OnCanvas("main scene/sceneUI/xuanxiang")->GetComponent<SceneUI>()->OnEnter();
    Frames(1);
    EXPECT_EQ(Reward(), "");
    // Unlike the empty grave, the fishing node stays in the queue, though the stamina is spent all
    // the same.
    EXPECT_EQ(G().SceneData->scenes.size(), 2u);
    EXPECT_FLOAT_EQ(FileMgr::GetTili(), 9);
}

}  // namespace
