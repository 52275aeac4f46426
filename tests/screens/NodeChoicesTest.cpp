// The pray, rest and train screens and the card-drop dialog.
#include <gtest/gtest.h>

#include "battle/FightScene.h"
#include "core/hub/BackKey.h"
#include "engine/Input.h"
#include "screens/PraySceneUI.h"
#include "screens/RestSceneUI.h"
#include "screens/SkillDropUI.h"
#include "screens/SkillIndex.h"
#include "screens/TrainSceneUI.h"
#include "tests/screens/NodeScreens.h"

namespace {

// Opens the node screens on top of the map and follows what their choices cost and give. The pray,
// rest and train screens share the name "event scene", so Choose() can build the paths for each of
// them. The helpers add the config row, queue the node and open its screen; the tests then press a
// choice and check gold or stamina, the price label and the queue.
class NodeChoices : public NodeScreens {
protected:
    // child is appended as it stands, so it needs its own leading slash, as in "/cost".
    static std::string Choose(int n, const char* child = "") {
        return "event scene/center/Image/choose" + std::to_string(n) + child;
    }
    PraySceneUI* OpenPray() {
        PrayData row;
        row.Name = "pray_1";
        row.Des2 = "神龛";
        row.Choose1.Des = "移除一张手牌";
        // The first choice costs 50 and rises by 25 with each use: 50, 75, 100, 125.
        row.Choose1.Gold = 50;
        row.Choose1.Gold_up = 25;
        row.Choose2.Des = "幸运";
        row.Choose2.Gold = 80;
        row.Choose2.Luck = 3;
        // The row is added just once, so a test can call this again for a second visit without
        // doubling it.
        if (!JsonDataMgr::GetPrayDataByName("pray_1")) JsonDataMgr::SceneConfig.Pray_config.push_back(row);
        SceneMgr::PraySceneUi(Queue("pray_1"));
        return PraySceneUI::GetMe();
    }
    RestSceneUI* OpenRest() {
        RestData row;
        row.Name = "rest_1";
        // After the two texts come the stamina price, its rise per use, and the shares of health
        // and mana restored. This choice costs a steady 1; the next two start at 2 and 3 and rise
        // by 1 and 2.
        row.Choose1 = {"休息", "", 1, 0, 0.3f, 0.5f};
        row.Choose2 = {"研习", "", 2, 1, 0, 0};
        row.Choose3 = {"冥思", "", 3, 2, 0, 0};
        if (!JsonDataMgr::GetRestDataByName("rest_1")) JsonDataMgr::SceneConfig.rest_config.push_back(row);
        SceneMgr::RestSceneUi(Queue("rest_1"));
        return OnCanvas("event scene")->GetComponent<RestSceneUI>();
    }
    static void TrainRow(const std::string& enemyRoll) {
        TrainData row;
        row.Name = "train_1";
        row.Des2 = "训练场";
        row.Choose1 = {"力量", "", 1, 1, 1, 0, 0, "none", 0};
        row.Choose2 = {"敏捷", "", 0, 2, 0, 2, 0, "none", 0};
        row.Choose3 = {"智力", "", 1, 1, 0, 0, 1, "none", 0};
        // The last two values are the name of the enemy list to fight and the share of experience
        // the fight gives.
        row.Choose4 = {"实战", "", 1, 1, 0, 0, 0, enemyRoll, 0.5f};
        // Replaces the whole table, so the row with the wanted enemyRoll is the one found.
        JsonDataMgr::SceneConfig.Train_config = {row};
    }
    // Hand slot i (0..6) holds a card of that level.
    static void Hand(int i, const std::string& number, int level) {
        // Indexing does not grow the vector, so the slot must already exist.
        G().BackpackData->curSkills[static_cast<size_t>(i)] = Skill(number, "卡" + number, level);
    }
    // The key is held for one frame and released for another, so the next call counts as a new
    // press.
    void Back() {
        engine::Input::SetKey(engine::kBackKey, true);
        Frames(1);
        engine::Input::SetKey(engine::kBackKey, false);
        Frames(1);
    }
};

TEST_F(NodeChoices, PrayDropsCostMoreWithEachDropOfAVisit) {
    Hand(0, "z_1_1", 1);
    Hand(3, "z_2_2", 2);
    Hand(5, "z_3_1", 1);
    G().CurGameRoundData->Gold = 300;
    PraySceneUI* pray = OpenPray();
    ASSERT_NE(pray, nullptr);
    // A pray node offers two choices here, so the other two buttons are hidden.
    EXPECT_FALSE(Shown(Choose(3)));
    EXPECT_FALSE(Shown(Choose(4)));
    const float prices[] = {50, 75, 100};
    float gold = 300;
    for (float price : prices) {
        EXPECT_EQ(Plain(Choose(1, "/cost")), "(金币消耗:" + std::to_string(int(price)) + ")");
        Press(Choose(1));
        GameObject* dialog = OnCanvas("skilldrop scene");
        ASSERT_NE(dialog, nullptr);
        GameObject* list = dialog->FindChild("center/Card/Image");
        ASSERT_GT(list->childCount(), 0);
        // Dropped cards leave the list, so the first child is a different card each round, until
        // the three in slots 0, 3 and 5 are gone.
        SkillDropUI::GetMe()->ChooseCard(list->GetChild(0));
        Press("skilldrop scene/center/Button");
        // The closed dialog needs a frame to disappear; the next round looks it up by the same
        // name.
        Frames(1);
        gold -= price;
        EXPECT_FLOAT_EQ(Gold(), gold);
        EXPECT_EQ(OnCanvas("skilldrop scene"), nullptr);
    }
    // Three slots emptied, the hand keeps its seven slots.
    const auto& hand = G().BackpackData->curSkills;
    EXPECT_EQ(hand.size(), 7u);
    EXPECT_EQ(std::count_if(hand.begin(), hand.end(), [](const auto& s) { return s.has_value(); }), 0);
    EXPECT_EQ(Plain(Choose(1, "/cost")), "(金币消耗:125)");
    // A new visit starts at the first price again.
    OpenPray();
    EXPECT_EQ(Plain(Choose(1, "/cost")), "(金币消耗:50)");
}

TEST_F(NodeChoices, TheDropDialogShowsTheHandAndChargesOnlyAConfirmedDrop) {
    Hand(1, "z_1_1", 1);
    Hand(4, "z_2_1", 1);
    // Slots past the seventh are not part of the hand: the gift skill at index 8 must not be
    // offered, which is why the list has two children and not three.
    G().BackpackData->curSkills.resize(9);
    G().BackpackData->curSkills[8] = Skill("g_1_1", "天赋");  // a gift skill after the hand
    ASSERT_NE(OpenPray(), nullptr);
    Press(Choose(1));
    GameObject* list = OnCanvas("skilldrop scene/center/Card/Image");
    ASSERT_EQ(list->childCount(), 2);
    // SkillIndex counts from 1, so hand slots 1 and 4 appear as 2 and 5.
    EXPECT_EQ(list->GetChild(0)->GetComponent<SkillIndex>()->index, 2);
    EXPECT_EQ(list->GetChild(1)->GetComponent<SkillIndex>()->index, 5);
    // A second click on the chosen card takes the choice back.
    SkillDropUI::GetMe()->ChooseCard(list->GetChild(1));
    EXPECT_TRUE(list->GetChild(1)->FindChild("Texiao")->activeSelf());
    SkillDropUI::GetMe()->ChooseCard(list->GetChild(1));
    EXPECT_FALSE(list->GetChild(1)->FindChild("Texiao")->activeSelf());
    Press("skilldrop scene/center/Button");  // nothing chosen: only closes
    Frames(1);
    EXPECT_FLOAT_EQ(Gold(), 301);
    // Closing without a drop must not raise the price either, so the count behind it stays at 0.
    EXPECT_EQ(PraySceneUI::GetMe()->goldCount, 0);
    Press(Choose(1));
    Press("skilldrop scene/center/close");
    Frames(1);
    EXPECT_FLOAT_EQ(Gold(), 301);
    EXPECT_TRUE(G().BackpackData->curSkills[1].has_value());
    // The Back key closes the dialog only, not the pray screen below it.
    Press(Choose(1));
    Back();
    EXPECT_EQ(OnCanvas("skilldrop scene"), nullptr);
    EXPECT_NE(PraySceneUI::GetMe(), nullptr);
    // Both nodes are still queued: one Back press closes the top dialog and is not also taken as
    // leaving the pray node.
    EXPECT_EQ(G().SceneData->scenes.size(), 2u);
}

TEST_F(NodeChoices, PrayLuckIsBoughtOnceAVisit) {
    // One coin short of the price of 80, to test the edge of the check. With 100 the purchase goes
    // through and leaves 20.
    G().CurGameRoundData->Gold = 79;
    ASSERT_NE(OpenPray(), nullptr);
    EXPECT_EQ(Plain(Choose(2, "/cost")), "(金币消耗:80)");
    Press(Choose(2));
    EXPECT_EQ(Toast(), "金币不足!");
    G().CurGameRoundData->Gold = 100;
    Press(Choose(2));
    EXPECT_FLOAT_EQ(Gold(), 20);
    EXPECT_FLOAT_EQ(Gains().Luck, 3);
    EXPECT_EQ(Reward(), "幸运+3");
    EXPECT_FALSE(Shown(Choose(2)));
    G().CurGameRoundData->Gold = 10;
    Press(Choose(1));  // 10 < 50: no dialog
    EXPECT_EQ(OnCanvas("skilldrop scene"), nullptr);
}

// The heal is a share of the maximum, not of the missing health. The reward text cuts the
// fraction, so a gain of 46.5 reads +46.
TEST_F(NodeChoices, RestHealsAShareOfTheMaximum) {
    RestSceneUI* rest = OpenRest();
    ASSERT_NE(rest, nullptr);
    G().HeroData->CurChangeValue = CurChangeValue{10, 0, 0, 0};
    FileMgr::AddCurMp(0);
    EXPECT_EQ(Plain(Choose(1, "/cost")), "(体力消耗:1)");
    EXPECT_FALSE(Shown(Choose(4)));
    rest->OnButton1();
    EXPECT_FLOAT_EQ(Hp(), 56.5f);  // 10 + 155 x 0.3
    EXPECT_FLOAT_EQ(FileMgr::GetTili(), 9);
    EXPECT_EQ(Reward(), "生命值+46\n魔法值+20");
}

// The copy handed out is the level 1 form of a hand card: z_4_2 in the hand puts z_4_1 in the bag.
// Three copies cost 2, 3 and 4, which takes stamina from 10 to 1, and the next price of 5 is
// refused.
TEST_F(NodeChoices, RestCardCopiesCostMoreAndRefusalsDoNotRaiseThePrice) {
    Hand(0, "z_4_2", 2);
    // Creates the level 1 row that the copy is looked up under; without it the choice is refused,
    // as the last part of this test shows.
    Skill("z_4_1", "火球");
    RestSceneUI* rest = OpenRest();
    ASSERT_NE(rest, nullptr);
    for (int price : {2, 3, 4}) {
        EXPECT_EQ(Plain(Choose(2, "/cost")), "(体力消耗:" + std::to_string(price) + ")");
        const float before = FileMgr::GetTili();
        rest->OnButton2();
        EXPECT_FLOAT_EQ(FileMgr::GetTili(), before - price);
    }
    EXPECT_EQ(G().BackpackData->cards.Get("z_4_1")->Count, 3);
    EXPECT_FLOAT_EQ(FileMgr::GetTili(), 1);
    rest->OnButton2();  // 1 < 5
    EXPECT_EQ(Toast(), "体力不足!");

    // A full bag of other kinds refuses without raising the price.
    Clear();
    rest = OpenRest();
    G().SceneData->Tili = 10;
    G().BackpackData->cards = {};
    // Twelve different kinds fill the bag, so the copy cannot be added to an existing stack.
    for (int i = 0; i < 12; ++i) FileMgr::AddCard(Skill("k_" + std::to_string(i), "满"));
    Clear();
    rest = OpenRest();
    rest->OnButton2();
    EXPECT_EQ(Toast(), "技能包已满");
    EXPECT_FLOAT_EQ(FileMgr::GetTili(), 10);
    EXPECT_EQ(Plain(Choose(2, "/cost")), "(体力消耗:2)");
    // A missing level-1 form is refused too.
    G().BackpackData->cards = {};
    // No z_9_1 row exists, so this level 2 card has no level 1 form to copy.
    G().BackpackData->curSkills[0] = Skill("z_9_2", "孤卡", 2);
    rest->OnButton2();
    EXPECT_FLOAT_EQ(FileMgr::GetTili(), 10);
    EXPECT_EQ(Plain(Choose(2, "/cost")), "(体力消耗:2)");
}

TEST_F(NodeChoices, RestCardCopyNeedsAHandCardOfLevelTwoOrLess) {
    // Cards above level 2 sit at both ends of the hand, first slot and last, and neither may be
    // picked for copying.
    Hand(0, "z_4_3", 3);
    Hand(6, "z_5_3", 3);
    RestSceneUI* rest = OpenRest();
    rest->OnButton2();
    EXPECT_EQ(Toast(), "不符合条件");
    EXPECT_FLOAT_EQ(FileMgr::GetTili(), 10);
}

// The price starts at 3 and rises by 2: stamina goes from 10 to 7, then to 2, which is too little
// for the third try.
TEST_F(NodeChoices, RestLevelUpRaisesTheHerosLevel) {
    RestSceneUI* rest = OpenRest();
    rest->OnButton3();
    EXPECT_EQ(G().HeroData->level, 2);
    EXPECT_FLOAT_EQ(FileMgr::GetTili(), 7);
    EXPECT_EQ(Reward(), "等级+1");
    EXPECT_EQ(Plain(Choose(3, "/cost")), "(体力消耗:5)");
    rest->OnButton3();  // at the last level of the table: paid, shown, no level
    EXPECT_EQ(G().HeroData->level, 3);
    rest->OnButton3();
    EXPECT_EQ(Toast(), "体力不足!");
}

TEST_F(NodeChoices, TrainPricesRiseInTheNodeAndSurviveAReopening) {
    TrainRow("none");
    SceneMgr::TrainSceneUi(Queue("train_1"));
    TrainSceneUI* train = OnCanvas("event scene")->GetComponent<TrainSceneUI>();
    ASSERT_NE(train, nullptr);
    EXPECT_EQ(Plain(Choose(2, "/cost")), "");  // a price of 0 has no label
    for (int price : {1, 2, 3}) {
        EXPECT_EQ(Plain(Choose(1, "/cost")), "(体力消耗:" + std::to_string(price) + ")");
        train->OnButton1();
    }
    // 10 less 1, 2 and 3 leaves 4. The second choice starts at a price of 0, so it can be taken
    // without lowering this.
    EXPECT_FLOAT_EQ(FileMgr::GetTili(), 4);
    EXPECT_FLOAT_EQ(Gains().Strength, 3);
    EXPECT_EQ(Reward(), "力量+1");
    train->OnButton2();
    EXPECT_FLOAT_EQ(Gains().Agility, 2);
    // The node stores the price rise of each choice, not the number of uses: three uses at 1 give
    // 3, while a single use at 2 gives 2.
    const std::vector<int> saved = {3, 2, 0, 0};
    EXPECT_EQ(G().SceneData->scenes[0].trainDatas, saved);
    // The queued node carries them: a new visit continues with the raised prices.
    Clear();
    // The labels add the stored rise to the base price: 1 + 3 = 4 for the first choice and 0 + 2 =
    // 2 for the second.
    SceneMgr::TrainSceneUi(G().SceneData->scenes[0]);
    EXPECT_EQ(Plain(Choose(1, "/cost")), "(体力消耗:4)");
    EXPECT_EQ(Plain(Choose(2, "/cost")), "(体力消耗:2)");
}

// A fight that cannot be set up has to be refused before anything changes: stamina stays at 10,
// the price stays at 1 and no fight scene appears.
TEST_F(NodeChoices, TrainFightNeedsItsMonsterRowBeforeTheStaminaIsPaid) {
    TrainRow("common_missing");
    SceneMgr::TrainSceneUi(Queue("train_1"));
    TrainSceneUI* train = OnCanvas("event scene")->GetComponent<TrainSceneUI>();
    train->OnButton4();
    EXPECT_FLOAT_EQ(FileMgr::GetTili(), 10);
    EXPECT_FALSE(FightScene::Exists());
    EXPECT_EQ(Plain(Choose(4, "/cost")), "(体力消耗:1)");
}

TEST_F(NodeChoices, TrainFightOpensATrainingFightWithThePriceAlreadyRaised) {
    EnemyListData fights;
    fights.Name = "common_1";
    fights.Tili_cost = 1;
    // The list holds a single group, so the draw is certain and the scene name can be checked
    // below.
    fights.Enemy_group.Set("1", "g_slime");
    JsonDataMgr::SceneConfig.enemylist_config.push_back(fights);
    MonsterGroupData group;
    group.Name = "g_slime";
    JsonDataMgr::SceneConfig.monstergroup_config.push_back(group);
    TrainRow("common_1");
    SceneMgr::TrainSceneUi(Queue("train_1"));
    OnCanvas("event scene")->GetComponent<TrainSceneUI>()->OnButton4();
    ASSERT_TRUE(FightScene::Exists());
    EXPECT_TRUE(FightScene::_instance->isTrain);
    EXPECT_EQ(FightScene::_instance->SceneGameData.scene, "g_slime");
    EXPECT_EQ(FightScene::_instance->SceneGameData.monsterLevel, 0);
    // The experience share comes from the fourth choice of the train row.
    EXPECT_FLOAT_EQ(FightScene::_instance->SceneGameData.ExpPer, 0.5f);
    EXPECT_FLOAT_EQ(FileMgr::GetTili(), 9);
    // Payment and price rise are stored before the fight takes over, so they hold however the
    // fight ends.
    EXPECT_EQ(G().SceneData->scenes[0].trainDatas[3], 1);
    EXPECT_EQ(Plain(Choose(4, "/cost")), "(体力消耗:2)");
    // The train screen is hidden, not destroyed, and can therefore come back after the fight.
    EXPECT_FALSE(Shown("event scene"));
    // The fight's end shows the train screen again over the map.
    SceneMgr::MainScene(true);
    Frames(1);
    EXPECT_TRUE(Shown("event scene"));
    // A training fight does not use up the node; it is still queued ahead of the next one.
    EXPECT_EQ(G().SceneData->scenes.size(), 2u);
}

// One key press must be handled by a single screen. Leaving the pray screen this way also drops
// its node from the queue, so "common_9" moves up to index 0, and the map below must not react
// with its own quit box.
TEST_F(NodeChoices, TheBackKeyLeavesTheNodeScreenAndNotTheMap) {
    ASSERT_NE(OpenPray(), nullptr);
    Back();
    EXPECT_EQ(OnCanvas("event scene"), nullptr);
    EXPECT_EQ(OnCanvas("message1 scene"), nullptr);  // the map's quit box
    ASSERT_EQ(G().SceneData->scenes.size(), 1u);
    EXPECT_EQ(G().SceneData->scenes[0].type, "common_9");
}

}  // namespace
