/*
 * Checks how a combatant's store of timed buffs adds, refreshes, ranks, expires and dispels them,
 * and how its queries feed the stat getters. The store keeps one list per buff type, and in each
 * list a single buff counts at a time, chosen by level and then by arrival. Time moves only when a
 * test calls Update_1f, on the combatant or on the store itself, so expiry and icon refreshes
 * happen at known steps. Whether a buff is hostile depends on the camps of its source and its
 * bearer, which is why many tests make combatants on both sides.
 */
#include <functional>

#include "CombatFixture.h"
#include "engine/Log.h"

class Buffs : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        // Installed before any buff is added, since the tests count the effects this spawner is
        // asked for.
        spawner = std::make_shared<FakeSpawner>();
        CombatViews::SetEffects(spawner);
        Cue("loop", "p_loop");
        Cue("once", "p_once");
        // Carries both cue kinds: the first name is the looping effect that lives with the buff,
        // the second the one-shot effect.
        Buff("b_loop", "attup2", 1, 5, {{"1", 3}}, {}, "loop", "once");
        // Three rows of one type with distinct values, so the number returned by GetAtt tells
        // which of them is active.
        Buff("att_lo", "attup2", 1, 5, {{"1", 5}});
        Buff("att_hi", "attup2", 2, 2, {{"1", 7}});
        Buff("att_lo2", "attup2", 1, 5, {{"1", 11}});
        Buff("bibao", "bibao", 1, 5, {{"1", 2}});
        Buff("speedup", "speedup1", 1, 9, {{"1", 0.5f}});
        Buff("yaozhu", "yaozhu1", 1, 9, {{"1", 0}});
        Buff("slow", "speeddown2", 1, 9, {{"1", -500}});
        Buff("fanbei", "fanbei", 1, 9, {{"1", 1}});
        Buff("fire", "fireshield", 1, 9, {}, {{"1", "burn"}});
        // Lasts less than one 0.1 s step, so a single update removes it while the longer row of
        // the same type survives.
        Buff("short", "attdown2", 1, 0.05f, {{"1", -1}});
        Buff("long", "attdown2", 1, 1, {{"1", -2}});
        Buff("no_floats", "shuxing2", 1, 9);
        for (const char* t : {"fengyin", "bianyang", "jingxiang", "jingxiang2", "jingxiang3", "silent", "doom",
                              "stun"})
            Buff(std::string("w_") + t, t, 1, 9, {{"1", 0}, {"2", 0}});
        Special("bt2", "buff2", {{"1", 2}});
        Special("bt1", "buff1", {{"1", 0.5f}});
        Special("db07", "debuff1", {{"1", 0.7f}});
        Special("db15", "debuff1", {{"1", 1.5f}});
        Skill("k_bt2", "bt2");
        Skill("k_bt1", "bt1");
        // Both debuff factors sit on one card, to show that 0.7 is applied while 1.5 beside it is
        // ignored.
        Skill("k_db", "db07", "db15");
        Skill("k_db15", "db15");
    }

    std::shared_ptr<Enemy> Mob(std::vector<std::string> skills = {}, Camp camp = Camp::enemy) {
        auto r = Make(Record({{"Health", 100}, {"Speed", 10}}, std::move(skills)), camp);
        r->SetCurHp(100);
        return r;
    }

    std::shared_ptr<FakeSpawner> spawner;
};

TEST_F(Buffs, RefreshRestartsTheTimerWithoutASecondObject) {
    auto r = Mob();
    auto first = r->BuffControl->AddBuff("b_loop", r, nullptr);
    ASSERT_TRUE(first);
    r->Update_1f(2);
    // The row lasts 5 s and 2 s have passed. Adding it again puts the timer back to 5 rather than
    // adding up to 8.
    EXPECT_FLOAT_EQ(first->Time, 3);
    auto again = r->BuffControl->AddBuff("b_loop", r, nullptr);
    EXPECT_EQ(again, first);
    EXPECT_FLOAT_EQ(first->Time, 5);
    EXPECT_EQ(r->BuffControl->FindList("attup2")->size(), 1u);
    EXPECT_EQ(spawner->CountOf("loop"), 1);  // started once
    EXPECT_EQ(spawner->CountOf("once"), 2);  // the one-shot cue plays on every application
}

