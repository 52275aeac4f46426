/*
 * Opens single map node cards and checks what they show, what they charge and what they write back
 * to the saved data. SetUp() prepares a profile with a level 5 hero; Role() and Group() add the
 * monster rows, and Node() and Card() make a node, queue it and open its card. Card and test meet
 * in FileMgr::GameData, so stamina, difficulty and boss state have to be set before the step that
 * reads them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/SceneUI.h"
#include "tests/services/ScriptedVideo.h"
#include "tests/screens/ScreenRows.h"

using engine::GameObject;

namespace {

class MapNodeCard : public ScreenRows {
protected:
    void SetUp() override {
        // The base scene comes first, then Profile(), because the lines after it dereference
        // GameData and add the parts a card needs.
        ScreenRows::SetUp();
        Profile();
        FileMgr::GameData->SceneData.emplace();
        FileMgr::GameData->SceneData->MaxTili = 10;
        FileMgr::GameData->SceneData->scene = 1;
        FileMgr::GameData->HeroData.emplace();
        FileMgr::GameData->HeroData->level = 5;
    }
    static void Role(const std::string& name, int minLevel) {
        RoleData r;
        r.Name = name;
        r.MIn_level = minLevel;
        JsonDataMgr::RoleConfig.hero_config.push_back(r);
    }
    // Members are stored under text positions counted from 1, so {"bat", "wolf"} becomes "1" and
    // "2".
    static void Group(const std::string& name, const std::vector<std::string>& roles) {
        MonsterGroupData g;
        g.Name = name;
        int pos = 1;
        for (const std::string& r : roles) g.Enemy.Set(std::to_string(pos++), r);
        JsonDataMgr::SceneConfig.monstergroup_config.push_back(g);
    }
    static SceneGameData Node(const std::string& type, float cost, const std::string& group = "") {
        SceneGameData n;
        n.type = type;
        n.scene = group;
        n.cost = cost;
        n.canClose = 1;
        n.des = "描述";
        n.Button_text = "进入";
        return n;
    }
    // Opens a card for the node queued in slot 0.
    SceneUI* Card(const SceneGameData& node) {
        // Replaces the whole queue, so slot 0 and the node passed to the card agree. The card
        // writes to the queued copy, not to the caller's node.
        FileMgr::GameData->SceneData->scenes = {node};
        SceneMgr::SceneUI(Canvas(), 0, node);
        GameObject* obj = OnCanvas("xuanxiang");
        return obj ? obj->GetComponent<SceneUI>() : nullptr;
    }
    // Gives an empty string when no toast is open, which lets the tables below use "" for "no
    // toast expected".
    static std::string Toast() {
        GameObject* t = OnCanvas(std::string(SceneMgr::kToastName) + "/center/Text");
        engine::Text* text = t ? t->GetComponent<engine::Text>() : nullptr;
        return text ? text->PlainText() : "";
    }
};

TEST_F(MapNodeCard, KindWordsDecideInTheCardsOrder) {
    // The words are searched for inside the type, so order decides when two occur: "next_boss_1"
    // is a boss because that word is tried before "next". A type without a known word returns
    // false and leaves the kind as the caller set it.
    struct Case {
        const char* type;
        bool found;
        SceneType kind;
    } cases[] = {
        {"common_1", true, SceneType::common},     {"elite_2", true, SceneType::elite},
        {"boss_3", true, SceneType::boss},         {"special_1", true, SceneType::special},
        {"rewardshop_2", true, SceneType::shop},   {"frog_pond", true, SceneType::fish},
        {"train_1", true, SceneType::train},       {"rest_1", true, SceneType::rest},
        {"pray_1", true, SceneType::pray},         {"post_1", true, SceneType::post},
        {"grave_1", true, SceneType::grave},       {"next_1", true, SceneType::next},
        {"win_1", true, SceneType::win},           {"eventlist_1", true, SceneType::eventlist},
        {"next_boss_1", true, SceneType::boss},    {"nothing", false, SceneType::common},
    };
    for (const Case& c : cases) {
        SceneType kind = SceneType::common;
        EXPECT_EQ(SceneUI::KindOfCard(c.type, kind), c.found) << c.type;
        EXPECT_EQ(kind, c.kind) << c.type;
    }
}

TEST_F(MapNodeCard, MonsterLevelTakesTheGroupsHighestMinimumAndTheDifficulty) {
    Role("wolf", 7);
    Role("bat", 3);
    Group("g1", {"bat", "wolf", "ghost"});  // "ghost" has no row and is passed over
    Group("g2", {"bat"});
    // The base is the larger of the hero's level and the group's highest minimum: hero 5 gives 7
    // with g1 and 5 with g2, hero 9 stays 9. Difficulty 2 adds 1 (5 to 6), difficulty 1 adds
    // nothing, and a boss at difficulty 0 adds 2 (5 to 7). An unknown group leaves the hero's
    // level.
    struct Case {
        const char* group;
        int hero, difficulty;
        SceneType kind;
        int level;
    } cases[] = {
        {"g1", 5, 4, SceneType::elite, 11},  {"g1", 5, 0, SceneType::common, 7},
        {"g1", 5, 1, SceneType::common, 7},  {"g2", 5, 2, SceneType::common, 6},
        {"g2", 5, 0, SceneType::boss, 7},    {"g2", 5, 3, SceneType::special, 9},
        {"none", 4, 0, SceneType::common, 4}, {"g1", 9, 0, SceneType::common, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SceneUI::MonsterLevel(c.group, c.hero, c.difficulty, c.kind), c.level)
            << c.group << " hero " << c.hero << " difficulty " << c.difficulty;
}

TEST_F(MapNodeCard, TheMonsterLevelIsFixedTheFirstTimeACardShowsIt) {
    Role("wolf", 7);
    Group("g1", {"wolf"});
    FileMgr::GameData->PlayerData->difficulty = 4;
    SceneUI* card = Card(Node("elite_1", 1, "g1"));
    ASSERT_NE(card, nullptr);
    // Wolf's minimum of 7 beats the hero's 5, and elite at difficulty 4 raises it to 11, as in the
    // table above. The number is read from the queue, where the card has stored it.
    EXPECT_EQ(FileMgr::GameData->SceneData->scenes[0].monsterLevel, 11);
    EXPECT_EQ(card->levelUi->PlainText(), "11");
    EXPECT_TRUE(OnCanvas("xuanxiang/rolebg")->activeSelf());
    EXPECT_TRUE(OnCanvas("xuanxiang/rolebg/tag1")->activeSelf());
    EXPECT_FALSE(OnCanvas("xuanxiang/bg")->activeSelf());
    EXPECT_EQ(card->cost, 1);

    // A level-up later does not move it: the queued node carries it.
    FileMgr::GameData->HeroData->level = 12;
    // Worked out afresh, the level would now start at 12 and end at 16. It stays 11 because a
    // level stored in the node is kept.
    card->UpdateUi(0, FileMgr::GameData->SceneData->scenes[0]);
    EXPECT_EQ(card->levelUi->PlainText(), "11");
}

TEST_F(MapNodeCard, EnteringPaysTheStaminaOrRefusesWithTheRightToast) {
    // A balance equal to the cost is enough: 2 for 2 leaves 0. A refusal takes nothing, and its
    // toast depends on the balance: one text at exactly 0, another when some is left but too
    // little.
    struct Case {
        float tili, cost, after;
        const char* toast;
    } cases[] = {
        {2, 2, 0, ""},
        {0, 1, 0, "体力耗尽，挑战首领或进行新游戏"},
        {0.5f, 1, 0.5f, "体力不足!"},
    };
    for (const Case& c : cases) {
        // A toast left over from the previous round would be found by Toast() and read as the
        // answer of this one.
        for (GameObject* child : Canvas()->Children()) engine::Destroy(child);  // toasts too
        Frames(1);
        FileMgr::GameData->SceneData->Tili = c.tili;
        SceneUI* card = Card(Node("grave_1", c.cost));  // a grave without its row does nothing more
        ASSERT_NE(card, nullptr);
        card->OnEnter();
        EXPECT_FLOAT_EQ(FileMgr::GetTili(), c.after) << c.tili << " for " << c.cost;
        EXPECT_EQ(Toast(), c.toast) << c.tili << " for " << c.cost;
    }
}

TEST_F(MapNodeCard, SkippingCostsOneForFightsAndNothingOtherwise) {
    struct Case {
        // Both start with 3 stamina: skipping the fight leaves 2, skipping the rest leaves 3.
        const char* type;
        float after;
    } cases[] = {{"common_1", 2}, {"rest_1", 3}};
    for (const Case& c : cases) {
        SceneMgr::ClearScene();
        Frames(1);
        FileMgr::GameData->SceneData->Tili = 3;
        SceneGameData node = Node(c.type, 1, "g");
        node.closeTip = "跳过？";
        // A second node stays behind slot 0, so the queue isn't empty once the first is skipped.
        FileMgr::GameData->SceneData->scenes = {node, Node("rest_9", 1)};
        SceneMgr::SceneUI(Canvas(), 0, node);
        SceneUI* card = OnCanvas("xuanxiang")->GetComponent<SceneUI>();
        card->OnClose();
        GameObject* ok = OnCanvas("message1 scene/center/Image/queding");
        ASSERT_NE(ok, nullptr) << c.type;
        ok->GetComponent<engine::Button>()->Press();
        EXPECT_FLOAT_EQ(FileMgr::GetTili(), c.after) << c.type;
    }
}

TEST_F(MapNodeCard, ACardAsksForAVideoWhenNoneIsLoaded) {
    auto video = std::make_unique<ScriptedVideo>();
    // Install() takes ownership, so this plain pointer is good just until the video is replaced by
    // null at the end of the test. That last call also keeps the scripted video out of later
    // tests.
    ScriptedVideo* sdk = video.get();
    engine::RewardedVideo::Install(std::move(video));
    ASSERT_NE(Card(Node("rest_1", 1)), nullptr);
    EXPECT_EQ(sdk->loads, 1);
    sdk->loaded = true;
    ASSERT_NE(Card(Node("rest_1", 1)), nullptr);
    EXPECT_EQ(sdk->loads, 1) << "a loaded video is kept";
    engine::RewardedVideo::Install(nullptr);
}

TEST_F(MapNodeCard, ANodeThatMayNotBeSkippedHidesItsSkipButton) {
    SceneGameData node = Node("boss_1", 1);
    node.canClose = 0;
    ASSERT_NE(Card(node), nullptr);
    EXPECT_FALSE(OnCanvas("xuanxiang/close")->activeSelf());
    EXPECT_TRUE(OnCanvas("xuanxiang/change")->activeSelf());
    // Marks the chapter's boss as swapped. The card has to be opened again, since the buttons are
    // checked on a fresh card that reads this value.
    FileMgr::GameData->SceneData->boss = 1;
    SceneMgr::ClearScene();
    Frames(1);
    ASSERT_NE(Card(node), nullptr);
    EXPECT_FALSE(OnCanvas("xuanxiang/change")->activeSelf());
}

}  // namespace
