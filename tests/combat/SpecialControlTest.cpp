/*
 * Checks how the special effects on a role's cards and worn equipment combine into the figures its
 * stat getters use. The set-up registers small specials and one card for each, and the tests build
 * roles from those cards, then read the aggregates of CardSpecials() and EquipSpecials() or the
 * stored special objects. The answers shift with state the tests change on the way: open or closed
 * cards, current HP, a sealing buff, added auras and the other roles present. Roles are given "k_"
 * card ids, while AddSpecial takes the bare special id.
 */
#include <functional>

#include "CombatFixture.h"
#include "engine/Log.h"

class Specials : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        Special("sp01", "sudu3", {{"1", 0.1f}});
        Special("sp02", "sudu3", {{"1", 0.2f}});
        Special("cd02", "cd1", {{"1", 0.2f}});
        Special("cd05", "cd1", {{"1", 0.5f}});
        Special("cdsec", "cd2", {{"1", 3}});
        Special("sf08", "shifa1", {{"1", 0.8f}});
        Special("sf05", "shifa1", {{"1", 0.5f}});
        Special("db07", "debuff1", {{"1", 0.7f}});
        Special("db15", "debuff1", {{"1", 1.5f}});
        Special("rage", "kuangbao2", {{"1", 0.1f}, {"2", 5}});
        Special("rage6", "kuangbao6", {{"1", 0.25f}, {"2", 0.1f}, {"3", 0.2f}});
        Special("str", "shuxing2", {{"1", 4}, {"2", 2}, {"3", 1}, {"4", 3}});
        Special("strper", "shuxing1", {{"1", 0.5f}, {"2", 0}, {"3", 0}, {"4", 0}});
        Special("nandu", "nandu", {{"1", 0.2f}, {"2", 0.1f}, {"3", 0.15f}, {"4", 0.05f}});
        Special("gain", "shuxing4", {{"1", 1}, {"2", 0.5f}, {"3", 2}, {"4", 1}, {"5", 1}, {"6", 1}});
        Special("arm", "hujia", {{"1", 6}});
        Special("wk", "wukang", {{"1", 0.2f}});
        Special("mk", "mokang", {{"1", 0.2f}});
        Special("fy", "fangyu", {{"1", 2}, {"2", 0.1f}, {"3", 0.25f}});
        Special("hpper", "hpmax", {{"1", 0.5f}});
        Special("xw", "xuwu", {{"1", 2}});
        Special("wu", "weaponup");
        Special("s4", "sudu4", {{"1", 3}});
        Special("jq", "jiqun", {{"1", 0.5f}}, {{"1", "m_1"}});
        Special("inert", "no_such_word", {{"1", 9}});
        Buff("seal", "fengyin", 1, 9);
        // Wraps each special in a card named "k_" plus its id. An id registered above but missing
        // from this list gets no card here, so Bearer could not hand it to a role.
        for (const char* n : {"sp01", "sp02", "cd02", "cd05", "cdsec", "sf08", "sf05", "db07", "db15", "rage",
                              "rage6", "str", "strper", "nandu", "gain", "arm", "wk", "mk", "fy", "hpper", "xw",
                              "wu", "s4", "jq", "inert"})
            Skill(std::string("k_") + n, n);
    }

    // HP is set to the maximum, so the berserk tests start with no health lost and count their
    // steps from zero.
    std::shared_ptr<Enemy> Bearer(std::vector<std::string> skills, Floats stats = {{"Health", 100}}) {
        auto r = Make(Record(stats, std::move(skills)));
        r->SetCurHp(r->GetMaxHp());
        return r;
    }
};