TEST_F(Buffs, UnknownOrNoneBuffIsIgnoredSilently) {
    auto r = Mob();
    engine::LogCapture log;
    EXPECT_EQ(r->BuffControl->AddBuff("none", r, nullptr), nullptr);
    EXPECT_EQ(r->BuffControl->AddBuff("nope", r, nullptr), nullptr);
    EXPECT_TRUE(r->BuffControl->Buffs.empty());
    EXPECT_EQ(log.Text(), "");
}

TEST_F(Buffs, HighestLevelCountsThenTheEarliestAndTheNextTakesOverAtOnce) {
    auto r = Mob();
    auto& bc = *r->BuffControl;
    bc.AddBuff("att_lo", r, nullptr);
    bc.AddBuff("att_lo2", r, nullptr);  // same level, later: inactive
    // Values of one type do not add up: the answer is 5, not 5 + 11.
    EXPECT_FLOAT_EQ(bc.GetAtt(), 5);
    bc.AddBuff("att_hi", r, nullptr);
    EXPECT_FLOAT_EQ(bc.GetAtt(), 7);
    EXPECT_EQ(ViewOf(*r).buffRows.back().size(), 1u);  // icons show the active buff only
    // att_hi lasts 2 s and is gone after 2.5 s, while the two level 1 buffs have 2.5 s left. The
    // earlier one takes over within the same update, so no query sees a gap.
    r->Update_1f(2.5f);                                // att_hi expires
    EXPECT_FLOAT_EQ(bc.GetAtt(), 5);
    EXPECT_EQ(bc.FindList("attup2")->size(), 2u);
}

TEST_F(Buffs, ConsumedBuffIsRemovedBeforeItIsReturned) {
    auto r = Mob();
    r->BuffControl->AddBuff("bibao", r, nullptr);
    auto b = r->BuffControl->GetBibao();
    ASSERT_TRUE(b);
    // The returned pointer keeps the buff alive after the list has let go of it, so the caller can
    // still read its value. A second query finds nothing, which makes the buff good for one use.
    EXPECT_FLOAT_EQ(b->GetValue(), 2);  // still readable by its caller
    EXPECT_EQ(r->BuffControl->GetBibao(), nullptr);
    EXPECT_TRUE(r->BuffControl->FindList("bibao")->empty());
}

TEST_F(Buffs, DurationBonusesFromTheSourceAndDebuffFactorFromTheBearer) {
    auto source = Mob({"k_bt2", "k_bt1"}, Camp::hero);
    auto bearer = Mob({"k_db"}, Camp::enemy);
    auto ally = Mob({}, Camp::enemy);
    auto plain = Mob({}, Camp::enemy);
    auto hostile = bearer->BuffControl->AddBuff("att_lo", source, nullptr);
    // The flat bonus is added before the factors: 5 + 2 = 7, times 1 + 0.5 gives 10.5, times the
    // bearer's 0.7 gives 7.35. Multiplying first would give another result.
    EXPECT_FLOAT_EQ(hostile->Time, (2 + 5) * 1.5f * 0.7f);
    // Source and bearer share a camp, so the bearer's 0.7 is not applied and the 1 s stays whole.
    auto friendly = bearer->BuffControl->AddBuff("long", ally, nullptr);
    EXPECT_FLOAT_EQ(friendly->Time, 1);
    auto neutral = plain->BuffControl->AddBuff("att_lo", ally, nullptr);
    EXPECT_FLOAT_EQ(neutral->Time, 5);
    // A factor above 1 never counts.
    auto tough = Mob({"k_db15"}, Camp::enemy);
    EXPECT_FLOAT_EQ(tough->BuffControl->AddBuff("att_lo", plain, nullptr)->Time, 5);
    auto tough2 = Mob({"k_db15"}, Camp::enemy);
    auto fromHero = Mob({}, Camp::hero);
    EXPECT_FLOAT_EQ(tough2->BuffControl->AddBuff("att_lo", fromHero, nullptr)->Time, 5);
}

