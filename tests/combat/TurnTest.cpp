/*
 * Drives single combatants through their timed updates and checks turns, regeneration, death and
 * the choice of cards by the AI. The Turns tests call Update_round, Update_1 and the health and
 * mana operations directly and read the fields afterwards. The Ai tests give a caster weighted AI
 * entries, seed the random generator so that the draw lands in a chosen interval, run DealAi once
 * and read which cards can no longer be cast.
 */
#include "RulesFixture.h"

class Turns : public RulesFixture {};

// Eight steps of 0.25 s make the 2 s that speed 50 needs, and acting sets the gauge back to 0.
TEST_F(Turns, SpeedFiftyActsWhenTheGaugeReachesTwoSecondsAndAStunFreezesIt) {
    At<Hero>(5, Camp::hero, {{"Health", 100}});
    auto r = At(6, Camp::enemy, {{"Health", 100}, {"Speed", 50}});
    int actedAt = -1;
    for (int step = 1; step <= 12 && actedAt < 0; ++step)
        if (r->Update_round(0.25f)) actedAt = step;
    EXPECT_EQ(actedAt, 8);
    EXPECT_FLOAT_EQ(r->RoundTime, 0);
    Buff("stun", "stun", 1, 99);
    // Half a second is gathered before the stun so that a frozen gauge differs from a reset one.
    // The ten steps after it add up to 2.5 s, which would otherwise be enough to act.
    r->Update_round(0.5f);
    r->BuffControl->AddBuff("stun", r, nullptr);
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(r->Update_round(0.25f));
    EXPECT_FLOAT_EQ(r->RoundTime, 0.5f);
}

TEST_F(Turns, NegativeRegenerationKillsAtTheTickWithNoKiller) {
    auto r = At(6, Camp::enemy, {{"Health", 100}, {"Health_regeneration", -10}});
    // Only stores the state requests, so the death checked below comes from Update_1 itself.
    struct Queue : IStateControl {
        std::vector<RoleStateData> requests;
        void AddStateList(RoleStateData q) override { requests.push_back(std::move(q)); }
        void Update(float) override {}
    };
    auto states = std::make_shared<Queue>();
    r->StateControl = states;
    // One health against a regeneration of -10 would end at -9; the result is clamped to 0.
    r->CurHp = 1;
    r->Update_1();
    EXPECT_TRUE(r->IsDead);
    EXPECT_FLOAT_EQ(r->CurHp, 0);
    EXPECT_TRUE(sets.DeadRoles.Contains(r->RoleIndex));
    EXPECT_FALSE(sets.Enemys.Contains(r->RoleIndex));
    // Dying again (a second hit on the corpse) changes nothing.
    EXPECT_FALSE(r->AddHpNoTip(-50, nullptr, false, nullptr, 50));
    // Once removed from the dead set, neither a direct OnDead nor another hit may enter the
    // combatant again.
    sets.RemoveDeadRole(*r);
    r->OnDead(nullptr, 0, 0);
    r->AddHpNoTip(-50, nullptr, false, nullptr, 50);
    EXPECT_FALSE(sets.DeadRoles.Contains(r->RoleIndex)) << "a removed combatant is not put back";
}

TEST_F(Turns, HealthOperationsClampAndManaIgnoresLosses) {
    auto r = At(6, Camp::enemy, {{"Health", 100}, {"Mana", 50}});
    r->CurHp = 90;
    r->AddHp(30);
    EXPECT_FLOAT_EQ(r->CurHp, 100);
    r->CurMp = 10;
    r->AddMp(-5);
    EXPECT_FLOAT_EQ(r->CurMp, 10);
    r->AddMp(100);
    EXPECT_FLOAT_EQ(r->CurMp, 50);
    r->AddHpOnTip(-20, nullptr);
    EXPECT_FLOAT_EQ(r->CurHp, 80);
    EXPECT_EQ(ViewOf(*r).numbers.back().kind, static_cast<int>(DropHpType::drop));
    // Recovery sets values instead of adding to them. Key "1" is the share of maximum health, 0.5
    // of 100, and "2" that of mana, 0.25 of 50, so both bars go down here.
    OrderedMap<std::string, float> half;
    half["1"] = 0.5f;
    half["2"] = 0.25f;
    r->Recovery(half);
    EXPECT_FLOAT_EQ(r->CurHp, 50);
    EXPECT_FLOAT_EQ(r->CurMp, 12.5f);
}

