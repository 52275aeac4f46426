/*
 * Tests the random draws of DropMgr: cards, unlock choices, equipment, potions and the bonus card
 * of enemies. A roll row gives weights for rarities and the tags it allows, and DropMgr then picks
 * from matching rows that the player has unlocked. Tests fill these tables by hand and check
 * either exact sets, where filters decide, or shares over thousands of draws, where weights
 * decide. Cards come back as skills, so results carry the s_ prefix that AddCard gives the skill
 * of a card.
 */
#include <map>
#include <set>

#include "RunFixture.h"
#include "core/state/DropMgr.h"

class Drops : public RunFixture {
protected:
    // A card row and its skill; unlocked when unlocked is set.
    static void AddCard(const std::string& number, int rare, std::vector<int> tags, bool unlocked = true) {
        // The card row, its skill and the unlock entry are made together because a draw needs all
        // of them to agree. All eight tag keys are written, with 1 or 0, so a card made with an
        // empty list has no tag set.
        CardData card;
        card.Number = number;
        card.Skill = "s_" + number;
        card.Rare = rare;
        for (int t = 1; t <= 8; ++t)
            card.Tag[std::to_string(t)] = std::find(tags.begin(), tags.end(), t) != tags.end() ? 1 : 0;
        JsonDataMgr::SkillConfig.card_config.push_back(card);
        AddSkill(card.Skill, "none", number);
        G().PlayerData->Cards[number] = unlocked ? 1 : 0;
    }
    static void CardRoll(const std::string& number, OrderedMap<std::string, int> rare,
                         std::vector<std::string> tags = {"1", "2", "3", "4", "5", "6", "7", "8"}) {
        // Rare maps a rarity to its weight. By default all eight tags are allowed, so only the
        // rarity and the lock decide.
        CardRollData roll;
        roll.Number = number;
        roll.Rare = std::move(rare);
        for (const std::string& t : tags) roll.Tag[t] = 1;
        JsonDataMgr::SceneConfig.card_roll.push_back(roll);
    }
    std::map<std::string, int> CountCards(const std::string& roll, int draws) {
        // Cards are drawn one at a time: within one list a card does not come twice, and that
        // would bend the measured shares.
        std::map<std::string, int> seen;
        for (int i = 0; i < draws; ++i)
            for (const SkillData& s : DropMgr::GetCardList(roll, 1, true)) ++seen[s.Number];
        return seen;
    }
};

// Luck lowers the weight of rarity 1 and raises that of rarity 3, while rarity 2 keeps its own. At
// luck 100 the weights 1, 1, 1 become 0, 1, 2, so rarity 3 gets 2/3. At 150 they are 0, 1, 2.5:
// rarity 1 stops at 0 instead of going negative, and rarity 3 gets 2.5/3.5.
TEST_F(Drops, LuckBendsCardRarities) {
    AddCard("c1", 1, {1});
    AddCard("c2", 2, {1});
    AddCard("c3", 3, {1});
    CardRoll("cr", {{"1", 1}, {"2", 1}, {"3", 1}});
    PlugPlayer();
    struct Case {
        float luck;
        double share1, share3;  // expected shares of rarity 1 and 3
    };
    for (const Case& c : {Case{0, 1.0 / 3, 1.0 / 3}, Case{100, 0, 2.0 / 3}, Case{150, 0, 2.5 / 3.5}}) {
        player.luck = c.luck;
        const auto seen = CountCards("cr", 3000);
        // A card that was never drawn has no entry, and at() would throw for it; that is the
        // expected case for s_c1 from luck 100 on.
        const double n1 = seen.count("s_c1") ? seen.at("s_c1") : 0;
        const double n3 = seen.count("s_c3") ? seen.at("s_c3") : 0;
        // With 3000 draws the standard deviation of a share of 1/3 is about 0.009, so 0.04 leaves
        // over four of them.
        EXPECT_NEAR(n1 / 3000, c.share1, 0.04) << c.luck;
        EXPECT_NEAR(n3 / 3000, c.share3, 0.04) << c.luck;
    }
}