TEST_F(Buffs, SourceEquipmentSpecialsDoNotLengthenBuffs) {
    EquipProperty& ring = Piece({}, {}, {"k_bt2"});
    auto source = Make(Record({{"Health", 100}}), Camp::hero, {nullptr, nullptr, nullptr, &ring, nullptr});
    ASSERT_EQ(source->EquipSpecials().Specials.size(), 1u);
    auto bearer = Mob({}, Camp::hero);
    // The ring holds the same +2 special that lengthens buffs when it comes from a card, yet the
    // time stays 5, not 7.
    EXPECT_FLOAT_EQ(bearer->BuffControl->AddBuff("att_lo", source, nullptr)->Time, 5);
}

TEST_F(Buffs, YaozhuZeroesTheSpeedFactorOnlyForTypesThatCameBeforeIt) {
    auto a = Mob();
    a->BuffControl->AddBuff("speedup", a, nullptr);
    a->BuffControl->AddBuff("yaozhu", a, nullptr);
    // The factor is built by walking the types in order of arrival, and yaozhu sets to zero what
    // has been gathered so far. In the second case speedup arrives after it and its 0.5 survives.
    EXPECT_FLOAT_EQ(a->BuffControl->GetSpeedPer(), 0);
    EXPECT_FLOAT_EQ(a->GetCurSpeed(), 0);
    auto b = Mob();
    b->BuffControl->AddBuff("yaozhu", b, nullptr);
    b->BuffControl->AddBuff("speedup", b, nullptr);
    EXPECT_FLOAT_EQ(b->BuffControl->GetSpeedPer(), 0.5f);
    auto c = Mob();
    c->BuffControl->AddBuff("slow", c, nullptr);
    // The base speed of 10 less 500 would be -490; the getter stops at zero.
    EXPECT_FLOAT_EQ(c->GetCurSpeed(), 0);  // never negative
}

TEST_F(Buffs, SealAndSilenceSets) {
    // Sealing and silence are separate sets that overlap: bianyang and jingxiang are in both,
    // while stun is in neither and answers only to IsStun.
    struct Case {
        const char* type;
        bool sealed, silenced;
    } cases[] = {
        {"fengyin", true, false},   {"bianyang", true, true},  {"jingxiang", true, true},
        {"jingxiang3", true, false}, {"jingxiang2", false, true}, {"silent", false, true},
        {"doom", false, true},      {"stun", false, false},
    };
    for (const auto& c : cases) {
        // A new combatant for each row, so that a buff from an earlier case cannot answer for this
        // one.
        auto r = Mob();
        r->BuffControl->AddBuff(std::string("w_") + c.type, r, nullptr);
        EXPECT_EQ(r->BuffControl->IsFengyin(), c.sealed) << c.type;
        EXPECT_EQ(r->BuffControl->IsSilent(), c.silenced) << c.type;
        EXPECT_EQ(r->BuffControl->IsStun(), std::string(c.type) == "stun") << c.type;
    }
}

TEST_F(Buffs, FrameStepAdvancesTheBuffBehindOneThatExpires) {
    auto r = Mob();
    auto& bc = *r->BuffControl;
    auto s = bc.AddBuff("short", r, nullptr);
    auto l = bc.AddBuff("long", r, nullptr);
    // One step both removes the first entry and moves the second from 1 to 0.9. A loop that
    // skipped the element behind a removed one would leave it at 1. The survivor also becomes
    // active in this same step.
    bc.Update_1f(0.1f);
    EXPECT_TRUE(bc.FindList("attdown2")->size() == 1u && bc.FindList("attdown2")->front() == l);
    EXPECT_FLOAT_EQ(l->Time, 0.9f);
    EXPECT_TRUE(l->IsActive);
}

