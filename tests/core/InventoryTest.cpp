/*
 * Calls the static FileMgr operations that change a run's bag, the combatant's HP and MP,
 * experience, gold and difficulty, and checks the stored state afterwards. The tests share the
 * fixture's state: Bag(), G(), the fake player and map, and the toasts and sounds that the calls
 * leave behind. PlugPlayer has to come before a test expects HP or MP to change, because AddCurHp
 * and AddMedic otherwise log and leave the carried values unset. Config rows are put straight into
 * the JsonDataMgr tables or added through AddSpecial and AddSkill. Toasts and sounds pile up, so
 * they are cleared between steps that compare the whole list.
 */
#include "RunFixture.h"

class Inventory : public RunFixture {};

TEST_F(Inventory, CardBagHoldsTwelveKindsAndWarnsWhenFull) {
    // A refusal here has to end the test, since the limits checked below count on exactly eleven
    // kinds being present.
    for (int i = 1; i <= 11; ++i) ASSERT_TRUE(FileMgr::AddCard(Card("k" + std::to_string(i))));
    EXPECT_TRUE(toasts.empty());
    EXPECT_TRUE(FileMgr::AddCard(Card("k12")));
    // The twelfth kind is still stored: this toast marks reaching the limit, while a refused
    // thirteenth kind gives a different text and returns false.
    EXPECT_EQ(toasts, std::vector<std::string>{"背包已满，请及时清理"});
    toasts.clear();
    EXPECT_FALSE(FileMgr::AddCard(Card("k13")));
    EXPECT_EQ(toasts, std::vector<std::string>{"技能包已满"});
    toasts.clear();
    // Another copy of a kind in the full bag only grows its stack.
    EXPECT_TRUE(FileMgr::AddCard(Card("k3")));
    EXPECT_TRUE(toasts.empty());
    // The size counts kinds and Count counts copies, so thirteen accepted adds leave twelve
    // entries, one of them with a Count of 2.
    EXPECT_EQ(Bag().cards.size(), 12u);
    EXPECT_EQ(Bag().cards.Get("k3")->Count, 2);
    EXPECT_TRUE(FileMgr::HasCardInBackpack("k3"));
    EXPECT_FALSE(FileMgr::HasCardInBackpack("k13"));
}

TEST_F(Inventory, RemovingCardsTakesCopiesUntilAStackIsMissingOrFiftyOneAreGone) {
    for (int i = 0; i < 70; ++i) FileMgr::AddCard(Card("a"));
    FileMgr::AddCard(Card("b"));
    FileMgr::RemoveCard(Card("b"));
    EXPECT_FALSE(FileMgr::HasCardInBackpack("b"));  // the last copy takes the stack
    FileMgr::RemoveCard(Card("b"));                 // a missing stack: nothing

    std::vector<SkillData> sold(60, Card("a"));
    // The list is passed by reference and shrinks as copies are taken. Of the 60 entries 51 are
    // handled, so the stack falls from 70 to 19 and 9 entries stay in the caller's list.
    FileMgr::RemoveCard(sold, 0);
    EXPECT_EQ(Bag().cards.Get("a")->Count, 70 - 51);
    EXPECT_EQ(sold.size(), 60u - 51u);

    // The first "a" is taken (19 to 18), then "missing" ends the removal. The second "a" is never
    // reached, although the bag still holds copies of it, and both entries stay in the list.
    std::vector<SkillData> mixed = {Card("a"), Card("missing"), Card("a")};
    FileMgr::RemoveCard(mixed, 0);
    EXPECT_EQ(Bag().cards.Get("a")->Count, 70 - 52);
    ASSERT_EQ(mixed.size(), 2u);
    EXPECT_EQ(mixed.front().Number, "missing");
}