TEST_F(Drops, CardFiltersLocksTagsAndTalentExclusions) {
    AddCard("open", 1, {1});
    AddCard("locked", 1, {1}, false);
    AddCard("other_tag", 1, {2});
    AddCard("tag3", 1, {1, 3});
    AddCard("tag7", 1, {1, 7});
    CardRoll("cr", {{"1", 1}}, {"1"});
    // gift8 says how many entries of this list count, from the front. Level 1 bars tag 3, level 2
    // bars tags 3 and 7.
    G().GameGiftData->nocardtype = {3, 7, 0};
    struct Case {
        int gift8;
        std::set<std::string> cards;
    };
    for (const Case& c : {Case{0, {"s_open", "s_tag3", "s_tag7"}}, Case{1, {"s_open", "s_tag7"}},
                          Case{2, {"s_open"}}}) {
        G().GameGiftData->gifts["gift8"] = c.gift8;
        // Five cards are asked for but at most three qualify, so the list comes back shorter
        // rather than filled with repeats.
        const std::vector<SkillData> cards = DropMgr::GetCardList("cr", 5, true);
        std::set<std::string> got;
        for (const SkillData& s : cards) got.insert(s.Number);
        EXPECT_EQ(got, c.cards) << c.gift8;
        EXPECT_EQ(got.size(), cards.size());  // never the same card twice
    }
    // Without the lock filter (the random-skill effect) every card of the rarity counts.
    EXPECT_EQ(DropMgr::GetCardList("cr", 9, false).size(), 5u);
    EXPECT_TRUE(DropMgr::GetCardList("missing", 3, true).empty());
}

// A card already in the bag weighs as much as the haoyun value, here 2 against 1 for a new card,
// so s_A should come in 2 of 3 draws.
TEST_F(Drops, HaoyunWeighsCardsAlreadyInTheBag) {
    AddCard("A", 1, {1});
    AddCard("B", 1, {1});
    CardRoll("cr", {{"1", 1}});
    AddSpecial("lucky2", "haoyun", 2);
    // The assignment replaces the whole skill list, so it has to come before the card is added.
    Bag().curSkills = {AddSkill("charm", "lucky2")};
    FileMgr::AddCard(JsonDataMgr::SkillConfig.skill_config[0]);  // s_A
    const auto seen = CountCards("cr", 3000);
    EXPECT_NEAR(seen.at("s_A") / 3000.0, 2.0 / 3, 0.04);
}

TEST_F(Drops, RunPoolReplacesTheTableAndEmptyRaritiesWalkOn) {
    AddCard("table_only", 1, {1});
    AddCard("pooled", 3, {1});
    // Rarity 3 has weight 0 and cannot be drawn directly. The pooled card can therefore only be
    // reached by walking on from a rarity that has nothing to give.
    CardRoll("cr", {{"9", 5}, {"1", 1}, {"3", 0}});
    G().CurGameRoundData->card_config = {JsonDataMgr::SkillConfig.card_config[1]};
    // Rarity 9 is unknown and rarity 1 is empty in the pool: the walk goes on to "3".
    const auto cards = DropMgr::GetCardList("cr", 1, true);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].Number, "s_pooled");
}

TEST_F(Drops, UnlockChoicesAreLockedAndDistinct) {
    // Only u0 and u1 stay locked, which makes four candidates with l1 and l2. None of them has
    // rarity 3, although that has weight 1 below, so a draw of 3 must still end in a full choice
    // of three. The cards carry no tag, so tags must not matter either.
    for (int i = 0; i < 6; ++i) AddCard("u" + std::to_string(i), 1 + i % 3, {}, i >= 2);
    AddCard("l1", 1, {}, false);
    AddCard("l2", 2, {}, false);
    CardRoll("cr16", {{"1", 1}, {"2", 1}, {"3", 1}});
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::InitState(seed);
        const std::vector<SkillData> cards = DropMgr::GetUnlockCardList();
        std::set<std::string> got;
        for (const SkillData& s : cards) got.insert(s.Number);
        EXPECT_EQ(got.size(), cards.size());
        EXPECT_EQ(cards.size(), 3u);
        for (const std::string& n : got) EXPECT_TRUE(n == "s_u0" || n == "s_u1" || n == "s_l1" || n == "s_l2") << n;
    }
}