TEST_F(Buffs, IconsRefreshEveryTenthOfASecond) {
    auto r = Mob();
    auto& bc = *r->BuffControl;
    auto& view = ViewOf(*r);
    bc.AddBuff("long", r, nullptr);
    // Counted after the add, so that any row pushed by AddBuff itself is left out.
    size_t rows = view.buffRows.size();
    bc.Update_1f(0.05f);
    EXPECT_EQ(view.buffRows.size(), rows);
    // Two steps of 0.05 s make up the interval; the first alone pushes nothing.
    bc.Update_1f(0.05f);
    EXPECT_EQ(view.buffRows.size(), rows + 1);
    for (int i = 0; i < 3; ++i) bc.Update_1f(0.1f);  // a frame of 0.1 s refreshes each time
    EXPECT_EQ(view.buffRows.size(), rows + 4);
    // After a clear the queries answer at once; the icons wait for the next refresh.
    bc.ClearBuff();
    EXPECT_FLOAT_EQ(bc.GetAtt(), 0);
    // The view still shows the row from before the clear, although GetAtt already answers 0.
    EXPECT_EQ(view.buffRows.back().size(), 1u);
    bc.Update_1f(0.1f);
    EXPECT_TRUE(view.buffRows.back().empty());
}

TEST_F(Buffs, DispelRemovesEveryHostileBuffAndKeepsTheRest) {
    auto foe = Mob({}, Camp::hero);
    auto r = Mob({}, Camp::enemy);
    auto& bc = *r->BuffControl;
    auto a = bc.AddBuff("att_hi", foe, nullptr);
    // Two hostile buffs stand next to each other and one more follows the bearer's own, so a
    // removal loop that skips neighbours would leave one behind.
    auto b = bc.AddBuff("att_lo", foe, nullptr);
    auto own = bc.AddBuff("att_lo2", r, nullptr);
    auto loop = bc.AddBuff("b_loop", foe, nullptr);
    // The loop effect starts even though att_hi outranks this buff: the effect belongs to a buff's
    // presence, not to its being active.
    ASSERT_EQ(spawner->CountOf("loop"), 1);
    bc.ClearDeBuff();
    ASSERT_EQ(bc.FindList("attup2")->size(), 1u);
    EXPECT_EQ(bc.FindList("attup2")->front(), own);
    EXPECT_FALSE(own->IsActive);  // stays inactive until the next change of the store
    EXPECT_FLOAT_EQ(bc.GetAtt(), 0);
    EXPECT_FALSE(spawner->First("loop")->alive);  // ended
    // A buff of an unrelated type is enough: adding it chooses the active buffs again in the other
    // lists too, and the remaining value of 11 counts.
    bc.AddBuff("bibao", r, nullptr);
    EXPECT_TRUE(own->IsActive);
    EXPECT_FLOAT_EQ(bc.GetAtt(), 11);
}

TEST_F(Buffs, DurationChangesByCampBypassTheSpecials) {
    auto foe = Mob({"k_bt2"}, Camp::hero);
    auto r = Mob({}, Camp::enemy);
    auto& bc = *r->BuffControl;
    auto hostile = bc.AddBuff("att_lo", foe, nullptr);  // 5 + 2
    auto own = bc.AddBuff("long", r, nullptr);          // 1
    // These calls change the running time itself and pick buffs by camp. The own buff goes 1 + 1 =
    // 2, then 2 * 3 = 6; the hostile one goes 7 * 0.5 = 3.5, then 3.5 - 1 = 2.5. The source's +2
    // special is not added again.
    bc.SetBuffTime(1);
    bc.SetDeBuffTimePer(0.5f);
    EXPECT_FLOAT_EQ(own->Time, 2);
    EXPECT_FLOAT_EQ(hostile->Time, 3.5f);
    bc.SetBuffTimePer(3);
    bc.SetDeBuffTime(-1);
    EXPECT_FLOAT_EQ(own->Time, 6);
    EXPECT_FLOAT_EQ(hostile->Time, 2.5f);
}

