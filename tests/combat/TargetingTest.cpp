/*
 * Checks how a role finds its targets: the position table that ranks and groups slots, the scopes
 * that spread one target into a list of recipients, the words that pick one role from a list, and
 * the default and permitted targets of a card. The last test runs the whole path from a card
 * dropped on the board to the target stored on it. The expected results rest on the small layout
 * built in SetUp, so moving a role or changing a row alters many of them.
 */
#include <cmath>

#include "RulesFixture.h"

// The hero stands at 5; enemies at 4 and 6.  Position 4 lists 6 before 4 as
// nearest; its first ring holds 4 itself and 6.
class Targeting : public RulesFixture {
protected:
    // The rows must be in place before BuildPositions turns them into the table. Row 5, where the
    // hero stands, ranks 6 ahead of 4, so b counts as closer than a.
    void SetUp() override {
        RulesFixture::SetUp();
        PosRow(5, {6, 4, 5}, {4, 6});
        PosRow(4, {5}, {4, 6});
        PosRow(6, {5}, {5});
        BuildPositions();
        CardRow("card");
        hero = At<Hero>(5, Camp::hero, {{"Health", 100}});
        a = At(4, Camp::enemy, {{"Health", 100}, {"Mana", 10}});
        b = At(6, Camp::enemy, {{"Health", 100}, {"Mana", 10}});
    }
    std::shared_ptr<Hero> hero;
    std::shared_ptr<Enemy> a, b;
};

