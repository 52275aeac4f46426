/*
 * Tests how EquipMgr turns an equipment row into a finished piece. The row gives base stats and
 * their growth per level, and names two more rows: one for extra stats and one for random skills.
 * The level comes from the hero plus an offset, and each stat is then spread by a random factor.
 * Tests set the spread to 0 for exact values, or replay the same seed by hand to fix the order of
 * draws. They also cover what a piece keeps when one of the named rows is missing.
 */
#include "RunFixture.h"
#include "core/state/EquipMgr.h"

class EquipMake : public RunFixture {
protected:
    // A row with Att 10 (+2 a level), Health 5 (+1), extras from "qr" and
    // random skills from "sr".
    static EquipData& Row(const std::string& number, float per1, float per2) {
        // per1 is the spread of the base stats and per2 that of the extras: 0.2 gives factors from
        // 0.8 to 1.2. Quality and Quality_up feed the base stats, Quality2 and Quality_up2 the
        // extras. The returned reference is good only until another row is added.
        EquipData row;
        row.Number = number;
        row.Type = 2;
        row.Rare = 3;
        row.Level = 1;
        row.price = 30;
        row.price_up = 3;
        row.Des1 = "短剑";
        row.Pic1 = "icon";
        row.Pic2 = "bg";
        row.att_skill = "att_jian";
        row.Extra_skill = "ws_extra";
        row.Quality_per1 = per1;
        row.Quality_per2 = per2;
        row.Quality_random = "qr";
        row.skill_random = "sr";
        row.Quality.Att = 10;
        row.Quality_up.Att = 2;
        row.Quality.Health = 5;
        row.Quality_up.Health = 1;
        row.Quality2.Armor = 4;
        row.Quality_up2.Armor = 1;
        row.Quality2.Speed = 2;
        JsonDataMgr::EquipConfig.weapon_config.push_back(row);
        return JsonDataMgr::EquipConfig.weapon_config.back();
    }
    static void Extras(int num, std::initializer_list<std::pair<float EquipQuality::*, float>> weights) {
        // The weights come as pairs of member pointer and value, so a test names just the stats
        // that may be drawn.
        QualityRandomData qr;
        qr.Number = "qr";
        qr.Num = num;
        for (const auto& [field, w] : weights) qr.Quality.*field = w;
        JsonDataMgr::EquipConfig.quality_random.push_back(qr);
    }
    static void RandomSkills(int num, OrderedMap<std::string, float> weights) {
        // The keys are skill types written as text, not skill numbers. A type is drawn first, then
        // a skill of that type.
        SkillRandomData sr;
        sr.Number = "sr";
        sr.Num = num;
        sr.skill = std::move(weights);
        JsonDataMgr::EquipConfig.skill_random.push_back(sr);
    }
    static void WeaponSkill(const std::string& number, int type) {
        SkillData s;
        s.Number = number;
        // The type is kept in help, which is what the drawn key is matched against.
        s.help = type;
        JsonDataMgr::SkillConfig.weapon_skill.push_back(s);
    }
    void SetUp() override {
        RunFixture::SetUp();
        SkillData mode;
        // The rows made above name att_jian as their attack mode, so it has to be in the table for
        // a piece to get one.
        mode.Number = "att_jian";
        JsonDataMgr::EquipConfig.att_skill.push_back(mode);
        G().HeroData->level = 5;
    }
};