TEST_F(Buffs, ClearByTypeEndsItsBuffsAndShutdownDestroysEffectsOnly) {
    auto r = Mob();
    auto& bc = *r->BuffControl;
    bc.AddBuff("b_loop", r, nullptr);
    bc.AddBuff("fire", r, nullptr);
    EXPECT_EQ(bc.GetFireshield(), "burn");
    bc.ClearBuffByType("fireshield");
    // "none" is the answer when no buff of the type is left, so callers compare with that word
    // rather than with an empty string.
    EXPECT_EQ(bc.GetFireshield(), "none");
    // Clearing a type that has no list must do nothing.
    bc.ClearBuffByType("no_such_type");
    bc.Shutdown();
    EXPECT_EQ(spawner->First("loop")->destroys, 1);
    EXPECT_EQ(bc.FindList("attup2")->size(), 1u);  // lists are left as they are
}

TEST_F(Buffs, ChargeBuffIsFoundActiveOrNot) {
    auto r = Mob();
    auto& bc = *r->BuffControl;
    EXPECT_EQ(bc.GetXuli(), nullptr);
    auto x = bc.AddBuff("fanbei", r, nullptr);
    // Switched off by hand, because a lone buff would otherwise be active. The charge query must
    // look at presence alone, unlike GetAtt, which skips inactive buffs.
    x->IsActive = false;
    EXPECT_EQ(bc.GetXuli(), x);
}

TEST_F(Buffs, MissingParameterReadsAsZeroWithOneLogLine) {
    auto r = Mob();
    r->BuffControl->AddBuff("no_floats", r, nullptr);
    // Capturing starts after the add, so the text holds only what the two reads write.
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(r->BuffControl->GetStrength(), 0);
    EXPECT_FLOAT_EQ(r->BuffControl->GetStrength(), 0);
    EXPECT_TRUE(log.Contains("no_floats"));
    const std::string text = log.Text();
    EXPECT_EQ(text.find("no_floats"), text.rfind("no_floats"));  // logged once
    const BuffData* row = JsonDataMgr::GetBuffDataByName("no_floats");
    // Guards against reading with the map's inserting operator, which would add a zero entry to
    // the row that all buffs of this number share.
    EXPECT_TRUE(row->Float.empty());  // the shared row is not changed
}

TEST_F(Buffs, WalkOrderFollowsFirstArrivalOfEachType) {
    auto r = Mob();
    auto& bc = *r->BuffControl;
    bc.AddBuff("long", r, nullptr);
    bc.AddBuff("att_lo", r, nullptr);
    // Same level as "long" but later, so it stays inactive and the walk returns two buffs, not
    // three.
    bc.AddBuff("short", r, nullptr);  // joins the first type's list
    ASSERT_EQ(bc.Buffs.size(), 2u);
    EXPECT_EQ(bc.Buffs[0].type, "attdown2");
    EXPECT_EQ(bc.Buffs[1].type, "attup2");
    auto active = bc.ActiveBuffs();
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[0]->BuffData->Number, "long");
    EXPECT_EQ(active[1]->BuffData->Number, "att_lo");
}

class BuffQueries : public CombatFixture {};