TEST_F(Specials, FactorSumsProductsFirstPositiveAndMinimum) {
    // Speed shares add up on top of 1: 1 + 0.1 + 0.2 = 1.3, where multiplying would give 1.32.
    EXPECT_FLOAT_EQ(Bearer({"k_sp01", "k_sp02"})->CardSpecials().GetSpeedPer(), 1.3f);
    // Cooldown cuts multiply as remaining shares: (1 - 0.2) x (1 - 0.5) = 0.4, where adding the
    // cuts would leave 0.3.
    EXPECT_FLOAT_EQ(Bearer({"k_cd02", "k_cd05"})->CardSpecials().GetcdPer(), 0.4f);
    // The flat cooldown cut comes back negated, so a stored 3 reads as -3.
    EXPECT_FLOAT_EQ(Bearer({"k_cdsec"})->CardSpecials().Getcd(), -3);
    // The first card's 0.8 is returned as it is, neither multiplied by 0.5 nor replaced by it; a
    // role without such a special gets 1.
    EXPECT_FLOAT_EQ(Bearer({"k_sf08", "k_sf05"})->CardSpecials().GetMpReducePer(), 0.8f);
    EXPECT_FLOAT_EQ(Bearer({"k_sp01"})->CardSpecials().GetMpReducePer(), 1);
    // The minimum starts from 1, so 0.7 beats 1.5, and a lone 1.5 cannot lift the result above 1.
    EXPECT_FLOAT_EQ(Bearer({"k_db07", "k_db15"})->CardSpecials().GetDebuff1(), 0.7f);
    EXPECT_FLOAT_EQ(Bearer({"k_db15"})->CardSpecials().GetDebuff1(), 1);
    EXPECT_FLOAT_EQ(Bearer({})->CardSpecials().GetSpeedPer(), 1);
}

TEST_F(Specials, OpenRuleSkipsSpecialsOfClosedCards) {
    auto r = Bearer({"k_sp01", "k_sp02", "k_arm", "k_str"});
    auto& C = r->CardSpecials();
    r->SkillControl->Skills[1]->IsOpen = false;  // a switchable card switched off
    EXPECT_FLOAT_EQ(C.GetSpeedPer(), 1.1f);
    // The special stayed in the list while its card was closed, so reopening is enough to bring
    // the 0.2 back. With slot 0 closed instead, the sum is 1 + 0.2.
    r->SkillControl->Skills[1]->IsOpen = true;
    r->SkillControl->Skills[0]->IsOpen = false;
    EXPECT_FLOAT_EQ(C.GetSpeedPer(), 1.2f);
    EXPECT_FLOAT_EQ(C.GetArmor(), 6);
    r->SkillControl->Skills[2]->IsOpen = false;
    EXPECT_FLOAT_EQ(C.GetArmor(), 0);
    r->SkillControl->Skills[3]->IsOpen = false;
    EXPECT_FLOAT_EQ(C.GetStr(), 4);  // sums without the open column ignore it
}

TEST_F(Specials, KeyTableFillsTheNamedAmounts) {
    auto r = Bearer({"k_nandu", "k_gain", "k_fy", "k_xw", "k_inert"});
    // Specials are stored in the order of the card list, so s[0] is nandu and s[4] is the unknown
    // word.
    const auto& s = r->CardSpecials().Specials;
    ASSERT_EQ(s.size(), 5u);
    // Key 1 of nandu fills three attribute shares at once, while keys 3 and 4 go to magic and
    // damage resistance.
    EXPECT_FLOAT_EQ(s[0]->StrPer, 0.2f);
    EXPECT_FLOAT_EQ(s[0]->AgiPer, 0.2f);
    EXPECT_FLOAT_EQ(s[0]->IntPer, 0.2f);
    EXPECT_FLOAT_EQ(s[0]->MagResPer, 0.15f);
    EXPECT_FLOAT_EQ(s[0]->DamageRes, 0.05f);
    EXPECT_FLOAT_EQ(s[1]->ArmorGain, 0.5f);
    EXPECT_FLOAT_EQ(s[1]->AttGain, 2);
    EXPECT_FLOAT_EQ(s[1]->MpGain, 1);
    EXPECT_FLOAT_EQ(s[2]->SpeedPer, 0.25f);
    EXPECT_TRUE(s[3]->Isxuwu);
    EXPECT_EQ(r->CardSpecials().Getxuwu(), s[3]);
    EXPECT_FLOAT_EQ(s[4]->Str + s[4]->Attack + s[4]->Speed, 0);  // an unknown word is inert
}

TEST_F(Specials, StatGettersAskBothLists) {
    // The third argument gives the piece its own cards, which feed EquipSpecials() and not the
    // role's card list.
    EquipProperty& piece = Piece({}, {}, {"k_str", "k_arm"});
    auto r = Make(Record({{"Health", 100}, {"Strength", 2}}, {"k_str", "k_strper"}), Camp::enemy,
                  {&piece, nullptr, nullptr, nullptr, nullptr});
    EXPECT_EQ(r->EquipSpecials().Specials.size(), 2u);
    // Flat amounts from cards and equipment join the base before the share applies, giving 15.
    // Applying 1.5 to the base alone would give 3 + 8 = 11.
    EXPECT_FLOAT_EQ(r->GetStrength(), (2 + 4 + 4) * 1.5f);
    EXPECT_FLOAT_EQ(r->GetLucky(), 6);
    // Armour builds on the finished attributes: 6 flat from the piece, 15 Strength x 0.25, and 4
    // Agility (2 from each list) x 0.125, so 10.25.
    EXPECT_FLOAT_EQ(r->GetCurArmor(), 6 + 15 * 0.25f + 4 * 0.125f);
}

