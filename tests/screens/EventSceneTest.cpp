/*
 * Drives the event screen through its choices: the cost label, the charge or refusal, the roll
 * between reward and punishment, the popup and the end code. Tests add table rows, queue an event
 * node, open its screen and then call the button handlers or OnReward directly, which also reaches
 * choices that are hidden. Gold, HP, bag and node queue live in shared game data, so presses
 * within one test build on each other and their order matters. Expected values start from 301
 * gold, 155 HP and a queue where the event stands before a common_9 node.
 */
#include <gtest/gtest.h>

#include "battle/FightScene.h"
#include "screens/EventSceneUI.h"
#include "screens/MainScene.h"
#include "tests/screens/NodeScreens.h"

namespace {

class EventScene : public NodeScreens {
protected:
    // The punishment is fixed at 1 gold with end code 0, so a lost roll shows up as exactly one
    // more gold and leaves the choice usable. A gailv of 1 wins the roll and 0 loses it.
    static ChooseData Choice(const std::string& des, const std::string& costType, float costNum, float gailv,
                             const std::string& reward, int rewardNum, int rewardEnd,
                             const std::string& rewardStr = "none") {
        ChooseData c;
        c.Des = des;
        c.Cost_type = costType;
        c.Cost_num = costNum;
        c.Gailv = gailv;
        c.Reward_type = reward;
        c.Reward_num = rewardNum;
        c.Reward_end = rewardEnd;
        c.reward = rewardStr;
        c.Punish_type = "Gold";
        c.Punish_num = 1;
        c.Punish_end = 0;
        c.Punish = "none";
        return c;
    }
    // Returns a reference to the entry inside the table, not to the local e, so a test can fill in
    // Choose1 to Choose4 after the call. Do that before the screen is opened.
    static EventConfigData& Row(const std::string& name, int chooseNum) {
        EventConfigData e;
        e.Name = name;
        e.Choose_num = chooseNum;
        e.Des2 = "泉水";
        e.Pic2 = "event_spring_big";
        return JsonDataMgr::SceneConfig.event_config.emplace_back(e);
    }
    // Queues a new node on each call, so a test that already holds a queued node calls
    // SceneMgr::EventSceneUi itself. Gives nullptr when no screen object is on the canvas.
    EventSceneUI* Open(const std::string& event) {
        SceneMgr::EventSceneUi(Queue("eventlist_1", event));
        GameObject* obj = OnCanvas("event scene");
        return obj ? obj->GetComponent<EventSceneUI>() : nullptr;
    }
    // n counts from 1 and child brings its own slash: Choose(2, "/cost") ends in "choose2/cost".
    static std::string Choose(int n, const char* child = "") {
        return "event scene/center/Image/choose" + std::to_string(n) + child;
    }
};

// Amounts are cut toward zero, not rounded: 40.9 reads 40 and -2.7 reads -2. Goldper is a share of
// the gold held, so 0.5 of 301 is 150.5 and reads 150. A zero amount gives no label, and a type
// that matches no name falls back to the last label, as "none" and "gold" do.
TEST_F(EventScene, CostLabels) {
    struct Case {
        const char* type;
        float num;
        const char* label;
    } cases[] = {
        {"Gold", 0, ""},
        {"Hp", 0, ""},
        {"Hp", 15, "(生命值消耗:15)"},
        {"Gold", 40.9f, "(金币消耗:40)"},
        {"Goldper", 0.5f, "(金币消耗:150)"},  // 301 gold
        {"Strength", -2.7f, "(力量损失:-2)"},
        {"Agility", 1, "(敏捷损失:1)"},
        {"Intellect", 2, "(智力损失:2)"},
        {"Luck", 3, "(幸运损失:3)"},
        {"Weapon_lose", 2, "(装备丢失:2)"},
        {"none", 3, "(体力消耗:3)"},
        {"gold", 3, "(体力消耗:3)"},  // the type names are case-sensitive
    };
    for (const Case& c : cases) EXPECT_EQ(EventSceneUI::GetCostStr(c.type, c.num), c.label) << c.type << " " << c.num;
}

// With Choose_num 2 the screen shows choices 1 and 2, but 3 and 4 must still carry their text and
// cost while hidden.
TEST_F(EventScene, ChooseNumShowsTheFirstChoicesAndFillsTheHiddenOnes) {
    EventConfigData& row = Row("event_a", 2);
    row.Choose1 = Choice("饮用泉水", "none", 0, 1, "Hp", 5, 3);
    row.Choose2 = Choice("摸索", "Hp", 15, 1, "Gold", 5, 3);
    row.Choose3 = Choice("第三", "Gold", 20, 1, "Gold", 5, 3);
    row.Choose4 = Choice("第四", "none", 0, 1, "Gold", 5, 3);
    ASSERT_NE(Open("event_a"), nullptr);
    EXPECT_EQ(Plain("event scene/center/Image/Text"), "泉水");
    const bool shown[] = {true, true, false, false};
    const char* texts[] = {"饮用泉水", "摸索", "第三", "第四"};
    const char* costs[] = {"", "(生命值消耗:15)", "(金币消耗:20)", ""};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(Shown(Choose(n)), shown[n - 1]) << n;
        EXPECT_EQ(Plain(Choose(n, "/Text")), texts[n - 1]) << n;
        EXPECT_EQ(Plain(Choose(n, "/cost")), costs[n - 1]) << n;
    }
    // The first screen is cleared and a frame run before the second opens under the same object
    // name, so that the path lookups read the new one.
    SceneMgr::ClearScene();
    Frames(1);
    // 5 is more than the four choices there are, and it hides all of them instead of showing four.
    Row("event_b", 5).Choose1 = Choice("一", "none", 0, 1, "Gold", 5, 3);
    ASSERT_NE(Open("event_b"), nullptr);
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(Shown(Choose(n))) << n;
}