TEST_F(Inventory, EquipmentBagHoldsSixteenPieces) {
    // Equipment does not stack: fifteen pieces all named "w" fill fifteen places, where cards of
    // one name would share a single entry.
    for (int i = 1; i <= 15; ++i) ASSERT_TRUE(FileMgr::AddEquip(Piece("w", static_cast<float>(i))));
    EXPECT_TRUE(toasts.empty());
    EXPECT_TRUE(FileMgr::AddEquip(Piece("w", 16)));
    EXPECT_EQ(toasts, std::vector<std::string>{"背包已满，请及时清理"});
    toasts.clear();
    EXPECT_FALSE(FileMgr::AddEquip(Piece("w", 17)));
    EXPECT_EQ(toasts, std::vector<std::string>{"装备栏已满"});
    EXPECT_EQ(Bag().equips.size(), 16u);

    // The pieces with 2 and 5 go, 99 matches nothing and ends the removal, so 7 stays in the bag
    // and in the list. That leaves 16 - 2 = 14 pieces.
    std::vector<EquipProperty> sold = {Piece("w", 2), Piece("w", 5), Piece("w", 99), Piece("w", 7)};
    FileMgr::RemoveEquip(sold, 0);
    EXPECT_EQ(Bag().equips.size(), 14u);  // stops at the piece the bag does not hold
    ASSERT_EQ(sold.size(), 2u);
    EXPECT_EQ(sold.front().propertys["Att"], 99);
    // Removal keeps the order of the remaining pieces: 1, 2, 3, 4 without the 2 puts 3 at index 1.
    EXPECT_EQ(Bag().equips[1].propertys["Att"], 3);
}

TEST_F(Inventory, PotionsActByKey) {
    PlugPlayer();
    struct Case {
        const char* key;
        float value;
        float hp, mp, maxHp, maxMp;  // after
        float strength;
    };
    // The player starts each case at 100 / 200 HP and 0 / 80 MP.
    const Case cases[] = {
        {"HpPer", 30.9f, 160, 0, 200, 80, 0},  // floor(30.9) / 100 x 200
        {"MpPer", 50, 100, 80, 200, 80, 0},    // 100 MP (a share of max HP), capped at 80
        {"Health", 20.5f, 120, 0, 200, 80, 0},
        {"Mana", 30, 100, 30, 200, 80, 0},
        {"HpMax", 10, 100, 0, 210, 80, 0},
        {"MpMax", 5, 100, 0, 200, 85, 0},
        {"Strength", 2.7f, 100, 0, 200, 80, 2},
        {"Speed", 9, 100, 0, 200, 80, 0},
    };
    // Fractions are dropped before a value is used: Health 20.5 restores 20 HP and Strength 2.7
    // adds 2. Raising a maximum leaves the current value alone, so HpMax 10 keeps 100 HP under a
    // maximum of 210. Speed must leave all the values compared here as they were.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        player = FakePlayer{};
        player.curHp = 100;
        player.maxHp = 200;
        player.maxMp = 80;
        // The carried maxHp starts at 0 because it holds the gain over the combatant's starting
        // maximum, not the maximum itself. That is why it is compared with c.maxHp - 200 below: 10
        // for the HpMax case.
        G().HeroData->CurChangeValue = CurChangeValue{100, 0, 0, 0};
        // Seeded again for each case, so that a Strength gain from one potion cannot show up in
        // the next.
        Bag().medics = {{"Strength", 0}, {"Agility", 0}, {"Intellect", 0}};
        MedicProperty medic;
        medic.Effect[c.key] = c.value;
        FileMgr::AddMedic(medic);
        EXPECT_FLOAT_EQ(player.curHp, c.hp);
        EXPECT_FLOAT_EQ(player.curMp, c.mp);
        EXPECT_FLOAT_EQ(player.maxHp, c.maxHp);
        EXPECT_FLOAT_EQ(player.maxMp, c.maxMp);
        EXPECT_FLOAT_EQ(G().HeroData->CurChangeValue->curHp, c.hp);
        EXPECT_FLOAT_EQ(G().HeroData->CurChangeValue->maxHp, c.maxHp - 200);
        EXPECT_FLOAT_EQ(Bag().medics["Strength"], c.strength);
    }
}

