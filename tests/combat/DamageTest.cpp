/*
 * Checks the damage rules from the computed amount to the HP that is lost. OnDamage looks up a
 * damage row, applies conversion, armour, resistances and stored one-shot effects and returns the
 * amount, while GetDamage gives the amount before the victim's defences and DealDamage takes a
 * finished amount from shield and HP. Tests that need HP to fall by a hit therefore call
 * DealDamage themselves; heals and refracted damage are applied inside OnDamage. Effects stored by
 * AddEffect are used up by the next hit that reads them, so the order of hits within a test
 * matters.
 */
#include <cmath>

#include "RulesFixture.h"

class DamageRules : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        DamageRow("phys100", "physical", 100);
        DamageRow("mag100", "magic", 100);
        DamageRow("pure100", "pure", 100);
        DamageRow("heal30", "cure", 30);
        DamageRow("odd", "holy", 100);
        EffectRow("pojia10", "pojia1", 10);
        EffectRow("dodge", "shanbi", 1);
        EffectRow("g03", "gangyi", 0.3f);
        EffectRow("g05", "gangyi", 0.5f);
        EffectRow("z02", "zheshe", 0.2f);
        EffectRow("z05", "zheshe", 0.5f);
        Special("p2m", "p2m", {{"1", 1.5f}});
        Special("void", "xuwu", {{"1", 2}});
        Skill("k_p2m", "p2m");
        Skill("k_void", "void");
        Buff("charge", "fanbei", 1, 99, {{"1", 1}});
    }
    // Attacker and victim that never miss or crit by chance.
    std::shared_ptr<Hero> Attacker(Floats stats = {}, std::vector<std::string> skills = {}) {
        stats.push_back({"Health", 1000});
        return At<Hero>(5, Camp::hero, stats, skills);
    }
    std::shared_ptr<Enemy> Victim(Floats stats = {}, std::vector<std::string> skills = {}) {
        stats.push_back({"Health", 1000});
        return At(6, Camp::enemy, stats, skills);
    }
};

TEST_F(DamageRules, PhysicalTakesArmourAfterTheStoredPierceThenBothResistances) {
    auto a = Attacker();
    auto v = Victim({{"Armor", 30}, {"Physical_res", 0.5f}, {"Damage_res", 0.25f}});
    // The stored 10 lowers armour 30 to 20 for one hit. Without it the second hit runs 100 - 30 =
    // 70, then 35 after the physical resistance and 26.25 after the general one.
    a->SkillControl->EffectControl->AddEffect("pojia1", *JsonDataMgr::GetEffectDataByName("pojia10"));
    EXPECT_FLOAT_EQ(v->OnDamage(a.get(), "phys100", nullptr, 0, 1, false, 0), 30);  // 80 -> 40 -> 30
    EXPECT_FLOAT_EQ(v->OnDamage(a.get(), "phys100", nullptr, 0, 1, false, 0), 26.25f);  // store drained
    // With a null hit record the number is shown at once, so two computed hits leave two entries
    // although no HP was lost.
    ASSERT_EQ(ViewOf(*v).numbers.size(), 2u);
    EXPECT_EQ(ViewOf(*v).numbers[0].kind, static_cast<int>(DropHpType::drop));
    EXPECT_FLOAT_EQ(ViewOf(*v).numbers[0].amount, 30);
    EXPECT_EQ(ViewOf(*v).numbers[0].colour, 1);
    EXPECT_FLOAT_EQ(v->CurHp, 1000) << "computing deals nothing";
}

TEST_F(DamageRules, FalloffExtraAmountsAndTheirWords) {
    auto a = Attacker({{"Armor", 7}});
    auto v = Victim();
    // The victim has lost 40 HP and the attacker 100, which tells the two words apart: Hplose
    // gives 100 + 0.5 x 40 = 120 and Hplose2 gives 100 + 0.1 x 100 = 110.
    v->CurHp = 960;
    a->CurHp = 900;
    fight->gold[0] = 50;  // the attacker is an ally, not the player's hero
    fight->gold[1] = 999;
    struct Case {
        const char* quality;
        bool multiply;
        float per;
        float damageEx;
        float want;
    } cases[] = {
        {"none", false, 1, 5, 105},     {"Hplose", false, 0.5f, 0, 120}, {"Hplose2", false, 0.1f, 0, 110},
        {"Maxhp", true, 0.001f, 0, 100}, {"Armor", false, 1, 0, 107},    {"Gold", false, 1, 0, 150},
    };
    int k = 0;
    for (const auto& c : cases) {
        const std::string key = "x" + std::to_string(k++);
        DamageData d;
        d.Number = key;
        d.Damage1.Damage_type = "pure";
        d.Damage1.Damage_base = 100;
        d.Damage1.Extra_quality = c.quality;
        d.Damage1.Extra_type = c.multiply;
        d.Damage1.Extra_per = c.per;
        EXPECT_NEAR(v->GetDamage(a.get(), d.Damage1, 0, 1, false, nullptr, c.damageEx), c.want, 1e-3) << c.quality;
    }
    const auto* row = JsonDataMgr::GetDamageDataByName("pure100");
    // The factor is raised to the given step: 100 x 0.5^3 = 12.5.
    EXPECT_FLOAT_EQ(v->GetDamage(a.get(), row->Damage1, 3, 0.5f, false, nullptr, 0), 12.5f);
}