TEST_F(EventScene, AMissingEventRowHidesEveryChoiceAndTheyDoNothing) {
    EventSceneUI* screen = Open("event_gone");
    ASSERT_NE(screen, nullptr);
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(Shown(Choose(n))) << n;
    // Calling the handlers directly gets past the hidden buttons. With no row behind them they
    // must neither change the gold nor open a popup.
    screen->OnButton1();
    screen->OnButton4();
    EXPECT_FLOAT_EQ(Gold(), 301);
    EXPECT_EQ(Reward(), "");
    // Leaving still works: the node leaves the queue.
    Press("event scene/center/Image/close");
    Frames(1);
    ASSERT_EQ(G().SceneData->scenes.size(), 1u);
    EXPECT_EQ(G().SceneData->scenes[0].type, "common_9");
}

TEST_F(EventScene, CostsAreChargedOrTheChoiceIsRefused) {
    EventConfigData& row = Row("event_a", 4);
    row.Choose1 = Choice("金币", "Goldper", 0.5f, 1, "none", 0, 0);
    row.Choose2 = Choice("生命", "Hp", 155, 1, "none", 0, 0);
    row.Choose3 = Choice("金币", "Gold", 200, 1, "none", 0, 0);
    row.Choose4 = Choice("力量", "Strength", -2, 1, "none", 0, 0);
    EventSceneUI* screen = Open("event_a");
    ASSERT_NE(screen, nullptr);
    // The order of presses matters: 301 gold could pay the 200 of choice 3, which is refused only
    // because this press has already taken half.
    screen->OnButton1();  // half of 301, as a float
    EXPECT_FLOAT_EQ(Gold(), 150.5f);
    screen->OnButton3();  // 200 > 150.5: refused
    EXPECT_FLOAT_EQ(Gold(), 150.5f);
    // A cost equal to what is held is accepted, so this choice can bring HP down to exactly 0.
    screen->OnButton2();  // full HP 155 pays a cost of 155
    EXPECT_FLOAT_EQ(Hp(), 0);
    screen->OnButton2();  // 0 < 155: refused
    EXPECT_FLOAT_EQ(Hp(), 0);
    // An attribute cost carries its own sign and is added to the gains, so two presses at -2 give
    // -4.
    screen->OnButton4();
    screen->OnButton4();
    EXPECT_FLOAT_EQ(Gains().Strength, -4);
}