// The level is 5 from the hero plus the offset 2, so 7. That gives a price of 30 + 7 * 3 = 51, Att
// 10 + 2 * 7 = 24 and an extra Armor of 4 + 7 = 11.
TEST_F(EquipMake, LevelFollowsTheHeroAndStatsAreExactWithoutSpread) {
    Row("w", 0, 0);
    Extras(3, {{&EquipQuality::Armor, 1}, {&EquipQuality::Speed, 1}});  // two stats with weight
    // Zero skills are wanted, but the row must exist: without it the piece would keep the level of
    // its own row.
    RandomSkills(0, {});
    const std::optional<EquipProperty> piece = EquipMgr::GetEquipByName("w", 2);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->level, 7);
    EXPECT_FLOAT_EQ(piece->price, 30 + 7 * 3);
    // All 21 stats are present, those without a base value as 0.
    EXPECT_EQ(piece->propertys.size(), 21u);
    EXPECT_FLOAT_EQ(*piece->propertys.Get("Att"), 10 + 2 * 7);
    EXPECT_FLOAT_EQ(*piece->propertys.Get("Health"), 5 + 7);
    EXPECT_FLOAT_EQ(*piece->propertys.Get("Crit_rate"), 0);
    // Num 3 but only two stats weigh anything: two extras after 50 draws.
    ASSERT_EQ(piece->attachpropertys.size(), 2u);
    EXPECT_FLOAT_EQ(*piece->attachpropertys.Get("Armor"), 4 + 7);
    EXPECT_FLOAT_EQ(*piece->attachpropertys.Get("Speed"), 2);
    EXPECT_EQ(piece->name, "短剑");
    EXPECT_EQ(piece->type, EquipType::onehand);
    ASSERT_TRUE(piece->mode);
    EXPECT_EQ(piece->mode->Number, "att_jian");
    EXPECT_EQ(piece->skills, std::vector<std::string>{"ws_extra"});
}

// Fixes the order in which a piece uses the random source. A draw added, dropped or moved in
// EquipMgr shifts all later ones, so the same seed would give other pieces.
TEST_F(EquipMake, StatsFollowTheDrawOrderOfASeededSource) {
    Row("w", 0.2f, 0.5f);
    Extras(1, {{&EquipQuality::Armor, 1}});
    WeaponSkill("ws_a", 1);
    WeaponSkill("ws_b", 1);
    RandomSkills(1, {{"1", 1}});
    engine::Random::InitState(77);
    const std::optional<EquipProperty> piece = EquipMgr::GetEquipByName("w", 0);
    ASSERT_TRUE(piece);
    // The same draws by hand: 21 spreads in stat order, one extra key, its
    // spread, one skill type, one skill of that type.
    engine::Random::InitState(77);
    std::vector<float> spreads;
    // Stats with base 0 use up a draw too, so there are 21 and not two.
    for (int i = 0; i < 21; ++i) spreads.push_back(engine::Random::Range(0.8f, 1.2f));
    // The value is not needed, since Armor is the only choice, but the draw has to be made to keep
    // the source in step.
    engine::Random::Range(0.0f, 1.0f);  // the extra's key
    const float extra = engine::Random::Range(0.5f, 1.5f);
    engine::Random::Range(0.0f, 1.0f);  // the skill type
    // The upper bound of the integer range is excluded, so pick is 0 or 1, an index in the order
    // the two skills were added.
    const int pick = engine::Random::Range(0, 2);
    const auto& order = EquipMgr::StatOrder();
    EXPECT_EQ(order[0], "Att");
    EXPECT_FLOAT_EQ(*piece->propertys.Get("Att"), (10 + 2 * 5) * spreads[0]);
    EXPECT_FLOAT_EQ(*piece->propertys.Get("Health"), (5 + 5) * spreads[1]);
    EXPECT_FLOAT_EQ(*piece->attachpropertys.Get("Armor"), (4 + 5) * extra);
    EXPECT_EQ(piece->skills, (std::vector<std::string>{"ws_extra", pick == 0 ? "ws_a" : "ws_b"}));
    for (const std::string& key : order) {
        // Base and growth at hero level 5: Att is 10 + 2 * 5 = 20 and must lie between 16 and 24.
        // The small margin is for float rounding.
        const float base = EquipMgr::QualityOf(JsonDataMgr::EquipConfig.weapon_config[0].Quality, key) +
                           EquipMgr::QualityOf(JsonDataMgr::EquipConfig.weapon_config[0].Quality_up, key) * 5;
        EXPECT_GE(*piece->propertys.Get(key), base * 0.8f - 1e-4f) << key;
        EXPECT_LE(*piece->propertys.Get(key), base * 1.2f + 1e-4f) << key;
    }
}