TEST_F(Inventory, CarriedHpStopsAtOneOutsideFightsAndAtTheMaximum) {
    PlugPlayer();
    PlugMap();
    player.maxHp = 120;
    player.maxMp = 50;
    struct Case {
        float hp, add, expect;
    };
    // Only a sum below zero is lifted to 1: 120 - 500 gives 1, but 120 - 120 stays at exactly 0.
    // At the other end 100 + 50 is cut to the maximum of 120.
    for (const Case& c : {Case{120, -500, 1}, Case{120, -120, 0}, Case{100, 50, 120}, Case{10, 5, 15}}) {
        G().HeroData->CurChangeValue = CurChangeValue{c.hp, 0, 0, 0};
        engine::LogCapture log;
        FileMgr::AddCurHp(c.add);
        EXPECT_FLOAT_EQ(G().HeroData->CurChangeValue->curHp, c.expect) << c.hp << " + " << c.add;
        EXPECT_FLOAT_EQ(player.curHp, c.expect);
        // The death line is tied to the sum before clamping, so landing on exactly 0 must not log
        // it.
        EXPECT_EQ(log.Contains("在事件中死亡!!!"), c.hp + c.add < 0);
    }
    // One map update for each of the four AddCurHp calls, including those whose result was
    // clamped.
    EXPECT_EQ(map.hpUpdates, 4);
    // MP has no minimum of one: going below zero gives 0, and 500 is cut to the maximum of 50.
    FileMgr::AddCurMp(-10);
    EXPECT_FLOAT_EQ(player.curMp, 0);
    FileMgr::AddCurMp(500);
    EXPECT_FLOAT_EQ(player.curMp, 50);
}

TEST_F(Inventory, CarriedValuesStartFromTheCombatant) {
    PlugPlayer();
    player.curHp = 70;
    player.maxHp = 100;
    player.maxMp = 40;
    // No carried values exist yet, so this first change creates them from the combatant and then
    // adds to them: 70 + 5 = 75.
    FileMgr::AddCurHp(5);
    ASSERT_TRUE(G().HeroData->CurChangeValue);
    EXPECT_FLOAT_EQ(G().HeroData->CurChangeValue->curHp, 75);
    EXPECT_FLOAT_EQ(G().HeroData->CurChangeValue->curMp, 40);  // the maximum MP
}

TEST_F(Inventory, PlayerOperationsWithoutACombatantDoNothing) {
    engine::LogCapture log;
    FileMgr::AddCurHp(10);
    FileMgr::AddMaxMp(10);
    MedicProperty medic;
    medic.Effect["HpPer"] = 10;
    FileMgr::AddMedic(medic);
    // A call without a combatant must not create carried values either, or later calls would start
    // from made-up numbers.
    EXPECT_FALSE(G().HeroData->CurChangeValue);
    EXPECT_TRUE(log.Contains("AddCurHp: no player combatant"));
    EXPECT_TRUE(log.Contains("AddMedic: no player combatant"));
}