TEST_F(Specials, BerserkCountsWholeStepsOfLostHealth) {
    auto r = Bearer({"k_rage"});
    auto& rage = *r->CardSpecials().Specials[0];
    // One step is 10 percent of health lost and is worth 5 attack. At 75 HP, 25 percent lost holds
    // two whole steps, so 10; 69.9 is just past the third, so 15. The second 75 must give 10
    // again, because steps are recounted from current HP and do not pile up.
    struct Case {
        float hp, attack;
    } cases[] = {{75, 10}, {100, 0}, {69.9f, 15}, {75, 10}, {0, 50}};
    for (const auto& c : cases) {
        r->SetCurHp(c.hp);
        EXPECT_FLOAT_EQ(rage.Attack, c.attack) << c.hp;
        EXPECT_FLOAT_EQ(r->CardSpecials().GetAtt(), c.attack) << c.hp;
    }
    auto six = Bearer({"k_rage6"});
    six->SetCurHp(50);  // two steps of 0.25
    EXPECT_FLOAT_EQ(six->CardSpecials().GetPhyRes(), 0.2f);
    EXPECT_FLOAT_EQ(six->CardSpecials().GetMagRes(), 0.4f);
}

TEST_F(Specials, SealedBearerGetsNeutralAnswersAndFrozenBerserk) {
    EquipProperty& piece = Piece({}, {}, {"k_wu", "k_arm"});
    auto r = Make(Record({{"Health", 100}, {"Strength", 2}},
                         {"k_sp01", "k_cd02", "k_cdsec", "k_sf08", "k_db07", "k_str", "k_strper", "k_hpper",
                          "k_xw", "k_rage", "k_wk", "k_mk", "k_fy", "k_gain"}),
                  Camp::enemy, {&piece, nullptr, nullptr, nullptr, nullptr});
    // Some health must be missing, or rage would hold no Attack whose freezing could be checked
    // later.
    r->SetCurHp(75);
    // Index 9 is k_rage's place in the card list above, so reordering that list means changing
    // this index too.
    const float rageBefore = r->CardSpecials().Specials[9]->Attack;
    ASSERT_GT(rageBefore, 0);
    // Neutral is the value that leaves a calculation unchanged: 1 for factors, 0 for sums.
    struct Agg {
        const char* name;
        std::function<float(const SpecialControl&)> get;
        float neutral;
    } aggs[] = {
        {"GetSpeedPer", [](const SpecialControl& c) { return c.GetSpeedPer(); }, 1},
        {"GetcdPer", [](const SpecialControl& c) { return c.GetcdPer(); }, 1},
        {"Getcd", [](const SpecialControl& c) { return c.Getcd(); }, 0},
        {"GetMpReducePer", [](const SpecialControl& c) { return c.GetMpReducePer(); }, 1},
        {"GetDebuff1", [](const SpecialControl& c) { return c.GetDebuff1(); }, 1},
        {"GetStr", [](const SpecialControl& c) { return c.GetStr(); }, 0},
        {"GetStrPer", [](const SpecialControl& c) { return c.GetStrPer(); }, 1},
        {"GetHpMaxPer", [](const SpecialControl& c) { return c.GetHpMaxPer(); }, 1},
        {"GetAtt", [](const SpecialControl& c) { return c.GetAtt(); }, 0},
        {"GetPhyRes", [](const SpecialControl& c) { return c.GetPhyRes(); }, 0},
        {"GetMagRes", [](const SpecialControl& c) { return c.GetMagRes(); }, 0},
        {"GetDamageRes", [](const SpecialControl& c) { return c.GetDamageRes(); }, 0},
        {"GetArmor", [](const SpecialControl& c) { return c.GetArmor(); }, 0},
        {"GetAttGain", [](const SpecialControl& c) { return c.GetAttGain(); }, 0},
    };
    // Shows that the cards really move each aggregate. Without this pass, the neutral answers
    // after the seal could hold simply because nothing contributed.
    for (const auto& a : aggs) EXPECT_NE(a.get(r->CardSpecials()), a.neutral) << a.name;
    EXPECT_TRUE(r->CardSpecials().Getxuwu());
    EXPECT_TRUE(r->EquipSpecials().Isweaponup());
    const float maxBefore = r->GetMaxHp();

    r->BuffControl->AddBuff("seal", r, nullptr);
    for (const auto& a : aggs) {
        EXPECT_FLOAT_EQ(a.get(r->CardSpecials()), a.neutral) << a.name;
        EXPECT_FLOAT_EQ(a.get(r->EquipSpecials()), a.neutral) << a.name;
    }
    EXPECT_EQ(r->CardSpecials().Getxuwu(), nullptr);
    EXPECT_FALSE(r->EquipSpecials().Isweaponup());
    // Strength is back to its base 2 at 4 HP a point, so 108.
    EXPECT_FLOAT_EQ(r->GetMaxHp(), 100 + 2 * 4);  // only the base stats remain
    EXPECT_NE(r->GetMaxHp(), maxBefore);
    r->SetCurHp(40);
    // The stored Attack survives although GetAtt already answers 0; SetCurHp, which normally
    // recounts the steps, leaves it alone.
    EXPECT_FLOAT_EQ(r->CardSpecials().Specials[9]->Attack, rageBefore);  // frozen
    EXPECT_EQ(r->CardSpecials().AddSpecial("arm", nullptr), nullptr);       // nothing can be added
    EXPECT_EQ(r->CardSpecials().Specials.size(), 14u);
}

