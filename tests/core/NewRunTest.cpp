/*
 * Tests FileMgr::NewCurGameData, which replaces the run in progress with a new one for the named
 * hero. SetUp fills the tables that RunFixture has just emptied, so the base SetUp must run first,
 * and marks the current run with an "old" piece and 99 Gold. The tests then check that these marks
 * are gone or, when the hero has no row, still in place.
 */
#include "RunFixture.h"

class NewRun : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        auto& roles = JsonDataMgr::RoleConfig.hero_config;
        RoleData hero;
        hero.Name = "h_1";
        hero.Skill = {{"Skill1", "z_1_1"}, {"Skill2", "z_2_1"}, {"Skill3", "z_3_1"}};
        hero.Gift = {{"Gift1", "g_1_1"}, {"Gift2", "g_2_1"}};
        hero.Equip = {{"Equip1", "w_1"}, {"Equip2", "w_1"}, {"Equip4", "missing"}, {"Equip5", "w_1"}};
        roles.push_back(hero);
        // This hero has no skills, gifts or equipment in its row, so its deck has to come from the
        // two random tables below.
        RoleData secret;
        secret.Name = "h_5";
        roles.push_back(secret);
        for (const char* s : {"z_1_1", "z_2_1", "z_3_1", "g_1_1", "g_2_1", "r_1_1", "r_2_1", "q_1_1", "q_1_2"})
            AddSkill(s);
        // With a single entry in each table the draw can have only one result, which keeps the
        // expected decks exact.
        JsonDataMgr::SkillConfig.skill1_random = {{"Number", {{"r_1_1", 1}}}};
        JsonDataMgr::SkillConfig.skill2_random = {{"Number", {{"q_1_1", 1}}}};
        EquipData piece;
        piece.Number = "w_1";
        piece.Level = 1;
        JsonDataMgr::EquipConfig.weapon_config.push_back(piece);
        SceneData chapter;
        chapter.Name = "scene_1";
        chapter.Tili = 9;
        chapter.Bg = "forest";
        chapter.Event["a"] = SceneData2{"shop_1", 2, 2, 0};
        JsonDataMgr::SceneConfig.scene_config.push_back(chapter);
        JsonDataMgr::SceneConfig.shop_config.push_back(Named<ShopData>("shop_1"));
        // A run in progress that the new one replaces.
        Bag().equips = {Piece("old")};
        G().CurGameRoundData->Gold = 99;
    }

    // Writes "-" for an empty slot, so a comparison checks positions and not just the order of the
    // skills.
    static std::vector<std::string> Deck() {
        std::vector<std::string> deck;
        for (const auto& s : Bag().curSkills) deck.push_back(s ? s->Number : "-");
        return deck;
    }
};

// Skills start at index 0 and gifts at index 7. Without a finished run only the first gift is
// dealt, giving 8 slots; with one or more a second is appended, giving 9.
TEST_F(NewRun, DecksOfOrdinaryAndSecretHeroesOnFirstAndLaterRuns) {
    struct Case {
        const char* hero;
        int finishedRuns;
        std::vector<std::string> deck;
    };
    const Case cases[] = {
        {"h_1", 0, {"z_1_1", "z_2_1", "z_3_1", "-", "-", "-", "-", "g_1_1"}},
        {"h_1", 1, {"z_1_1", "z_2_1", "z_3_1", "-", "-", "-", "-", "g_1_1", "g_2_1"}},
        {"h_5", 0, {"r_1_1", "-", "-", "-", "-", "-", "-", "q_1_1"}},
        {"h_5", 2, {"r_1_1", "-", "-", "-", "-", "-", "-", "q_1_1", "q_1_2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hero) + " " + std::to_string(c.finishedRuns));
        // Starting a run can add an entry for the hero, so each case begins with an empty map.
        G().PlayerData->Heroes.clear();
        if (c.finishedRuns > 0) G().PlayerData->Heroes[c.hero] = c.finishedRuns;
        FileMgr::NewCurGameData(::GameGiftData{}, c.hero);
        EXPECT_EQ(Deck(), c.deck);
        // The ordinary hero must have an entry even when it had no finished runs; for h_5 either
        // outcome passes.
        EXPECT_TRUE(G().PlayerData->Heroes.contains(c.hero) || std::string(c.hero) == "h_5");
    }
}

TEST_F(NewRun, StartsChapterOneWithAFreshRun) {
    ::GameGiftData gifts;
    gifts.gifts["gift1"] = 3;
    FileMgr::NewCurGameData(gifts, "h_1");
    const ::GameData& g = G();
    // Get returns a pointer, so a lost gift counts as 0 and fails the comparison instead of
    // dereferencing null.
    EXPECT_EQ(g.GameGiftData->gifts.Get("gift1") ? *g.GameGiftData->gifts.Get("gift1") : 0, 3);
    EXPECT_EQ(g.CurGameRoundData->buzhuo, "none");
    EXPECT_FLOAT_EQ(g.CurGameRoundData->Gold, 0);
    EXPECT_TRUE(g.CurGameRoundData->eventNames.empty());
    EXPECT_EQ(g.HeroData->name, "h_1");
    EXPECT_EQ(g.HeroData->level, 1);
    ASSERT_TRUE(g.HeroData->EventProperty);
    EXPECT_FLOAT_EQ(g.HeroData->EventProperty->Luck, 0);
    EXPECT_TRUE(Bag().equips.empty());
    EXPECT_TRUE(Bag().cards.empty());
    EXPECT_EQ(Bag().medics.size(), 3u);
    EXPECT_FLOAT_EQ(Bag().medics["Intellect"], 0);
    // Stops the test on a wrong size, because the lines below index the slots directly.
    ASSERT_EQ(Bag().curEquips.size(), 5u);
    const bool worn[] = {true, true, false, false, true};  // slot 3 has no key, slot 4 a missing row
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Bag().curEquips[i].has_value(), worn[i]) << i;
    EXPECT_EQ(Bag().curEquips[0]->level, 1);  // made for the level-1 hero
    EXPECT_EQ(g.SceneData->scene, 1);
    EXPECT_EQ(g.SceneData->bg, "forest");
    EXPECT_FLOAT_EQ(g.SceneData->Tili, 9);
    EXPECT_EQ(g.SceneData->scenes.size(), 2u);
}

// The missing row must be noticed before anything is overwritten, or the single piece and the 99
// Gold would be lost.
TEST_F(NewRun, AHeroWithoutARowLeavesTheGameAsItWas) {
    engine::LogCapture log;
    FileMgr::NewCurGameData(::GameGiftData{}, "h_404");
    EXPECT_TRUE(log.Contains("h_404"));
    EXPECT_EQ(Bag().equips.size(), 1u);
    EXPECT_FLOAT_EQ(G().CurGameRoundData->Gold, 99);
}