TEST_F(Inventory, HeroExperienceLevelsUpHealsAndStopsAtTheLastLevel) {
    // Each pair is a level and the experience needed to leave it.
    JsonDataMgr::RoleConfig.lv_config = {{1, 10}, {2, 20}, {3, 30}};
    PlugPlayer();
    player.maxHp = 100;
    player.maxMp = 50;
    G().HeroData->CurChangeValue = CurChangeValue{10, 0, 0, 0};
    FileMgr::AddRoleExp(35);  // 10 to leave level 1, 20 to leave level 2, 5 left
    EXPECT_EQ(G().HeroData->level, 3);
    EXPECT_FLOAT_EQ(G().CurGameRoundData->Exp, 5);
    EXPECT_EQ(sounds, (std::vector<std::string>{"upgrade", "upgrade"}));
    EXPECT_FLOAT_EQ(player.curHp, 10 + 2 * 30);  // 0.3 of the maximum, once per level
    EXPECT_FLOAT_EQ(player.curMp, 2 * 15);

    FileMgr::AddRoleExp(100);  // no level 4: the bar stays full
    EXPECT_EQ(G().HeroData->level, 3);
    // 5 + 100 is cut to the 30 of the last row; the surplus is lost.
    EXPECT_FLOAT_EQ(G().CurGameRoundData->Exp, 30);
    FileMgr::AddPlayerLevel();  // no row for level 4
    EXPECT_EQ(G().HeroData->level, 3);

    G().HeroData->level = 7;  // a level without a row ignores experience
    G().CurGameRoundData->Exp = 2;
    FileMgr::AddRoleExp(100);
    EXPECT_FLOAT_EQ(G().CurGameRoundData->Exp, 2);

    G().HeroData->level = 1;
    sounds.clear();
    // Taken just before the call because the level-ups above have already healed the player.
    const float hp = player.curHp;
    FileMgr::AddPlayerLevel();  // a rest node: one level, no heal
    EXPECT_EQ(G().HeroData->level, 2);
    EXPECT_FLOAT_EQ(G().CurGameRoundData->Exp, 0);
    EXPECT_FLOAT_EQ(player.curHp, hp);
    EXPECT_EQ(sounds, std::vector<std::string>{"upgrade"});
}

TEST_F(Inventory, AccountExperienceCarriesOverLevels) {
    // Account levels follow the same rule as hero levels but have their own table, and their
    // experience is kept on PlayerData.
    JsonDataMgr::SceneConfig.gift_level = {{1, 100}, {2, 200}, {3, 300}};
    ::PlayerData& p = *G().PlayerData;
    p.Exp = 50;
    FileMgr::AddPlayerExp(260);  // 310: leaves 1 (100) and 2 (200), 10 left
    EXPECT_EQ(p.Level, 3);
    EXPECT_FLOAT_EQ(p.Exp, 10);
    EXPECT_EQ(sounds.size(), 2u);
    // 10 + 1000 has no next level to go to, so the level stays at 3 and the experience stops at
    // that row's 300.
    FileMgr::AddPlayerExp(1000);
    EXPECT_EQ(p.Level, 3);
    EXPECT_FLOAT_EQ(p.Exp, 300);
    // Level 9 has no row, so the experience must stay at 300 instead of becoming 305.
    p.Level = 9;
    FileMgr::AddPlayerExp(5);
    EXPECT_FLOAT_EQ(p.Exp, 300);
}

TEST_F(Inventory, GoldIncomeCompoundsOverJinbiSkillsAndNeverGoesBelowZero) {
    AddSpecial("jinbi_half", "jinbi", 0.5f);
    SkillData deckSkill = AddSkill("deck_jinbi", "jinbi_half");
    AddSkill("worn_jinbi", "jinbi_half");
    // The deck holds whole skills while worn equipment holds only skill names, and both
    // contribute. Empty slots on either side must be skipped.
    Bag().curSkills = {deckSkill, std::nullopt};
    EquipProperty worn = Piece("ring");
    worn.skills = {"worn_jinbi"};
    Bag().curEquips = {std::nullopt, worn};
    float gold = 10;
    // The amount is passed by reference and comes back as what was really gained, so the caller
    // can show 22.5 instead of 10.
    FileMgr::AddGold(gold);
    EXPECT_FLOAT_EQ(gold, 22.5f);  // 10 x 1.5 x 1.5
    EXPECT_FLOAT_EQ(FileMgr::GetGold(), 22.5f);
    // The text drops the fraction, while the stored gold keeps it.
    EXPECT_EQ(FileMgr::GetGoldStr(), "22");
    G().CurGameRoundData->Gold = 20;
    // Costs are not multiplied by the skills. 20 - 30 stops at 0, yet the argument keeps the full
    // -30 and not the 20 that was really taken.
    float cost = -30;
    FileMgr::AddGold(cost);
    EXPECT_FLOAT_EQ(cost, -30);
    EXPECT_FLOAT_EQ(FileMgr::GetGold(), 0);
}