TEST_F(Targeting, PositionTableKeepsZerosInListsAndDropsThemFromRings) {
    const PosProperty* row = SkillMgr::GetMe()->Find(5);
    ASSERT_NE(row, nullptr);
    // The ranking is padded with zeros to nine entries, whereas the rings keep just the real
    // positions.
    EXPECT_EQ(row->difang, (std::vector<int>{6, 4, 5, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(row->fanwei1, (std::vector<int>{4, 6}));
    EXPECT_EQ(row->fanwei4, (std::vector<int>{4, 6}));
    EXPECT_EQ(SkillMgr::GetMe()->Find(9), nullptr);
}

TEST_F(Targeting, ScopesListTheirRecipients) {
    // The numbers trace who is hit from target a. With two enemies, chain returns to a on its
    // third hit while chain1 stops after b. Area 1 lists the target and then its ring, which holds
    // position 4 itself, so a appears twice. The unknown scope falls back to the target alone.
    struct Case {
        const char* scope;
        int number;
        std::vector<int> want;  // 1 = a, 2 = b
    } cases[] = {
        {"single", 1, {1}},     {"all", 1, {1, 2}},    {"chain", 3, {1, 2, 1}}, {"random", 3, {1, 2, 1}},
        {"chain1", 3, {1, 2}},  {"chain", 0, {}},      {"area", 1, {1, 1, 2}},  {"area", 5, {}},
        {"sideways", 1, {1}},
    };
    for (const auto& c : cases) {
        Target t = JsonDataMgr::GetSkillDataByName("card")->Target;
        t.Target_scope = c.scope;
        t.Number = c.number;
        RoleList got = hero->OnAttackingTargets(t, *JsonDataMgr::GetSkillDataByName("card"), a, false);
        std::vector<int> want;
        for (int w : c.want) want.push_back(w == 1 ? a->RoleIndex : b->RoleIndex);
        EXPECT_EQ(Indexes(got), want) << c.scope << " " << c.number;
    }
}

TEST_F(Targeting, SelectionWordsPickStrictlySoTheFirstWinsTies) {
    // Built so that amounts and shares disagree: c has more MP than b (10 against 5) but a smaller
    // share (0.25 against 0.5), so mana1 picks b and mana3 picks c. An equal candidate does not
    // replace an earlier one, so a wins its ties with b on HP and with c on MP.
    auto c = At(7, Camp::enemy, {{"Health", 200}, {"Mana", 40}});
    a->CurHp = 50;  // share 0.5, MP 10 of 10
    b->CurHp = 50;  // share 0.5, MP 5 of 10
    b->CurMp = 5;
    c->CurHp = 150;  // share 0.75, MP 10 of 40
    c->CurMp = 10;
    struct Case {
        const char* word;
        BaseRole* want;
    } cases[] = {
        {"weak", a.get()},  {"strong", c.get()}, {"weak1", a.get()}, {"strong1", c.get()},
        {"mana3", c.get()}, {"mana2", a.get()},  {"mana1", b.get()}, {"mana", a.get()},
        {"close", b.get()}, {"far", a.get()},    {"odd", a.get()},
    };
    RoleList enemies = sets.Enemys.Values();
    for (const auto& k : cases) EXPECT_EQ(hero->GetTargetByType(enemies, k.word).get(), k.want) << k.word;
    EXPECT_EQ(hero->GetTargetByType({}, "weak"), nullptr);
    EXPECT_EQ(hero->GetTargetByTypeNotMe({a}, "weak", a.get()), nullptr);
    EXPECT_EQ(hero->GetTargetByTypeNotMe(enemies, "weak", a.get()).get(), b.get());
}

TEST_F(Targeting, NoRowFallsBackToTheFirstAndAnMpShareThatIsNotANumberIsNeverPicked) {
    hero->Pos = 9;
    RoleList enemies = sets.Enemys.Values();
    EXPECT_EQ(hero->GetTargetByType(enemies, "close").get(), a.get());
    auto noMana = At(8, Camp::enemy, {{"Health", 100}});
    ASSERT_TRUE(std::isnan(noMana->GetCurMp() / noMana->GetMaxMp()));
    EXPECT_EQ(hero->GetTargetByType({a, noMana}, "mana3").get(), a.get());
    // Comparisons with NaN are false, so the later a cannot replace noMana, which stays chosen
    // because it came first.
    EXPECT_EQ(hero->GetTargetByType({noMana, a}, "mana2").get(), noMana.get());
}

TEST_F(Targeting, DefaultTargetsAndValidTargetsFollowTheTargetType) {
    Target t = JsonDataMgr::GetSkillDataByName("card")->Target;
    EXPECT_EQ(hero->GetAttTarget(t).get(), b.get());  // close from 5: 6 first
    t.Target_type = "self";
    EXPECT_EQ(hero->GetAttTarget(t).get(), hero.get());
    EXPECT_TRUE(hero->CanUseTarget(t, hero.get()));
    EXPECT_FALSE(hero->CanUseTarget(t, a.get()));
    // The edits to t build on each other: Target_moren stays "friend" for the checks that follow.
    t.Target_type = "all";
    t.Target_moren = "friend";
    EXPECT_EQ(hero->GetAttTarget(t).get(), hero.get());
    EXPECT_TRUE(hero->CanUseTarget(t, a.get()));
    t.Target_type = "friend1";
    EXPECT_EQ(hero->GetAttTarget(t), nullptr);
    t.Target_type = "nobody";
    EXPECT_EQ(hero->GetAttTarget(t), nullptr);
    EXPECT_FALSE(hero->CanUseTarget(t, a.get()));
}

TEST_F(Targeting, XinyanMakesEveryDefaultTargetTheLowestHp) {
    Special("eye", "xinyan");
    Skill("k_eye", "eye");
    auto seer = At<Hero>(3, Camp::hero, {{"Health", 100}}, {"k_eye"});
    a->CurHp = 30;
    Target t = JsonDataMgr::GetSkillDataByName("card")->Target;
    // The eye overrides this word: a with 30 HP is chosen among enemies, then the hero with 10
    // among friends.
    t.Target_initial = "random";
    EXPECT_EQ(seer->GetAttTarget(t).get(), a.get());
    t.Target_type = "friend";
    hero->CurHp = 10;
    EXPECT_EQ(seer->GetAttTarget(t).get(), hero.get());
}

TEST_F(Targeting, CardsReleasedOnTheBoardParseSlotAndIndexWithACheck) {
    auto player = At<Player>(2, Camp::hero, {{"Health", 100}}, {"card"});
    // Row 5 now decides what is closest, which makes b the default target.
    player->Pos = 5;
    player->SkillControl->Update_1f(0.1f);  // cooldown 0: ready
    auto card = player->SkillControl->Skills[0];
    // Slot 3 holds no enemy and "Hero group" is the wrong side for this card, so both fall back to
    // the default target b. Text that is not a whole number, or an index outside the hand, is
    // refused without setting a target.
    struct Case {
        const char* camp;
        const char* pos;
        const char* index;
        bool cast;
        BaseRole* target;
    } cases[] = {
        {"Enemy group", "4", "0", true, a.get()}, {"Enemy group", "3", "0", true, b.get()},
        {"Enemy group", "4x", "0", false, nullptr}, {"Enemy group", "4", "", false, nullptr},
        {"Enemy group", "4", "7", false, nullptr},  {"Enemy group", "4", "-1", false, nullptr},
        {"Hero group", "2", "0", true, b.get()},
    };
    for (const auto& c : cases) {
        // Cleared so that a refused case cannot pass or fail on the target left by the case before
        // it.
        card->CurTarget.reset();
        EXPECT_EQ(player->OnSkill(c.camp, c.pos, c.index), c.cast) << c.camp << c.pos << c.index;
        EXPECT_EQ(card->CurTarget.lock().get(), c.target) << c.camp << c.pos << c.index;
    }
    EXPECT_TRUE(player->OnSkill(0));
    EXPECT_FALSE(player->OnSkill(1));
}