TEST_F(EventScene, OutcomesShowTheirTexts) {
    // For plain amounts a plus sign is written only above zero, so 0 reads without a sign. Hpper
    // is a share and has no sign: 1 reads 155, the full HP, although the case before it was a loss
    // of 20.
    struct Case {
        const char* type;
        int num;
        const char* text;
    } cases[] = {
        {"Strength", -3, "力量-3"},
        {"Strength", 0, "力量0"},
        {"Agility", 2, "敏捷+2"},
        {"Intellect", 1, "智力+1"},
        {"Luck", 4, "幸运+4"},
        {"Mana_regeneration", 1, "魔法回复速度+1"},
        {"All", 1, "力量+1 敏捷+1 智力+1"},
        {"Hp", -20, "生命值-20"},
        {"Hpper", 1, "生命值155"},
        {"Gold", 50, "金币+50"},
        {"nothing", 5, ""},
    };
    Row("event_a", 1);
    EventSceneUI* screen = Open("event_a");
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        // Skips cost, roll and end code: only the outcome itself is applied and shown.
        screen->OnReward(c.type, float(c.num), "", "none");
        EXPECT_EQ(Reward(), c.text) << c.type << " " << c.num;
        // The popup must be gone before the next case, or Reward() could read the old one. The
        // last case depends on it, as it expects no text.
        for (GameObject* child : Canvas()->Children())
            if (child->name == "reward scene") engine::Destroy(child);
        Frames(1);
    }
    // The cases ran on one screen and add up. Strength is -3 + 0 + 1 = -2, Agility 2 + 1 = 3 and
    // Intellect 1 + 1 = 2, where the 1 comes from "All".
    const EventProperty gains = Gains();
    EXPECT_FLOAT_EQ(gains.Strength, -2);
    EXPECT_FLOAT_EQ(gains.Agility, 3);
    EXPECT_FLOAT_EQ(gains.Intellect, 2);
    EXPECT_FLOAT_EQ(gains.Luck, 4);
    EXPECT_FLOAT_EQ(gains.Mana_regeneration, 1);
}

TEST_F(EventScene, AGoldOutcomeShowsTheAmountBeforeTheGoldSpecialsRaiseIt) {
    SpecialData jinbi;
    jinbi.Number = "jinbi20";
    jinbi.Type = "jinbi";
    jinbi.Float["1"] = 0.2f;
    JsonDataMgr::SkillConfig.special_config.push_back(jinbi);
    SkillData& skill = Skill("z_gold_1", "聚财");
    skill.Xiaoguo1.Special = "jinbi20";
    // The skill names the special in Xiaoguo1 and sits in a slot of curSkills, which is how the
    // special reaches the payout.
    G().BackpackData->curSkills[0] = skill;
    Row("event_a", 1).Choose1 = Choice("索要金币", "none", 0, 1, "Gold", 50, 0);
    EventSceneUI* screen = Open("event_a");
    ASSERT_NE(screen, nullptr);
    screen->OnButton1();
    // The popup keeps the table's 50, while the purse gets 50 plus a fifth of it: 301 + 50 + 10 =
    // 361.
    EXPECT_EQ(Reward(), "金币+50");
    EXPECT_FLOAT_EQ(Gold(), 361);
}