TEST_F(Inventory, PassiveSumsCountDeckAndWornSkills) {
    AddSpecial("qitu19", "qitu", 1.9f);
    AddSpecial("xingdong3", "xingdong", 3);
    AddSpecial("haoyun2", "haoyun", 2);
    AddSpecial("tanlan1", "tanlan", 1);
    Bag().curSkills = {AddSkill("s1", "qitu19"), std::nullopt, AddSkill("s2", "haoyun2")};
    AddSkill("s3", "xingdong3");
    AddSkill("s4", "tanlan1");
    EquipProperty worn = Piece("armour");
    worn.skills = {"s3", "s4", "missing"};
    Bag().curEquips = {worn};
    G().SceneData->MaxTili = 10;
    engine::LogCapture log;
    // The worn name "missing" has no skill row: it is logged and skipped, and the sum over the
    // others still comes out.
    EXPECT_EQ(FileMgr::GetSceneCountEx(), 4);  // 3 + truncated 1.9
    EXPECT_TRUE(log.Contains("skill_config没有这个角色:missing"));
    EXPECT_EQ(FileMgr::Gethaoyun(), 2);
    EXPECT_EQ(FileMgr::GetCardCountEx(), 1);
    EXPECT_EQ(FileMgr::GetHeroSkills().size(), 5u);
    // With MaxTili at 10 the result is 13 at difficulty 4 and 5 lower at difficulty 5.
    for (const auto& [difficulty, max] : {std::pair{4, 13.0f}, std::pair{5, 8.0f}}) {
        G().PlayerData->difficulty = difficulty;
        EXPECT_FLOAT_EQ(FileMgr::GetMaxTili(), max) << difficulty;
    }
}

TEST_F(Inventory, FinishedRunRaisesDifficultyAndItsBound) {
    struct Case {
        int difficulty, lock;
        int expectDifficulty, expectLock, hero5, hero7;
    };
    // The bound moves only when the raised difficulty reaches it: 1 becomes 2, which meets the
    // bound 2 and lifts it to 3, while 4 becomes 5 and leaves the bound at 6. Difficulty 6 is not
    // raised further. hero5 is set for the runs at 4 and 6, hero7 only for the one at 6.
    const Case cases[] = {{6, 7, 6, 7, 1, 1}, {1, 2, 2, 3, 0, 0}, {4, 6, 5, 6, 1, 0}, {0, 3, 1, 3, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        ::PlayerData& p = *G().PlayerData;
        // A full reset through the reference, so that counters such as GameRoundNum start from
        // their defaults and end at 1 in every case.
        p = {};
        p.difficulty = c.difficulty;
        p.difficultyLock = c.lock;
        // The achievement key comes from the difficulty the run was played at, before it is
        // raised: difficulty 4 counts towards "h_5".
        G().AchieveData->achieve = {{"h_" + std::to_string(c.difficulty + 1), 0}};
        FileMgr::AddGameRound();
        EXPECT_EQ(p.difficulty, c.expectDifficulty);
        EXPECT_EQ(p.difficultyLock, c.expectLock);
        EXPECT_EQ(p.hero5, c.hero5);
        EXPECT_EQ(p.hero7, c.hero7);
        EXPECT_EQ(p.GameRoundNum, 1);
        EXPECT_EQ(p.secretHero, 1);
        EXPECT_EQ(p.Heroes["h_1"], 1);
        EXPECT_EQ(G().AchieveData->achieve.begin()->second, 1);
    }
    SkillData skill = Card("z_9_1");
    // Number and Card differ on purpose: the unlock is recorded under Card.
    skill.Card = "c_9";
    FileMgr::UnlockCard(skill);
    EXPECT_EQ(G().PlayerData->Cards["c_9"], 1);
}