TEST_F(DamageRules, ShieldTakesTheHitFirst) {
    auto a = Attacker();
    auto v = Victim();
    v->CurSheild = 30;
    // The shield takes 30 of the 50 and the other 20 reach HP. A hit equal to the shield empties
    // it and costs no HP, and a negative amount changes nothing, so it cannot act as a heal.
    EXPECT_FALSE(v->DealDamage(a.get(), 50, false, nullptr));
    EXPECT_FLOAT_EQ(v->CurSheild, 0);
    EXPECT_FLOAT_EQ(v->CurHp, 980);
    v->CurSheild = 30;
    v->DealDamage(a.get(), 30, false, nullptr);
    EXPECT_FLOAT_EQ(v->CurSheild, 0);
    EXPECT_FLOAT_EQ(v->CurHp, 980);
    EXPECT_FALSE(v->DealDamage(a.get(), -5, false, nullptr));
    EXPECT_FLOAT_EQ(v->CurHp, 980);
}

TEST_F(DamageRules, ChancesBendWithLuckAndADrawEqualToTheChanceSucceeds) {
    auto a = Attacker({{"Lucky", 20}, {"Crit_rate", 0.1f}});
    // Measured against itself, a role's own luck counts in full: 0.1 x 1.20 = 0.12. Against
    // another role the difference counts, (30 - 10) points here, so 0.2 becomes 0.24.
    EXPECT_FLOAT_EQ(a->GetChufaGailv2(a.get(), a->GetCrit_rate()), 0.12f);
    auto atk = Attacker({{"Lucky", 30}});
    auto v = Victim({{"Lucky", 10}});
    EXPECT_FLOAT_EQ(v->GetChufaGailv2(atk.get(), 0.2f), 0.24f);
    // The next random number is read in advance and the state put back, so IsCrit draws the same
    // value. Nothing may draw between SetState and IsCrit, or the comparison would use another
    // number.
    const auto state = engine::Random::GetState();
    const float draw = engine::Random::value();
    engine::Random::SetState(state);
    auto exact = Attacker({{"Crit_rate", draw}});
    EXPECT_TRUE(exact->IsCrit(exact.get()));
    engine::Random::SetState(state);
    // The nearest float below the draw is the tightest failing chance; together with the equal
    // case it fixes the comparison as draw <= chance.
    auto below = Attacker({{"Crit_rate", std::nextafter(draw, 0.0f)}});
    EXPECT_FALSE(below->IsCrit(below.get()));
}

TEST_F(DamageRules, LifeStealHealsOnlyAboveOneAndAtMostTheHit) {
    struct Case {
        // A steal of 0.1 on a hit of 5 gives 0.5, which is too little to heal and returns false. A
        // steal of 2 on 50 would give 100 and is cut to 50.
        float steal, hit, healed;
    } cases[] = {{0.1f, 5, 0}, {0.1f, 50, 5}, {2, 50, 50}};
    for (const auto& c : cases) {
        auto a = Attacker({{"Life_steal", c.steal}});
        a->CurHp = 500;
        EXPECT_EQ(a->Xixue(c.hit), c.healed > 0);
        EXPECT_FLOAT_EQ(a->CurHp, 500 + c.healed) << c.steal << " " << c.hit;
    }
}

TEST_F(DamageRules, PhysicalToMagicConversionAndVoidByType) {
    auto a = Attacker({}, {"k_p2m"});
    auto v = Victim({{"Physical_res", 0.5f}, {"Magic_res", 0.2f}});
    // The physical 100 becomes magic at 1.5 times, so only the magic resistance of 0.2 applies and
    // the physical 0.5 is ignored. The number is shown in the magic colour as well.
    EXPECT_FLOAT_EQ(v->OnDamage(a.get(), "phys100", nullptr, 0, 1, false, 0), 120);  // 150 x 0.8
    EXPECT_EQ(ViewOf(*v).numbers.back().colour, 2);
    auto plain = Attacker();
    auto hollow = Victim({}, {"k_void"});
    EXPECT_FLOAT_EQ(hollow->OnDamage(plain.get(), "mag100", nullptr, 0, 1, false, 0), 200);
    EXPECT_FLOAT_EQ(hollow->OnDamage(plain.get(), "phys100", nullptr, 0, 1, false, 0), 0);
    // The void word works from both sides: as victim it doubles magic and cancels physical hits,
    // and an attacker who has it also deals no physical damage.
    auto voidAttacker = Attacker({}, {"k_void"});
    EXPECT_FLOAT_EQ(v->OnDamage(voidAttacker.get(), "phys100", nullptr, 0, 1, false, 0), 0);
}