// The tables are filled step by step, so each call gets one stage further. Only an unknown piece
// gives no result; a missing helper row is logged and the piece comes back with what was ready by
// then.
TEST_F(EquipMake, MissingRowsGiveSmallerPieces) {
    Row("w", 0, 0);
    engine::LogCapture log;
    EXPECT_FALSE(EquipMgr::GetEquipByName("nothing", 0));
    EXPECT_TRUE(log.Contains("没有这个装备:nothing"));

    // No extra-stat row: base stats only, the row's level, no mode or skills.
    std::optional<EquipProperty> piece = EquipMgr::GetEquipByName("w", 0);
    ASSERT_TRUE(piece);
    EXPECT_TRUE(log.Contains("没有这个quality_random:qr"));
    // The hero is at level 5, yet the level stays at 1: it is raised only when both helper rows
    // were found.
    EXPECT_EQ(piece->level, 1);
    EXPECT_TRUE(piece->skills.empty());
    EXPECT_FALSE(piece->mode);

    // No random-skill row: extras, mode and the extra skill, still the row's level.
    Extras(1, {{&EquipQuality::Armor, 1}});
    piece = EquipMgr::GetEquipByName("w", 0);
    ASSERT_TRUE(piece);
    EXPECT_TRUE(log.Contains("没有这个skill_random:sr"));
    EXPECT_EQ(piece->level, 1);
    EXPECT_EQ(piece->attachpropertys.size(), 1u);
    EXPECT_TRUE(piece->mode);
    EXPECT_EQ(piece->skills, std::vector<std::string>{"ws_extra"});
}

TEST_F(EquipMake, RandomSkillsNeverRepeatAndZeroWeightsDrawNothing) {
    Row("w", 0, 0);
    // The row exists but no stat has weight, so the two extras asked for cannot be drawn and the
    // list stays empty.
    Extras(2, {});
    WeaponSkill("ws_only", 4);
    WeaponSkill("ws_extra", 5);
    // Types do not repeat within one piece, so two draws from two types use both, whatever the
    // seed. That is why the same two skills are expected each time.
    RandomSkills(2, {{"4", 1}, {"5", 1}});
    for (int seed = 0; seed < 10; ++seed) {
        engine::Random::InitState(seed);
        const std::optional<EquipProperty> piece = EquipMgr::GetEquipByName("w", 0);
        ASSERT_TRUE(piece);
        EXPECT_TRUE(piece->attachpropertys.empty());
        // Type 5 draws the extra skill itself, which stays one copy.
        EXPECT_EQ(piece->skills, (std::vector<std::string>{"ws_extra", "ws_only"}));
    }
    // Three types are wanted, but only those with weight can come: none in the first call, one in
    // the second.
    EXPECT_TRUE(EquipMgr::GetSkillRandom(3, {{"1", 0}, {"2", 0}}).empty());
    EXPECT_EQ(EquipMgr::GetSkillRandom(3, {{"1", 0}, {"2", 1}}), std::vector<std::string>{"2"});
    EquipQuality q;
    q.Att = 1;
    q.Health = 2;
    // The value is a running sum in stat order up to and including the key: Att gives 1, Health 1
    // + 2 = 3.
    EXPECT_FLOAT_EQ(EquipMgr::GetQualityRandomValue2(q, "Health"), 3);
    EXPECT_FLOAT_EQ(EquipMgr::GetQualityRandomValue2(q, "Att"), 1);
    // The lower bound belongs to the range and the upper does not, so neighbouring ranges share a
    // bound without both matching it.
    EXPECT_TRUE(EquipMgr::IsRandom(1, 1, 2));
    EXPECT_FALSE(EquipMgr::IsRandom(2, 1, 2));
}
