/*
 * Checks the arithmetic behind a role's derived stats by building roles from small stat records
 * and comparing the getters with values worked out by hand. Level growth, equipment, fight effects
 * and paid costs go into the attributes first, and the derived stats are then computed from those
 * attributes with fixed coefficients. The remaining tests cover bounds, the player's carried
 * gains, the HP and MP setters, and the texts that a player's getters write to the screens as a
 * side effect. A changed coefficient therefore shows up in several tests at once.
 */
#include <cmath>
#include <functional>
#include <limits>

#include "CombatFixture.h"

namespace {

// Base stats of the worked example (level 2): Str 8, Agi 4, Int 4, Luck 3 + 1/level.
CombatFixture::Floats WorkedStats() {
    return {{"Strength", 8},          {"Agility", 4},           {"Intellect", 4},      {"Lucky", 3},
            {"Luck_add", 1},          {"Health", 100},          {"Mana", 10},          {"Health_regeneration", 1},
            {"Mana_regeneration", 0.5f}, {"Speed", 20},         {"Att", 5},            {"Armor", 1},
            {"Dodge", 0.05f},         {"Physical_res", 0.1f},   {"Magic_res", 0.2f},   {"Damage_res", 0.1f},
            {"Crit_rate", 0.1f},      {"Crit_damage", 1.5f},    {"Crit_rate2", 0.2f},  {"Crit_damage2", 2},
            {"Life_steal", 0.05f},    {"Shield", 7}};
}

// Pairs a getter with its expected result, so one loop can check many stats and name the one that
// fails.
struct GetterCase {
    const char* name;
    std::function<float(BaseRole&)> get;
    float expected;
};

}  // namespace

class Stats : public CombatFixture {};