TEST_F(EventScene, TheChanceDecidesBetweenRewardAndPunishment) {
    EventConfigData& row = Row("event_a", 2);
    row.Choose1 = Choice("必败", "none", 0, 0, "Gold", 100, 0);  // punishment: 1 gold
    row.Choose2 = Choice("必胜", "none", 0, 1, "Gold", 100, 0);
    EventSceneUI* screen = Open("event_a");
    ASSERT_NE(screen, nullptr);
    // Repeated presses guard the ends of the range: a single win at chance 0 would add 100 instead
    // of 1, and a single loss at chance 1 the reverse. The sums are 301 + 20 * 1 = 321, then 321 +
    // 5 * 100 = 821.
    for (int i = 0; i < 20; ++i) screen->OnButton1();
    EXPECT_FLOAT_EQ(Gold(), 321);
    for (int i = 0; i < 5; ++i) screen->OnButton2();
    EXPECT_FLOAT_EQ(Gold(), 821);
}

// Code 0 keeps the choice, 2 hides it and 3 leaves the event. RewardOk follows each press, and for
// code 3 the queue count shows that leaving waits for it.
TEST_F(EventScene, EndCodesHideTheChoiceLeaveOrLetItBeTakenAgain) {
    EventConfigData& row = Row("event_a", 4);
    row.Choose1 = Choice("再来", "Hp", 10, 1, "Strength", 1, 0);
    row.Choose2 = Choice("离开", "none", 0, 1, "Agility", 1, 3);
    row.Choose3 = Choice("一次", "none", 0, 1, "Intellect", 1, 2);
    row.Choose4 = Choice("其他", "none", 0, 1, "Luck", 1, 0);
    EventSceneUI* screen = Open("event_a");
    ASSERT_NE(screen, nullptr);

    screen->OnButton3();
    RewardOk();
    EXPECT_FALSE(Shown(Choose(3)));
    for (int n : {1, 2, 4}) EXPECT_TRUE(Shown(Choose(n))) << n;

    // Code 0 on an HP cost: pay and roll again.
    screen->OnButton1();
    RewardOk();
    screen->OnButton1();
    RewardOk();
    // Both presses were charged: 155 - 2 * 10 = 135.
    EXPECT_FLOAT_EQ(Hp(), 135);
    EXPECT_FLOAT_EQ(Gains().Strength, 2);
    EXPECT_TRUE(Shown(Choose(1)));

    screen->OnButton2();
    EXPECT_EQ(G().SceneData->scenes.size(), 2u);  // the popup is still open
    RewardOk();
    ASSERT_EQ(G().SceneData->scenes.size(), 1u);
    EXPECT_EQ(G().SceneData->scenes[0].type, "common_9");
    EXPECT_EQ(OnCanvas("event scene"), nullptr);
}

TEST_F(EventScene, WeaponLoseTakesAtMostCostMinusOnePiecesFromTheBag) {
    Row("event_a", 2).Choose1 = Choice("丢失", "Weapon_lose", 2, 1, "none", 0, 0);
    EventSceneUI* screen = Open("event_a");
    ASSERT_NE(screen, nullptr);
    screen->OnButton1();  // an empty bag loses nothing
    EXPECT_TRUE(G().BackpackData->equips.empty());
    EquipProperty piece;
    piece.name = "剑";
    G().BackpackData->equips = {piece, piece, piece};
    G().BackpackData->curEquips[0] = piece;
    // The loss is random, here 0 or 1 piece per press, so one press proves little. Twenty presses
    // are checked against the upper bound, and lowest shows that at least one of them took a
    // piece.
    size_t lowest = 3;
    for (int i = 0; i < 20; ++i) {
        const size_t before = G().BackpackData->equips.size();
        screen->OnButton1();
        // Both sizes are unsigned, so a bag that grew would wrap to a huge number and fail here
        // too.
        EXPECT_LE(before - G().BackpackData->equips.size(), 1u);
        lowest = std::min(lowest, G().BackpackData->equips.size());
    }
    EXPECT_LT(lowest, 3u);
    EXPECT_TRUE(G().BackpackData->curEquips[0].has_value());  // worn pieces stay
}

