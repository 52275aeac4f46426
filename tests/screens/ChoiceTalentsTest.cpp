/*
 * Covers the screen where a run is chosen: difficulty, hero, talents and the card and tag pickers,
 * up to the start of the run. The pickers and the talent panel edit a working copy held by the
 * choice screen, and Jixu writes it to the profile when the run starts. The first fixture fills
 * small tables by hand so the numbers can be followed; the second loads the full tables and
 * compares two starts. Tables and profile are shared static state, so rows must be added before
 * the screen that shows them is opened.
 */
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/ChoiceScene.h"
#include "screens/GiftCardUI.h"
#include "screens/GiftTypeUI.h"
#include "screens/GiftUI.h"
#include "screens/PlayerUI.h"
#include "screens/SelectUI.h"
#include "tests/screens/ScreenRows.h"

using engine::GameObject;

namespace {

class ChoiceTalents : public ScreenRows {
protected:
    void SetUp() override {
        ScreenRows::SetUp();
        Profile();
        PlayerData& p = *FileMgr::GameData->PlayerData;
        p.Level = 1;
        p.difficultyLock = 2;
        FileMgr::GameData->GameGiftData = FileMgr::NewGameGiftData();
        // The gift table as shipped, in the parts the screens read.
        int costs[] = {1, 1, 1, 1, 3, 3, 4, 2}, maxes[] = {5, 10, 10, 10, 3, 3, 3, 3};
        // The arrays are indexed by n - 1, so gift5 costs 3 points a level and stops at level 3.
        // Only gift1 has a Num of 50, which the gold of a new run is worked out from.
        for (int n = 1; n <= 8; ++n) {
            GiftData g;
            g.Number = "gift" + std::to_string(n);
            g.Cost = costs[n - 1];
            g.Maxlevel = maxes[n - 1];
            g.Reward.Num = n == 1 ? 50 : 1;
            JsonDataMgr::SceneConfig.gift_config.push_back(g);
        }
        // The gift data is made again now that the table has its rows. The tests below count on
        // gift1 standing at level 1 in it.
        FileMgr::GameData->GameGiftData = FileMgr::NewGameGiftData();
    }
    // The reference points into the hero table. Use it at once, since a later Hero call adds to
    // the same table and may move its rows.
    static RoleData& Hero(const std::string& name, int unlock = 0, std::string type = "hero") {
        RoleData r;
        r.Name = name;
        r.Desname = "英雄" + name;
        r.Type = std::move(type);
        r.unlock = unlock;
        r.Pic = "hero_1";
        r.Quality["Strength"] = 16;
        r.Quality["Strength_add"] = 2.5f;
        return JsonDataMgr::RoleConfig.hero_config.emplace_back(r);
    }
    // Each call opens the screen again, so a test that changes the profile calls Open afterwards
    // and uses the new pointer.
    static ChoiceScene* Open() {
        SceneMgr::ChoiceScene();
        return ChoiceScene::GetMe();
    }
    static std::string TextOf(const GameObject* root, const std::string& path) {
        GameObject* o = root ? root->FindChild(path) : nullptr;
        engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->PlainText() : "<none>";
    }
    static bool Shown(const GameObject* o) { return o && o->activeSelf(); }
    static void Press(GameObject* o) { o->GetComponent<engine::Button>()->Press(); }
    static void Tag(int tag, int group, const std::string& des) {
        JsonDataMgr::SkillConfig.card_tag.push_back({tag, des, group});
    }
};

// The lock is a bound that is not itself reachable: with lock 2 the highest index is 1, so three
// steps to the right still end on 普通. The left arrow is hidden at index 0 and the right arrow at
// lock - 1; with lock 7 and index 4 both are shown.
TEST_F(ChoiceTalents, DifficultyStaysBelowTheProfileBound) {
    Hero("h_1");
    struct Case {
        int lock;
        int start;
        int rights;
        const char* name;
        bool zuo, you;
    } cases[] = {
        {2, 0, 0, "简单", false, true}, {2, 0, 1, "普通", true, false}, {2, 0, 3, "普通", true, false},
        {7, 5, 1, "天灾", true, false}, {7, 6, 1, "天灾", true, false}, {7, 0, 9, "天灾", true, false},
        {7, 0, 4, "噩梦", true, true},
    };
    for (const Case& c : cases) {
        FileMgr::GameData->PlayerData->difficultyLock = c.lock;
        FileMgr::GameData->PlayerData->difficulty = c.start;
        ChoiceScene* choice = Open();
        for (int i = 0; i < c.rights; ++i) choice->OnRight();
        GameObject* go = choice->gameObject();
        EXPECT_EQ(TextOf(go, "center/nandu/Text"), c.name) << c.lock << " " << c.start << " " << c.rights;
        EXPECT_EQ(Shown(go->FindChild("center/nandu/zuo")), c.zuo) << c.lock << " " << c.start;
        EXPECT_EQ(Shown(go->FindChild("center/nandu/you")), c.you) << c.lock << " " << c.start;
    }
    // Names exist for the indexes 0 to 6; an index on either side gives an empty string instead of
    // reading outside the names.
    EXPECT_EQ(ChoiceScene::DifficultyName(7), "");
    EXPECT_EQ(ChoiceScene::DifficultyName(-1), "");
}

TEST_F(ChoiceTalents, HeroTilesShowTheirUnlockConditions) {
    PlayerData& p = *FileMgr::GameData->PlayerData;
    // The text gives the rounds still to go: unlock 3 with one round played leaves 3 - 1 = 2, and
    // unlock 1 is already met. The named heroes follow their own rules, so h_7 is available in
    // spite of its unlock of 9.
    p.GameRoundNum = 1;
    struct Case {
        const char* hero;
        int unlock;
        std::function<void()> setup;
        const char* cost;
        bool available;
    } cases[] = {
        {"h_3", 3, [] {}, "通关2次后解锁", false},
        {"h_1", 1, [] {}, "", true},
        {"h_5", 0, [&] { p.secretHero = 0; }, "可使用0次", false},
        {"h_5", 0, [&] { p.secretHero = 2; }, "可使用2次", true},
        {"h_6", 0, [&] { p.hero5 = 0; }, "通关噩梦", false},
        {"h_6", 0, [&] { p.hero5 = 1; }, "", true},
        {"h_7", 9, [] {}, "福利赠送", true},
        {"h_8", 0, [&] { p.Level = 39; }, "天赋等级40", false},
        {"h_8", 0, [&] { p.Level = 40; }, "", true},
        {"h_9", 0, [&] { p.hero7 = 0; }, "通关深渊", false},
    };
    for (const Case& c : cases) {
        // The setups all write to the one profile and nothing is put back between rows, so each
        // sets the field its own hero depends on.
        c.setup();
        RoleData r;
        r.Name = c.hero;
        r.unlock = c.unlock;
        // The flag starts as the opposite of the expected value, so the check fails if CostText
        // leaves it unwritten.
        bool available = !c.available;
        EXPECT_EQ(PlayerUI::CostText(r, available), c.cost) << c.hero;
        EXPECT_EQ(available, c.available) << c.hero;
    }
}

// Tiles follow table order and not name order, so h_3 comes before h_1. The monster row and h_10
// are skipped.
TEST_F(ChoiceTalents, TheFirstRowIsSelectedAndH10GetsNoTile) {
    Hero("h_3", 3);
    Hero("h_10");
    Hero("m_1", 0, "monster");
    Hero("h_1");
    ChoiceScene* choice = Open();
    std::vector<std::string> tiles;
    for (GameObject* t : choice->content->Children()) tiles.push_back(t->name);
    EXPECT_EQ(tiles, (std::vector<std::string>{"h_3", "h_1"}));
    // Being locked does not prevent selection; the refusal comes later, in Jixu.
    EXPECT_EQ(choice->_hero.Name, "h_3") << "selected though locked";
    EXPECT_TRUE(Shown(choice->content->FindChild("h_3/texiao")));
    EXPECT_TRUE(Shown(choice->content->FindChild("h_3/jiesuo")));
    EXPECT_EQ(TextOf(choice->content->FindChild("h_3"), "cost"), "通关3次后解锁");
    EXPECT_EQ(choice->strength->PlainText(), "16(+2.5/级) ");

    // A locked hero is refused with a toast; nothing of the run is written.
    choice->Jixu();
    EXPECT_EQ(TextOf(OnCanvas("Message3"), "center/Text"), "英雄h_3没有满足使用条件");
    EXPECT_FALSE(FileMgr::GameData->CurGameRoundData);
}

// Follows what a start changes. The dead data is filled under key 1, the difficulty that is
// played, and DeadDatasCur has one entry afterwards, while taked goes back to 0.
TEST_F(ChoiceTalents, StartingARunWritesTheChoicesAndPaysTheGold) {
    Hero("h_6").Gift["Gift2"] = "b_2012_1";
    Hero("h_5");
    PlayerData& p = *FileMgr::GameData->PlayerData;
    p.hero5 = 1;
    p.difficultyLock = 7;
    p.difficulty = 1;
    p.DeadDatas[1].skills.push_back({});
    p.taked = 1;
    ChoiceScene* choice = Open();
    choice->Jixu();
    EXPECT_EQ(p.difficulty, 1);
    EXPECT_EQ(p.DeadDatasCur.size(), 1u);
    EXPECT_EQ(p.taked, 0);
    ASSERT_TRUE(FileMgr::GameData->CurGameRoundData);
    // The first part is gift1 at level 1 times its Num of 50. The other 200 is absent in the
    // second run below, whose hero row has no Gift2 entry.
    EXPECT_EQ(FileMgr::GameData->CurGameRoundData->Gold, 1 * 50 + 200);
    EXPECT_EQ(FileMgr::GameData->GameGiftData->gifts["gift1"], 1);

    // The secret hero spends one use when its run starts.
    p.secretHero = 1;
    choice = Open();
    // A reopened screen selects the first row, h_6, so the hero in row 1, h_5, has to be picked
    // before the start.
    choice->UpdateUi(JsonDataMgr::RoleConfig.hero_config[1]);
    choice->Jixu();
    EXPECT_EQ(p.secretHero, 0);
    EXPECT_EQ(FileMgr::GameData->CurGameRoundData->Gold, 50);
}

// Cards are thinned at difficulty 4 and weapons are still whole at 3; at 6 both are thinned. The
// checks ask only whether some of the 40 rows are gone, not how many, and that some cards remain.
TEST_F(ChoiceTalents, HighDifficultiesThinTheLootPools) {
    Hero("h_1");
    for (int i = 0; i < 40; ++i) {
        CardData c;
        c.Number = "c_" + std::to_string(i);
        JsonDataMgr::SkillConfig.card_config.push_back(c);
        EquipData e;
        e.Number = "w_" + std::to_string(i);
        JsonDataMgr::EquipConfig.weapon_config.push_back(e);
    }
    FileMgr::GameData->PlayerData->difficultyLock = 7;
    struct Case {
        int difficulty;
        bool cardsThinned, equipsThinned;
    } cases[] = {{3, false, false}, {4, true, false}, {6, true, true}};
    for (const Case& c : cases) {
        // Thinning draws random numbers, so the seed is set again for each case; the result then
        // does not depend on the cases before it.
        engine::Random::InitState(7);
        FileMgr::GameData->PlayerData->difficulty = c.difficulty;
        Open()->Jixu();
        const CurGameRoundData& round = *FileMgr::GameData->CurGameRoundData;
        EXPECT_EQ(round.card_config.size() < 40, c.cardsThinned) << c.difficulty;
        EXPECT_EQ(round.weapon_config.size() < 40, c.equipsThinned) << c.difficulty;
        EXPECT_GT(round.card_config.size(), 0u);
    }
}

// A saved profile may have fewer entries than the screen indexes. The one saved card is followed
// by two empty strings, the tag choices become three zeros, and the talents grow from one saved
// entry to the eight of the table. With nothing saved there are still three card places.
TEST_F(ChoiceTalents, WorkingCopyPadsTheChoicesAndReadsMissingTalentsAsZero) {
    GameGiftData saved;
    saved.gifts["gift2"] = 4;
    saved.cards = {"z_1_1"};
    GameGiftData copy = ChoiceScene::WorkingCopy(saved);
    EXPECT_EQ(copy.cards, (std::vector<std::string>{"z_1_1", "", ""}));
    EXPECT_EQ(copy.nocardtype, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(copy.gifts["gift2"], 4);
    EXPECT_EQ(copy.gifts["gift7"], 0);
    EXPECT_EQ(copy.gifts.size(), 8u);
    EXPECT_EQ(ChoiceScene::WorkingCopy(std::nullopt).cards.size(), 3u);
}

// Level 1 gives one point and gift1 already holds it, so the label starts at 0/1 and the first
// plus does nothing. The minus on gift1 frees the point, which is too little for gift5 at 3 but
// enough for gift2 at 1, and the label is back at 0/1.
TEST_F(ChoiceTalents, SpentPointsBlockThePlusButtonUntilAMinusFreesThem) {
    Hero("h_1");
    ChoiceScene* choice = Open();
    SceneMgr::TianfuUi();
    GameObject* panel = OnCanvas("Gift scene/center/panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextOf(panel, "left"), "剩余点数：0/1");
    EXPECT_FALSE(Shown(choice->btn1->gameObject()->FindChild("Image")));
    Press(panel->FindChild("gift2/jia"));
    EXPECT_EQ(TextOf(panel, "gift2/level"), "0/10");
    Press(panel->FindChild("gift1/jian"));
    EXPECT_EQ(TextOf(panel, "left"), "剩余点数：1/1");
    Press(panel->FindChild("gift1/jian"));
    EXPECT_EQ(TextOf(panel, "gift1/level"), "0/5") << "no level below 0";
    Press(panel->FindChild("gift5/jia"));
    EXPECT_EQ(TextOf(panel, "gift5/level"), "0/3") << "costs 3 points";
    Press(panel->FindChild("gift2/jia"));
    EXPECT_EQ(TextOf(panel, "gift2/level"), "1/10");
    EXPECT_EQ(TextOf(panel, "gift2/num"), "+1");
    EXPECT_EQ(TextOf(panel, "gift2/cost"), "消耗点数：1");
    EXPECT_EQ(TextOf(panel, "left"), "剩余点数：0/1");
    // The new level is in the screen's working copy only, so leaving without a start changes
    // nothing in the profile.
    EXPECT_EQ(choice->GameGiftData.gifts["gift2"], 1);
    EXPECT_EQ(FileMgr::GameData->GameGiftData->gifts["gift2"], 0) << "the profile changes only when a run starts";
}

TEST_F(ChoiceTalents, LoweringGift7HidesItsSlotsAndKeepsTheirCards) {
    Hero("h_1");
    Skill("z_2_1", "疾风刺");
    // Three levels of gift7 cost 3 * 4 = 12 points, far more than level 1 gives.
    FileMgr::GameData->PlayerData->Level = 30;
    ChoiceScene* choice = Open();
    // The three slots cover three cases: an id with a skill row shows the skill's name, an id
    // without one shows the id itself, and an empty choice shows no name. They are set before the
    // panel is opened because it draws from them.
    choice->GameGiftData.cards = {"z_2_1", "gone", ""};
    SceneMgr::TianfuUi();
    GameObject* row = OnCanvas("Gift scene/center/panel/gift7");
    for (int i = 0; i < 3; ++i) Press(row->FindChild("jia"));
    EXPECT_TRUE(Shown(row->FindChild("card3")));
    EXPECT_EQ(TextOf(row, "card1/card name"), "疾风刺");
    EXPECT_EQ(TextOf(row, "card2/card name"), "gone");
    EXPECT_EQ(TextOf(row, "card3/card name"), "");
    // Two steps down leave gift7 at level 1, where one slot shows. The hidden choice stays in the
    // list, so raising the level again brings its slot back.
    Press(row->FindChild("jian"));
    Press(row->FindChild("jian"));
    EXPECT_TRUE(Shown(row->FindChild("card1")));
    EXPECT_FALSE(Shown(row->FindChild("card2")));
    EXPECT_FALSE(Shown(row->FindChild("card3")));
    EXPECT_EQ(choice->GameGiftData.cards[1], "gone");
    Press(row->FindChild("jia"));
    EXPECT_TRUE(Shown(row->FindChild("card2")));
}

TEST_F(ChoiceTalents, CardPickerSlotsLimitRarityAndPagesWrap) {
    Hero("h_1");
    // 17 unlocked cards of rarity 1, 3 of rarity 2, 2 of rarity 3, one locked.
    auto card = [](int i, int rare, int unlocked) {
        std::string k = std::to_string(i);
        Skill("s_" + k, "卡" + k);
        CardData c;
        c.Number = "c_" + k;
        c.Skill = "s_" + k;
        c.Rare = rare;
        // Tag 1 is set on the odd indexes. Of the 17 cards of rarity 1, with indexes 0 to 16,
        // these are 1, 3 and so on to 15, eight in all, which is the count the toggle leaves.
        c.Tag["1"] = i % 2;
        JsonDataMgr::SkillConfig.card_config.push_back(c);
        FileMgr::GameData->PlayerData->Cards[c.Number] = unlocked;
    };
    int i = 0;
    for (int n = 0; n < 17; ++n) card(i++, 1, 1);
    for (int n = 0; n < 3; ++n) card(i++, 2, 1);
    for (int n = 0; n < 2; ++n) card(i++, 3, 1);
    // Were this locked card listed, the first slot would count 18 cards instead of 17.
    card(i++, 1, 0);
    ChoiceScene* choice = Open();
    struct Case {
        int slot;
        size_t count;
        int pages;
    } cases[] = {{0, 17, 3}, {1, 20, 3}, {2, 22, 3}};
    for (const Case& c : cases) {
        // Slot s allows rarity up to s + 1, so the counts are 17, 17 + 3 = 20 and 20 + 2 = 22. A
        // page holds eight cards, so each of these needs three pages.
        SceneMgr::GiftCardUi(c.slot);
        GiftCardUI* picker = GiftCardUI::GetMe();
        EXPECT_EQ(picker->_cardsData.size(), c.count) << c.slot;
        EXPECT_EQ(picker->_maxPage, c.pages) << c.slot;
        for (const CardData& d : picker->_cardsData) EXPECT_LE(d.Rare, c.slot + 1) << c.slot;
        // The picker is closed and a frame is run before the next one opens, so GetMe is not asked
        // while two are about.
        picker->Tuichu();
        Frames(1);
    }
    SceneMgr::GiftCardUi(0);
    GiftCardUI* picker = GiftCardUI::GetMe();
    // Going back from page 1 wraps to the last page, and going on from there wraps to page 1.
    picker->pre();
    EXPECT_EQ(picker->_curPage, 3);
    EXPECT_TRUE(Shown(picker->cards->FindChild("skill1")));
    EXPECT_FALSE(Shown(picker->cards->FindChild("skill2"))) << "page 3 holds the 17th card only";
    picker->next();
    EXPECT_EQ(picker->_curPage, 1);

    // Toggle 1 keeps the cards whose first tag is 1; off again, all of them.
    picker->OnToggleClick(picker->types->FindChild("Toggle1"), true);
    EXPECT_EQ(picker->_cardsData.size(), 8u);
    picker->OnToggleClick(picker->types->FindChild("Toggle1"), false);
    EXPECT_EQ(picker->_cardsData.size(), 17u);

    // A tap selects through the click router, a second tap deselects, and
    // confirming stores the selected card for the slot.
    GameObject* slot2 = picker->cards->FindChild("skill2");
    SelectUI::Route(slot2);
    EXPECT_TRUE(Shown(slot2->FindChild("Texiao")));
    SelectUI::Route(slot2);
    EXPECT_FALSE(picker->selectCard);
    SelectUI::Route(slot2);
    picker->enter();
    // The slot stores the id of the card's skill, "s_1", and not the card's own number, "c_1".
    EXPECT_EQ(choice->GameGiftData.cards[0], "s_1");
}

TEST_F(ChoiceTalents, TagPickerLeavesOutChosenTagsAndTheirGroups) {
    Hero("h_1");
    Tag(1, 1, "物理");
    Tag(2, 1, "法术");
    Tag(3, 2, "治疗");
    Tag(4, 3, "护盾");
    Tag(5, 4, "召唤");
    ChoiceScene* choice = Open();
    // Slot 0 holds tag 1 and slot 1 holds tag 5, while 0 marks an empty choice. Tag 2 shares group
    // 1 with tag 1 and drops out too, and tag 5 is left out even though its own slot is being
    // edited, so tags 3 and 4 remain.
    choice->GameGiftData.nocardtype = {1, 5, 0};
    SceneMgr::GiftTypeUi(1);
    GiftTypeUI* picker = GiftTypeUI::GetMe();
    std::vector<std::string> listed;
    for (GameObject* t : picker->types->Children()) listed.push_back(TextOf(t, "Text"));
    EXPECT_EQ(listed, (std::vector<std::string>{"治疗", "护盾"}));
    // Closing with a tag selected stores it.
    picker->ChooseTag(picker->types->GetChild(1));
    Press(OnCanvas("card type/center/bg/close"));
    EXPECT_EQ(choice->GameGiftData.nocardtype, (std::vector<int>{1, 4, 0}));
}

}  // namespace

namespace {

// The start of a run over the shipped tables.
class ChoiceRun : public ScreenRows {
protected:
    // The tables are loaded before the new profile is made. If loading fails, the ASSERT ends the
    // set-up and the test body is not run.
    void SetUp() override {
        ScreenRows::SetUp();
        ASSERT_TRUE(JsonDataMgr().Init());
        FileMgr::NewGameData();
    }
    // Starts a run with gift5 and gift6 at these levels; the bag sizes after it.
    static std::pair<size_t, size_t> Start(int gift5, int gift6) {
        SceneMgr::ChoiceScene();
        ChoiceScene* choice = ChoiceScene::GetMe();
        // The levels are written straight into the working copy, so no points are needed for them.
        choice->GameGiftData.gifts["gift5"] = gift5;
        choice->GameGiftData.gifts["gift6"] = gift6;
        choice->Jixu();
        const BackpackData& bag = *FileMgr::GameData->BackpackData;
        return {bag.equips.size(), bag.cards.size()};
    }
};

TEST_F(ChoiceRun, Gift5AndGift6FillTheBagsAndTheTalentsBecomeTheProfiles) {
    // Both starts use the same seed, so the first serves as the measure for the second: two levels
    // of gift5 must add two pieces, and one level of gift6 one card, to whatever a start gives
    // without them.
    engine::Random::InitState(3);
    auto [equips0, cards0] = Start(0, 0);
    engine::Random::InitState(3);
    auto [equips, cards] = Start(2, 1);
    EXPECT_EQ(equips, equips0 + 2);
    EXPECT_EQ(cards, cards0 + 1);
    EXPECT_EQ(FileMgr::GameData->GameGiftData->gifts["gift5"], 2);
    EXPECT_TRUE(FileMgr::GameData->HeroData.has_value());
    EXPECT_NE(OnCanvas("main scene"), nullptr);
}

}  // namespace