TEST_F(Stats, WorkedValuesFromBaseStatsAndQualityCoefficients) {
    auto r = Make(Record(WorkedStats(), {}, 2));
    // D(x) is the diminishing share x / (1 + x), taken on an attribute x 0.125. Strength 8 gives
    // D(1) = 0.5, so physical resistance is 0.1 + 0.5 = 0.6. An attribute of 4 gives D(0.5) =
    // 0.333, which is added to the base dodge or magic resistance.
    const GetterCase cases[] = {
        {"GetStrength", [](BaseRole& b) { return b.GetStrength(); }, 8},
        {"GetAgility", [](BaseRole& b) { return b.GetAgility(); }, 4},
        {"GetIntellect", [](BaseRole& b) { return b.GetIntellect(); }, 4},
        {"GetLucky (3 + 1 x level 2)", [](BaseRole& b) { return b.GetLucky(); }, 5},
        {"GetMaxHp (100 + 8 x 4)", [](BaseRole& b) { return b.GetMaxHp(); }, 132},
        {"GetMaxMp (10 + 4 x 2)", [](BaseRole& b) { return b.GetMaxMp(); }, 18},
        {"GetShield", [](BaseRole& b) { return b.GetShield(); }, 7},
        {"GetCurHealth_regeneration (1 + 8 x 0.5)", [](BaseRole& b) { return b.GetCurHealth_regeneration(); }, 5},
        {"GetCurMana_regeneration (0.5 + 4 x 0.25)", [](BaseRole& b) { return b.GetCurMana_regeneration(); }, 1.5f},
        {"GetCurSpeed (20 + 4 x 0.5)", [](BaseRole& b) { return b.GetCurSpeed(); }, 22},
        {"GetCurAtt (5 + 8 + 4 x 0.5)", [](BaseRole& b) { return b.GetCurAtt(); }, 15},
        {"GetCurArmor (1 + 8 x 0.25 + 4 x 0.125)", [](BaseRole& b) { return b.GetCurArmor(); }, 3.5f},
        {"GetCurDodge (0.05 + D(0.5))", [](BaseRole& b) { return b.GetCurDodge(); }, 0.05f + 0.5f / 1.5f},
        {"GetCurPhysical_res (0.1 + D(1))", [](BaseRole& b) { return b.GetCurPhysical_res(); }, 0.6f},
        {"GetCurMagic_res (0.2 + D(0.5))", [](BaseRole& b) { return b.GetCurMagic_res(); }, 0.2f + 0.5f / 1.5f},
        {"GetDamage_res", [](BaseRole& b) { return b.GetDamage_res(); }, 0.1f},
        {"GetCrit_rate", [](BaseRole& b) { return b.GetCrit_rate(); }, 0.1f},
        {"GetCrit_damage", [](BaseRole& b) { return b.GetCrit_damage(); }, 1.5f},
        {"GetCrit_rate2", [](BaseRole& b) { return b.GetCrit_rate2(); }, 0.2f},
        {"GetCrit_damage2", [](BaseRole& b) { return b.GetCrit_damage2(); }, 2},
        {"GetLife_steal", [](BaseRole& b) { return b.GetLife_steal(); }, 0.05f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(c.get(*r), c.expected) << c.name;
}

TEST_F(Stats, AttributeGrowthPerLevelAndTheLuckGrowthKey) {
    // Growth is base + growth x level: 10 + 2 x 5 = 20 for Strength and 1 + 5 x 3 = 16 for luck.
    // At level 0 the base stands alone.
    struct Case {
        Floats stats;
        int level;
        float str, luck;
    } cases[] = {
        {{{"Strength", 10}, {"Strength_add", 2}}, 5, 20, 0},
        {{{"Lucky", 1}, {"Lucky_add", 5}}, 3, 0, 1},  // "Lucky_add" is not the growth key
        {{{"Lucky", 1}, {"Luck_add", 5}}, 3, 0, 16},
        {{{"Strength", 10}, {"Strength_add", 2}}, 0, 10, 0},
    };
    for (const auto& c : cases) {
        auto r = Make(Record(c.stats, {}, c.level));
        EXPECT_FLOAT_EQ(r->GetStrength(), c.str);
        EXPECT_FLOAT_EQ(r->GetLucky(), c.luck);
    }
}

TEST_F(Stats, EquipmentAddsBothBlocksOfEverySlot) {
    // A piece holds two stat blocks, and both count: the weapon's Att 3 and 1 join the base 5 to
    // make 9.
    EquipProperty& weapon = Piece({{"Strength", 2}, {"Att", 3}}, {{"Att", 1}, {"Crit_rate", 0.05f}});
    EquipProperty& armour = Piece({{"Health", 10}, {"Armor", 2}});
    auto r = Make(Record(WorkedStats(), {}, 2), Camp::enemy, {&weapon, nullptr, &armour, nullptr, nullptr});
    EXPECT_FLOAT_EQ(r->GetStrength(), 10);
    EXPECT_FLOAT_EQ(r->GetAtt(), 9);
    // GetAtt stops at base plus equipment; GetCurAtt also adds the raised Strength of 10 and 4 x
    // 0.5, so 21.
    EXPECT_FLOAT_EQ(r->GetCurAtt(), 9 + 10 + 2);
    // The armour's flat 10 and the weapon's Strength both reach max HP: 100 + 10 + 10 x 4 = 150.
    EXPECT_FLOAT_EQ(r->GetMaxHp(), 110 + 40);
    EXPECT_FLOAT_EQ(r->GetArmor(), 3);
    EXPECT_FLOAT_EQ(r->GetCrit_rate(), 0.15f);
    // A short or absent worn list gives empty slots.
    auto bare = Make(Record(WorkedStats(), {}, 2), Camp::enemy, {&weapon});
    EXPECT_EQ(bare->RoleEquip->Equips.size(), 5u);
    EXPECT_FLOAT_EQ(bare->GetAtt(), 9);
}

TEST_F(Stats, BoundsOnlyOnResistancesSpeedAndArmour) {
    // The first case needs its Strength to pass the cap: 0.9 + D(1) = 1.4, cut to 1. The other
    // records carry no attributes, so the raw stat meets the bound directly or passes through
    // unchanged.
    struct Case {
        const char* what;
        Floats stats;
        std::function<float(BaseRole&)> get;
        float expected;
    } cases[] = {
        {"physical resistance capped at 1", {{"Physical_res", 0.9f}, {"Strength", 8}},
         [](BaseRole& b) { return b.GetCurPhysical_res(); }, 1},
        {"negative magic resistance stays", {{"Magic_res", -0.5f}},
         [](BaseRole& b) { return b.GetCurMagic_res(); }, -0.5f},
        {"damage resistance capped at 1", {{"Damage_res", 2}}, [](BaseRole& b) { return b.GetDamage_res(); }, 1},
        {"speed floored at 0", {{"Speed", -50}}, [](BaseRole& b) { return b.GetCurSpeed(); }, 0},
        {"armour floored at 0", {{"Armor", -10}}, [](BaseRole& b) { return b.GetCurArmor(); }, 0},
        {"attack has no bound", {{"Att", -10}}, [](BaseRole& b) { return b.GetCurAtt(); }, -10},
        {"dodge has no bound", {{"Dodge", 3}}, [](BaseRole& b) { return b.GetCurDodge(); }, 3},
    };
    for (const auto& c : cases) {
        auto r = Make(Record(c.stats));
        EXPECT_FLOAT_EQ(c.get(*r), c.expected) << c.what;
    }
}

TEST_F(Stats, NegativeAttributeInsideDiminishingShareCountsAsZero) {
    // Agility -8 x 0.125 = -1 would divide by zero; it is evaluated on 0.
    auto r = Make(Record({{"Agility", -8}, {"Dodge", 0.1f}}));
    EXPECT_FLOAT_EQ(r->GetCurDodge(), 0.1f);
    EXPECT_TRUE(std::isfinite(r->GetCurDodge()));
    // Here -20 x 0.125 = -2.5 would not divide by zero but would yield -2.5 / -1.5 = 1.67, a
    // finite and wrong bonus to dodge, so the floor at 0 has to cover this range too.
    auto s = Make(Record({{"Agility", -20}, {"Dodge", 0.1f}}));
    EXPECT_FLOAT_EQ(s->GetCurDodge(), 0.1f);
}

TEST_F(Stats, CarriedPoolGainsCountForThePlayerOnly) {
    RoleProperty& rec = Record(WorkedStats(), {}, 2);
    // The third value raises max HP by 30 and the fourth max MP by 4. Both roles below are built
    // from this same record, so the difference between them comes from the kind of role.
    rec.CurChangeValue = CurChangeValue{50, 5, 30, 4};
    auto player = Make<Player>(rec, Camp::hero);
    auto enemy = Make<Enemy>(rec, Camp::enemy);
    EXPECT_FLOAT_EQ(player->GetHealth(), 130);
    // The carried 30 joins the base health, then Strength adds its 8 x 4: 130 + 32 = 162.
    EXPECT_FLOAT_EQ(player->GetMaxHp(), 162);
    EXPECT_FLOAT_EQ(player->GetMaxMp(), 22);
    EXPECT_FLOAT_EQ(enemy->GetMaxHp(), 132);
    RoleProperty& plain = Record(WorkedStats(), {}, 2);  // no carried values yet
    auto fresh = Make<Player>(plain, Camp::hero);
    EXPECT_FLOAT_EQ(fresh->GetMaxHp(), 132);
}

TEST_F(Stats, FightEffectsAndPaidCostsEnterTheAttributes) {
    auto r = Make(Record(WorkedStats(), {}, 2));
    auto& F = *r->SkillControl->EffectControl;
    F.Strength = 2;
    F.StrengthPer = 1.5f;
    F.jianren = 10;
    r->Xiaohao.Strength = 4;
    r->Xiaohao.Hp = 6;
    // The paid cost and the fight bonus are settled before the factor applies: (8 - 4 + 2) x 1.5 =
    // 9.
    EXPECT_FLOAT_EQ(r->GetStrength(), (8 - 4 + 2) * 1.5f);
    // The changed Strength of 9 carries through to max HP, then the paid 6 comes off and jianren
    // adds a flat 10: 140 in all.
    EXPECT_FLOAT_EQ(r->GetMaxHp(), 100 + 9 * 4 - 6 + 10);
}

TEST_F(Stats, PlayerWritesItsStatTextsToTheScreens) {
    auto fight = std::make_shared<FakeFight>();
    auto map = std::make_shared<FakeMap>();
    // The screens must be registered before the getters run, because the texts checked here are
    // written during those calls.
    CombatViews::SetFight(fight);
    CombatViews::SetMap(map);
    auto p = Make<Player>(Record(WorkedStats(), {}, 2), Camp::hero);
    EXPECT_FLOAT_EQ(p->GetCurAtt(), 15);
    EXPECT_EQ(fight->Last("att"), "15");
    EXPECT_EQ(fight->Last("strength"), "8");  // derived stats rewrite the attribute texts
    // This has to be checked before anything reads luck, since an empty answer here means that no
    // such text was written yet.
    EXPECT_EQ(fight->Last("lucky"), "");      // luck takes no part in attack
    // Called for its side effect of writing the armour text; the returned 3.5 is not needed.
    p->GetCurArmor();
    EXPECT_EQ(fight->Last("armor"), "3");     // floor of 3.5
    p->GetCurPhysical_res();
    EXPECT_EQ(fight->Last("physicalRes"), "60%");
    p->GetCurSpeed();
    EXPECT_EQ(fight->Last("speed"), "22");
    // Looks through all the texts the map received, because the claim about speed is that it was
    // not sent there at any point.
    bool mapSpeed = false, mapAtt = false;
    for (auto& [f, t] : map->texts) {
        mapSpeed |= f == "speed";
        mapAtt |= f == "att" && t == "15";
    }
    EXPECT_FALSE(mapSpeed);
    EXPECT_TRUE(mapAtt);
    // Without screens the getters still answer.
    fight.reset();
    map.reset();
    EXPECT_FLOAT_EQ(p->GetCurAtt(), 15);
}

TEST_F(Stats, HpAndMpSettersClampToTheMaximumOnly) {
    auto r = Make(Record(WorkedStats(), {}, 2));
    r->SetCurHp(1000);
    EXPECT_FLOAT_EQ(r->GetCurHp(), 132);
    // There is no lower bound in the setter, so a negative HP is stored as given.
    r->SetCurHp(-5);
    EXPECT_FLOAT_EQ(r->GetCurHp(), -5);
    r->SetCurMp(50);
    EXPECT_FLOAT_EQ(r->GetCurMp(), 18);
    // The HP bar is told the stored value together with the maximum, so -5 reaches the view
    // unclamped as well.
    EXPECT_EQ(ViewOf(*r).hpBars.back(), std::make_pair(-5.0f, 132.0f));
}