class Ai : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        // The card class in Skill_ai is what the weight keys "0", "1" and "2" in Entry refer to.
        for (int c = 0; c < 3; ++c) CardRow("ai" + std::to_string(c), 0, 5).Skill_ai = c;
    }
    std::shared_ptr<Enemy> Caster(std::vector<RoleAiData> ai) {
        RoleProperty& rec = Record({{"Health", 100}, {"Mana", 10}}, {"ai0", "ai1", "ai2"});
        rec.ai = std::move(ai);
        auto r = Make(rec, Camp::enemy);
        r->Pos = 6;
        r->CurHp = 100;
        r->CurMp = 10;
        for (auto& s : r->SkillControl->Skills) s->ResetTimer();
        return r;
    }
    static std::vector<bool> Cast(const Enemy& r) {
        std::vector<bool> out;
        for (const auto& s : r.SkillControl->Skills) out.push_back(!s->GetCanCast());
        return out;
    }
    // Windows exclude their lower bound, so a mana minimum of -1 still admits an empty bar with a
    // share of 0.
    static RoleAiData Entry(float hpMin, float hpMax, std::vector<std::pair<std::string, float>> w) {
        RoleAiData a;
        a.hpPerMin = hpMin;
        a.hpPerMax = hpMax;
        a.mpPerMin = -1;
        a.mpPerMax = 1;
        a.skillNum = 2;
        for (auto& [k, v] : w) a.skills[k] = v;
        return a;
    }
    // A seed whose first draw over [0, 100] lies in (lo, hi].
    static uint64_t SeedFor(float lo, float hi) {
        // Repeats the draws in the order DealAi makes them, so the two must stay in step. The
        // search has no end of its own and needs an interval that draws can hit.
        for (uint64_t s = 1;; ++s) {
            engine::Random::InitState(s);
            engine::Random::Range(1, 2);  // the number of walks
            const float r = engine::Random::Range(0.0f, 100.0f);
            if (r > lo && r <= hi) return s;
        }
    }
};

// Weights 50, 30 and 20 put the class borders at 50, 80 and 100. A draw of 60 passes class 0 and
// casts classes 1 and 2.
TEST_F(Ai, TheWalkCastsFromTheClassWhereTheDrawFallsAndEveryLaterOne) {
    At<Hero>(5, Camp::hero, {{"Health", 100}});
    struct Case {
        float lo, hi;
        std::vector<bool> cast;
    } cases[] = {{30, 50, {true, true, true}}, {50, 80, {false, true, true}}, {80, 100, {false, false, true}}};
    for (const auto& c : cases) {
        auto r = Caster({Entry(0, 1, {{"0", 50}, {"1", 30}, {"2", 20}})});
        // Seeded last, since a draw between here and DealAi would shift the sequence.
        engine::Random::InitState(SeedFor(c.lo, c.hi));
        r->DealAi();
        EXPECT_EQ(Cast(*r), c.cast) << c.lo;
    }
}

TEST_F(Ai, WindowsExcludeTheirLowerBoundAndIncludeTheUpper) {
    At<Hero>(5, Camp::hero, {{"Health", 100}});
    struct Case {
        float lo, hi;
        bool casts;
    } cases[] = {{0.5f, 1, false}, {0, 0.5f, true}};
    for (const auto& c : cases) {
        auto r = Caster({Entry(c.lo, c.hi, {{"0", 100}})});
        // The health share is exactly 0.5, which is outside the window (0.5, 1] and inside (0,
        // 0.5].
        r->CurHp = 50;
        r->DealAi();
        EXPECT_EQ(Cast(*r)[0], c.casts) << c.lo;
    }
    auto noMana = Caster({Entry(0, 1, {{"0", 100}})});
    noMana->Property.Mana = 0;
    noMana->CurMp = 0;
    noMana->DealAi();
    EXPECT_FALSE(Cast(*noMana)[0]) << "an MP share that is not a number fails every window";
}