TEST_F(EventScene, ABattleFightsACopyOfTheNodeAndLeavesTheQueuedNodeAlone) {
    EnemyListData fights;
    fights.Name = "common_1";
    // The "none" group is an entry the pick has to pass over, so the fight below must be g_wolves.
    fights.Enemy_group.Set("1", "none");
    fights.Enemy_group.Set("2", "g_wolves");
    JsonDataMgr::SceneConfig.enemylist_config.push_back(fights);
    EventConfigData& row = Row("event_a", 2);
    row.Choose1 = Choice("战斗", "none", 0, 1, "Battle", 0, 2, "common_1");
    row.Choose2 = Choice("离开并战斗", "none", 0, 1, "Battle", 0, 3, "common_1");
    SceneGameData& queued = Queue("eventlist_1", "event_a");
    queued.cost = 2;
    queued.ExpPer = 1;
    // Must be a copy: queued refers to the node in the queue, and comparing that with scenes[0]
    // would compare the node with itself.
    const SceneGameData before = queued;
    SceneMgr::EventSceneUi(queued);
    EventSceneUI* screen = OnCanvas("event scene")->GetComponent<EventSceneUI>();
    screen->OnButton1();
    ASSERT_TRUE(FightScene::Exists());
    // Refers into the running fight, so it is not used after the MainScene call below. The second
    // fight is read through _instance again.
    const SceneGameData& fight = FightScene::_instance->SceneGameData;
    EXPECT_EQ(fight.scene, "g_wolves");
    EXPECT_EQ(fight.type, "eventlist_1");
    EXPECT_FLOAT_EQ(fight.cost, 2);
    EXPECT_FLOAT_EQ(fight.ExpPer, 1);
    EXPECT_EQ(fight.monsterLevel, 0);
    EXPECT_TRUE(FightScene::_instance->isTrain);
    // The queued event is untouched, and its screen waits hidden under the fight.
    EXPECT_EQ(G().SceneData->scenes[0].scene, before.scene);
    EXPECT_EQ(G().SceneData->scenes.size(), 2u);
    EXPECT_FALSE(Shown("event scene"));
    EXPECT_FALSE(Shown(Choose(1)));

    // End code 3: the event is left before the fight starts.
    SceneMgr::MainScene(true);
    Frames(1);
    // The event is still queued, since code 2 hid only the choice, so its screen can be looked up
    // again for the second one.
    screen = OnCanvas("event scene")->GetComponent<EventSceneUI>();
    screen->OnButton2();
    Frames(1);
    ASSERT_EQ(G().SceneData->scenes.size(), 1u);
    EXPECT_EQ(G().SceneData->scenes[0].type, "common_9");
    ASSERT_TRUE(FightScene::Exists());
    EXPECT_EQ(FightScene::_instance->SceneGameData.scene, "g_wolves");
    EXPECT_EQ(OnCanvas("event scene"), nullptr);
}

TEST_F(EventScene, CardAndWeaponOutcomesFillTheBags) {
    Skill("z_5_1", "火球");
    CardData card;
    card.Number = "c_5";
    // The outcome names the skill z_5_1, not the card number c_5, and the bag is looked up by the
    // skill as well.
    card.Skill = "z_5_1";
    JsonDataMgr::SkillConfig.card_config.push_back(card);
    Row("event_a", 1);
    EventSceneUI* screen = Open("event_a");
    ASSERT_NE(screen, nullptr);
    screen->OnReward("Card", 2, "", "z_5_1");
    // "(open)" stands for a popup that is up without a result text, as against the empty string
    // when there is no popup.
    EXPECT_EQ(Reward(), "(open)");
    ASSERT_NE(G().BackpackData->cards.Get("z_5_1"), nullptr);
    EXPECT_EQ(G().BackpackData->cards.Get("z_5_1")->Count, 2);
    screen->OnReward("Card", 1, "", "z_missing");  // nothing found: the popup lists nothing
    EXPECT_EQ(G().BackpackData->cards.size(), 1u);
    // The card popups have to go first, or the last check would find one of them.
    Clear();
    // A roll that yields no piece shows nothing at all.
    screen = Open("event_a");
    screen->OnReward("Weapon_roll", 1, "", "wr_missing");
    EXPECT_EQ(Reward(), "");
}

}  // namespace