TEST_F(Specials, AurasAddOnceAndLeaveByRingOrCard) {
    auto r = Bearer({"k_sp01", "k_arm"});
    auto& C = r->CardSpecials();
    auto card = r->SkillControl->Skills[0];
    auto first = C.AddSpecial("sp02", card, "7_r1");
    ASSERT_TRUE(first);
    // Adding the same aura under the same ring id again is refused; otherwise the speed sum below
    // would be 1.5 instead of 1.3.
    EXPECT_EQ(C.AddSpecial("sp02", card, "7_r1"), nullptr);
    EXPECT_TRUE(C.HasSpecial("7_r1"));
    EXPECT_FLOAT_EQ(C.GetSpeedPer(), 1.3f);
    // The fake effect counts its shutdowns, which shows that removing the aura also ends its start
    // effect, and does so once.
    auto shown = std::make_shared<FakeEffect>();
    first->texiaoui_start = shown;
    C.RemoveRingSpecial("7_r1");
    EXPECT_FALSE(C.HasSpecial("7_r1"));
    EXPECT_EQ(shown->shutdowns, 1);
    EXPECT_EQ(C.Specials.size(), 2u);
    C.RemoveSpecial(1);  // the card in hand slot 1
    ASSERT_EQ(C.Specials.size(), 1u);
    EXPECT_FLOAT_EQ(C.GetArmor(), 0);
}

TEST_F(Specials, UnknownSpecialIsLoggedAndSkipped) {
    auto r = Bearer({});
    engine::LogCapture log;
    EXPECT_EQ(r->CardSpecials().AddSpecial("ghost", nullptr), nullptr);
    // The text is matched literally, id included, so rewording the log message breaks this check.
    EXPECT_TRUE(log.Contains("special_config没有这个角色:ghost"));
    EXPECT_EQ(r->CardSpecials().AddSpecial("none", nullptr), nullptr);
}

TEST_F(Specials, SpeedPerAllyAndPerNamedKind) {
    auto a = Make(Record({{"Health", 100}}, {"k_s4", "k_jq"}));  // its record's name is "m_1"
    EXPECT_FLOAT_EQ(a->CardSpecials().GetSpeed(), 0);              // no other ally yet
    // 1 + 0.5 for one role named "m_1", which is the bearer.
    EXPECT_FLOAT_EQ(a->CardSpecials().GetSpeedPerEx(), 1.5f);      // counts itself
    auto b = Make(Record({{"Health", 100}}));
    auto foe = Make(Record({{"Health", 100}}), Camp::hero);
    // Ally b adds 3, while foe, in the other camp, adds nothing.
    EXPECT_FLOAT_EQ(a->CardSpecials().GetSpeed(), 3);  // one ally besides itself
    (void)b;
    (void)foe;
}