TEST_F(DamageRules, FullResistanceGivesNothingAndNeverHeals) {
    auto a = Attacker();
    // Both resistances lie above 1 on purpose. Unclamped, the magic hit would be 100 x -0.5 x -2 =
    // 100, two negative factors hiding each other, and the other two types would turn into heals.
    auto v = Victim({{"Magic_res", 1.5f}, {"Damage_res", 3}});
    v->CurHp = 500;
    for (const char* key : {"phys100", "mag100", "pure100"}) {
        const float d = v->OnDamage(a.get(), key, nullptr, 0, 1, false, 0);
        EXPECT_FLOAT_EQ(d, 0) << key;
        v->DealDamage(a.get(), d, false, nullptr);
    }
    EXPECT_FLOAT_EQ(v->CurHp, 500);
}

TEST_F(DamageRules, StoredDodgeMissesAfterTheCritRollAndTheChargeIsSpentAnyway) {
    auto a = Attacker({{"Crit_rate", 1}});
    auto v = Victim();
    a->BuffControl->AddBuff("charge", a, nullptr);
    ASSERT_NE(a->BuffControl->GetXuli(), nullptr);
    v->SkillControl->EffectControl->AddEffect("shanbi", *JsonDataMgr::GetEffectDataByName("dodge"));
    StateData hit(a, v);
    EXPECT_FLOAT_EQ(v->OnDamage(a.get(), "phys100", &hit, 0, 1, true, 0), 0);
    EXPECT_EQ(hit.Type, DropHpType::miss);
    // The charge is gone although the hit missed, so a dodge does not save it for the next attack.
    EXPECT_EQ(a->BuffControl->GetXuli(), nullptr);
    EXPECT_TRUE(ViewOf(*v).numbers.empty()) << "a hit with a record shows its number later";
}

TEST_F(DamageRules, StoredCapsAndRefractionDrainTogether) {
    auto a = Attacker();
    auto v = Victim();
    auto& fx = *v->SkillControl->EffectControl;
    fx.AddEffect("gangyi", *JsonDataMgr::GetEffectDataByName("g05"));
    fx.AddEffect("gangyi", *JsonDataMgr::GetEffectDataByName("g03"));
    DamageRow("big", "magic", 900);
    // Of the caps 0.5 and 0.3 the lower one holds, 0.3 x 1000 = 300. Both are used up by this hit,
    // so the next one passes with its full 900.
    EXPECT_FLOAT_EQ(v->OnDamage(a.get(), "big", nullptr, 0, 1, false, 0), 300);
    EXPECT_FLOAT_EQ(v->OnDamage(a.get(), "big", nullptr, 0, 1, false, 0), 900);
    fx.AddEffect("zheshe", *JsonDataMgr::GetEffectDataByName("z02"));
    fx.AddEffect("zheshe", *JsonDataMgr::GetEffectDataByName("z05"));
    // The shares apply one after the other: 100 x 0.8 x 0.5 = 40 stays, and the refracted 20 + 40
    // go to the attacker. Adding them would leave 30.
    EXPECT_FLOAT_EQ(v->OnDamage(a.get(), "pure100", nullptr, 0, 1, false, 0), 40);
    EXPECT_FLOAT_EQ(a->CurHp, 940) << "the refracted 60 went to the victim's only enemy";
    EXPECT_FLOAT_EQ(fx.UseEffect("zheshe"), 0);
}

TEST_F(DamageRules, HealsAreNeverReducedAndDealNothingUnknownTypesStayUnreduced) {
    auto a = Attacker();
    auto v = Victim({{"Damage_res", 0.5f}});
    v->CurHp = 900;
    // A heal returns 0 so that a caller passing the result to DealDamage takes nothing back. The
    // 30 HP arrive during the call, untouched by the resistance of 0.5.
    EXPECT_FLOAT_EQ(v->OnDamage(a.get(), "heal30", nullptr, 0, 1, false, 0), 0);
    EXPECT_FLOAT_EQ(v->CurHp, 930);
    EXPECT_EQ(ViewOf(*v).numbers.back().kind, static_cast<int>(DropHpType::add));
    EXPECT_FLOAT_EQ(v->OnDamage(a.get(), "odd", nullptr, 0, 1, false, 0), 100);
    EXPECT_FLOAT_EQ(v->OnDamage(a.get(), "none", nullptr, 0, 1, false, 0), 0);
    EXPECT_FLOAT_EQ(v->OnDamage(a.get(), "missing", nullptr, 0, 1, false, 0), 0);
}