TEST_F(Drops, EquipmentRollsByRarityAndType) {
    for (const auto& [number, rare, type] : {std::tuple{"w1", 1, 1}, std::tuple{"w2", 2, 2}, std::tuple{"w4", 4, 1}}) {
        EquipData row;
        row.Number = number;
        row.Rare = rare;
        row.Type2 = type;
        JsonDataMgr::EquipConfig.weapon_config.push_back(row);
    }
    // Rarity 2 has weight, but its only row is of type 2 while the type falls back to 1. So w2
    // must never appear.
    WeaponRollData roll;
    roll.Number = "wr";
    roll.Rare = {{"1", 1}, {"2", 1}, {"4", 1}};
    roll.type = {{"1", 0}, {"2", 0}};  // no type weight: always type 1
    JsonDataMgr::SceneConfig.weapon_roll.push_back(roll);
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i)
        for (const EquipProperty& p : DropMgr::GetWeaponList("wr", 2, 0)) seen.insert(p.number);
    EXPECT_EQ(seen, (std::set<std::string>{"w1", "w4"}));
    EXPECT_EQ(DropMgr::GetFightDropEquipList("wr", 4, 0).size(), 4u);  // the same row may come again
    EXPECT_TRUE(DropMgr::GetWeaponList("wr", 0, 0).empty());
    EXPECT_TRUE(DropMgr::GetWeaponList("none", 3, 0).empty());
}

TEST_F(Drops, PotionsOnePerDraw) {
    MedicData medic;
    medic.Number = "p_1";
    medic.Effect["Effect1"] = "Health";
    medic.Num1 = {{"min", 5}, {"max", 5}};
    JsonDataMgr::SceneConfig.medic_config.push_back(medic);
    RewardMedicData roll;
    roll.Number = "rm";
    // The rank key picks the potion: key 1 weighs 0, so the name without a row is never drawn and
    // all four potions are p_1.
    roll.Medic_rank = {{"1", 0}, {"2", 3}};
    roll.Medic = {{"1", "p_missing"}, {"2", "p_1"}};
    JsonDataMgr::SceneConfig.reward_medic.push_back(roll);
    const std::vector<MedicProperty> potions = DropMgr::GetMedicList("rm", 4);
    ASSERT_EQ(potions.size(), 4u);
    // Effect1 names the stat, which becomes the key in the finished potion. Equal min and max fix
    // its value at 5.
    EXPECT_FLOAT_EQ(*potions[0].Effect.Get("Health"), 5);
    EXPECT_TRUE(DropMgr::GetMedicList("rm", 0).empty());
}

// Both helpers pick a key by weight, one returning it as a number and the other as text. A key
// with weight 0 is not picked, and an empty map falls back to 1.
TEST_F(Drops, KeyPicks) {
    for (int i = 0; i < 20; ++i) {
        const int n = DropMgr::GetRandomNumByMap({{"1", 0.5f}, {"2", 0.5f}});
        EXPECT_TRUE(n == 1 || n == 2) << n;
        EXPECT_EQ(DropMgr::GetRandomStrByMap({{"0", 0}, {"fish", 2}}), "fish");
    }
    EXPECT_EQ(DropMgr::GetRandomNumByMap({}), 1);
    EXPECT_EQ(DropMgr::GetRandomStrByMap({}), "1");
}

// Below difficulty 4 there is no card at all. At 4 about one call in five gives one, around 400 of
// the 2000, and the returned text is the number of the skill, not of the card.
TEST_F(Drops, EnemyBonusCardFromDifficultyFour) {
    AddCard("bonus", 1, {1});
    CardRoll("cr4", {{"1", 1}});
    EXPECT_FALSE(DropMgr::GetEnemyBonusCard(3));
    int given = 0;
    for (int i = 0; i < 2000; ++i) {
        if (std::optional<std::string> card = DropMgr::GetEnemyBonusCard(4)) {
            EXPECT_EQ(*card, "s_bonus");
            ++given;
        }
    }
    EXPECT_NEAR(given / 2000.0, 0.2, 0.03);
}