// Each query's words and parameters, seen through the stat getters of a
// combatant with Str 8, Agi 4, Int 4, Health 100, Att 5, Armor 1 (level 1).
TEST_F(BuffQueries, QueriesFeedTheStatGetters) {
    // In these pairs the type ending in 2 adds a flat amount and the one ending in 1 scales by one
    // plus the value: 15 + 4 = 19 against 15 * 1.5 = 22.5. The factor covers the whole attack,
    // attribute share included.
    Buff("q_att2", "attup2", 1, 9, {{"1", 4}});
    Buff("q_att1", "attup1", 1, 9, {{"1", 0.5f}});
    // Key "1" acts on strength and "4" on luck. Luck has no base here, so the factor leaves it at
    // 0 while the flat row below gives 3.
    Buff("q_sx1", "shuxing1", 1, 9, {{"1", 0.5f}, {"2", 0}, {"3", 0}, {"4", 1}});
    Buff("q_sx2", "shuxing2", 1, 9, {{"1", 2}, {"2", 0}, {"3", 0}, {"4", 3}});
    Buff("q_bs", "bianshen", 1, 9, {{"1", 0}, {"2", 0}, {"3", 0}, {"4", 0}, {"5", 0}, {"6", 0.5f}});
    // Different values under each key show which stat reads which: "1" armor, "2" physical, "3"
    // magic and "4" damage resistance.
    Buff("q_sh", "shouhu", 1, 9, {{"1", 2}, {"2", 0.1f}, {"3", 0.2f}, {"4", 0.3f}});
    Buff("q_fc", "fuchou", 1, 9, {{"1", 3}, {"2", 0.25f}});
    Buff("q_fs", "fushi", 1, 9, {{"1", -0.5f}});
    Buff("q_hp2", "hpup2", 1, 9, {{"1", 3}});
    Buff("q_hp1", "hpdown1", 1, 9, {{"1", -0.5f}});
    // Unbuffed values with the fixture's coefficients: attack 5 + 8 * 1 + 4 * 0.5 = 15, armor 1 +
    // 8 * 0.25 + 4 * 0.125 = 3.5, health 100 + 8 * 4 = 132, regeneration 1 + 8 * 0.5 = 5.
    // Resistances follow x / (1 + x): physical 8 * 0.125 = 1 gives 0.5, magic 4 * 0.125 = 0.5
    // gives 0.5 / 1.5.
    const Floats base = {{"Strength", 8}, {"Agility", 4}, {"Intellect", 4}, {"Health", 100},
                         {"Att", 5},      {"Armor", 1},   {"Health_regeneration", 1}};
    struct Case {
        const char* buff;
        std::function<float(BaseRole&)> get;
        float expected;
    } cases[] = {
        {"q_att2", [](BaseRole& r) { return r.GetCurAtt(); }, 15 + 4},
        {"q_att1", [](BaseRole& r) { return r.GetCurAtt(); }, 15 * 1.5f},
        {"q_sx1", [](BaseRole& r) { return r.GetStrength(); }, 12},
        {"q_sx1", [](BaseRole& r) { return r.GetLucky(); }, 0},
        {"q_sx2", [](BaseRole& r) { return r.GetStrength(); }, 10},
        {"q_sx2", [](BaseRole& r) { return r.GetLucky(); }, 3},
        {"q_bs", [](BaseRole& r) { return r.GetMaxHp(); }, 132 * 1.5f},
        {"q_sh", [](BaseRole& r) { return r.GetCurArmor(); }, 3.5f + 2},
        {"q_sh", [](BaseRole& r) { return r.GetCurPhysical_res(); }, 0.5f + 0.1f},
        {"q_sh", [](BaseRole& r) { return r.GetCurMagic_res(); }, 0.5f / 1.5f + 0.2f},
        {"q_sh", [](BaseRole& r) { return r.GetDamage_res(); }, 0.3f},
        {"q_fc", [](BaseRole& r) { return r.GetCurArmor(); }, 3.5f + 3},
        {"q_fc", [](BaseRole& r) { return r.GetCurMagic_res(); }, 0.5f / 1.5f + 0.25f},
        {"q_fs", [](BaseRole& r) { return r.GetCurArmor(); }, 3.5f * 0.5f},
        {"q_hp2", [](BaseRole& r) { return r.GetCurHealth_regeneration(); }, 5 + 3},
        {"q_hp1", [](BaseRole& r) { return r.GetCurHealth_regeneration(); }, 5 * 0.5f},
    };
    for (const auto& c : cases) {
        auto r = Make(Record(base));
        r->BuffControl->AddBuff(c.buff, r, nullptr);
        EXPECT_FLOAT_EQ(c.get(*r), c.expected) << c.buff;
    }
}
