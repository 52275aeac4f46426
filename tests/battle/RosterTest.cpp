#include <algorithm>
#include <tuple>
#include <gtest/gtest.h>

#include "../combat/Fakes.h"
#include "battle/RoleMgr.h"
#include "core/state/FileMgr.h"
#include "engine/Random.h"

namespace {

// Views without animation states: the roster's own timing is what these tests watch.
struct Views : IRoleViewFactory {
    std::shared_ptr<IRoleView> CreateView(BaseRole&, const std::string&, int, int) override {
        return std::make_shared<FakeRoleView>();
    }
    std::shared_ptr<IStateControl> CreateStates(BaseRole&) override { return nullptr; }
};

// Counts the reports instead of setting a flag, so a win reported twice is noticed as well.
struct WinFight : FakeFight {
    int wins = 0;
    void OnWin() override { ++wins; }
};

class Roster : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::InitState(5);
        JsonDataMgr::SkillConfig = {};
        JsonDataMgr::RoleConfig = {};
        AiData ai;
        ai.Number = "ai";
        JsonDataMgr::RoleConfig.ai_config.push_back(ai);
        Row("hero", 1, 1, "hero", {{"Health", 100}});
        Row("mob", 1, 4, "elite", {{"Health", 100}});
        Row("slow", 1, 1, "common", {{"Health", 100}, {"Health_regeneration", 5}});
        mgr = RoleMgr::GetMe();
        mgr->Shutdown();
        mgr->_isPause = false;
        mgr->_timer = 0;
        mgr->ViewFactory = std::make_shared<Views>();
        fight = std::make_shared<WinFight>();
        CombatViews::SetFight(fight);
        saved = FileMgr::GameData;
        FileMgr::GameData = GameData{};
        FileMgr::GameData->PlayerData = PlayerData{};
    }
    void TearDown() override {
        mgr->Shutdown();
        mgr->ViewFactory.reset();
        CombatViews::SetFight(nullptr);
        FileMgr::GameData = saved;
    }
    void Row(const std::string& name, int level, int minLevel, const std::string& type,
             std::vector<std::pair<std::string, float>> stats) {
        RoleData r;
        r.Name = name;
        r.Level = level;
        r.MIn_level = minLevel;
        r.Type = type;
        r.Ai_type = "ai";
        r.att_type = "none";
        for (auto& [k, v] : stats) r.Quality[k] = v;
        JsonDataMgr::RoleConfig.hero_config.push_back(r);
    }
    std::shared_ptr<Player> Hero(int level) {
        RoleProperty rec = RoleMgr::GetRoleByName(*JsonDataMgr::GetRoleDataByName("hero"), level);
        return mgr->CreatePlayer({}, nullptr, &rec);
    }
    // Plays the fight `start` sets up (it returns the sampler of a frame)
    // twice from the same seed for `frames` frames: stepped, then unattended
    // with its quiet frames counted.  Expects frames counted in the second
    // only; returns the samples of both, stepped first.
    template <class Start>
    auto SteppedAndCounted(int frames, Start start, const char* what) {
        using Sample = decltype(start()());
        auto play = [&](bool unattended) {
            mgr->Shutdown();
            engine::Random::InitState(5);
            mgr->_timer = 0;
            mgr->Unattended = unattended;
            auto sample = start();
            const long before = mgr->CountedFrames();
            std::vector<Sample> samples;
            for (int f = 0; f < frames; ++f) {
                mgr->Update_1f(1.0f / 60);
                mgr->Update_texiao(1.0f / 60);
                mgr->SettleCounted();
                samples.push_back(sample());
            }
            mgr->Unattended = false;
            return std::make_pair(samples, mgr->CountedFrames() - before);
        };
        auto [stepped, none] = play(false);
        auto [counted, count] = play(true);
        EXPECT_EQ(none, 0) << what;
        EXPECT_GT(count, 0) << what;
        EXPECT_EQ(counted.size(), stepped.size()) << what;
        return std::make_pair(stepped, counted);
    }
    RoleMgr* mgr = nullptr;
    std::shared_ptr<WinFight> fight;
    std::optional<GameData> saved;
};

}  // namespace

TEST_F(Roster, EnemyLevelRule) {
    struct Case {
        // With the hero at level 3 and a cap of 10, difficulty 3 gives level 7, while 0 and 1 both
        // give 5. A lower cap wins: 6 gives 6, and 0 gives 0.
        int difficulty, cap, want;
    } cases[] = {{3, 10, 7}, {3, 6, 6}, {0, 10, 5}, {1, 10, 5}, {3, 0, 0}};
    for (const auto& c : cases) {
        // Empties the roster so that position 4 is free again for the next case.
        mgr->Shutdown();
        FileMgr::GameData->PlayerData->difficulty = c.difficulty;
        Hero(3);
        auto e = mgr->CreateRole(Camp::enemy, "mob", 4, {}, nullptr, c.cap, false);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Config->level, c.want) << c.difficulty << " " << c.cap;
        // The difficulty card is the last skill and its number ends in the difficulty plus one:
        // difficulty 3 gives "b_3000_4".
        EXPECT_EQ(e->Config->skills.back(), "b_3000_" + std::to_string(c.difficulty + 1));
    }
}

TEST_F(Roster, TakenPositionsNamesWithoutRowsAndNoneCreateNothing) {
    Hero(1);
    EXPECT_NE(mgr->CreateRole(Camp::enemy, "mob", 4, {}, nullptr, 10, false), nullptr);
    EXPECT_EQ(mgr->CreateRole(Camp::enemy, "mob", 4, {}, nullptr, 10, false), nullptr);
    EXPECT_EQ(mgr->CreateRole(Camp::enemy, "nobody", 3, {}, nullptr, 10, false), nullptr);
    EXPECT_EQ(mgr->CreateRole(Camp::enemy, "none", 3, {}, nullptr, 10, false), nullptr);
    // Position 3 is still free, because the two refused calls before this one must not have
    // claimed it.
    auto called = mgr->CreateRole(Camp::enemy, "mob", 3, {}, nullptr, 10, true);
    EXPECT_TRUE(called->Config->skills.empty()) << "a summon gets no difficulty card";
    EXPECT_EQ(mgr->GetRoleByPosAndCamp(3, Camp::enemy), called);
}

TEST_F(Roster, TheTickFiresEveryTwelfthFrameAndDropsItsExcess) {
    // A player's turn pauses the roster and would stop the ticks, so the hero is given no speed.
    Hero(1)->Property.Speed = 0;
    auto e = mgr->CreateRole(Camp::enemy, "slow", 4, {}, nullptr, 10, false);
    e->CurHp = 10;  // regenerates 1 HP a tick
    // Eleven frames make about 0.183 s, short of the 0.2 s tick. The twelfth reaches it and the
    // regeneration of 5 a second adds 5 x 0.2 = 1 HP.
    for (int i = 0; i < 11; ++i) mgr->Update_1f(1.0f / 60);
    EXPECT_FLOAT_EQ(e->CurHp, 10);
    mgr->Update_1f(1.0f / 60);
    EXPECT_FLOAT_EQ(e->CurHp, 11);
    mgr->Update_1f(0.15f);
    mgr->Update_1f(0.15f);
    EXPECT_FLOAT_EQ(e->CurHp, 12);
    // The two steps before added up to 0.3 s and fired one tick. Had the 0.1 s left over been
    // kept, this step would reach 0.25 s and fire another, giving 13.
    mgr->Update_1f(0.15f);
    EXPECT_FLOAT_EQ(e->CurHp, 12) << "the excess of 0.1 s was dropped";
    mgr->_isPause = true;
    for (int i = 0; i < 30; ++i) mgr->Update_1f(1.0f / 60);
    EXPECT_FLOAT_EQ(e->CurHp, 12);
}

TEST_F(Roster, DeadAreRemovedOneAFrameAndTheWinWaitsForEveryFadingCombatant) {
    Hero(1)->Property.Speed = 0;
    std::vector<std::shared_ptr<BaseRole>> foes;
    for (int p = 1; p <= 3; ++p) foes.push_back(mgr->CreateRole(Camp::enemy, "mob", p, {}, nullptr, 10, false));
    // A foe already stands at position 2, but positions are taken per camp, so the ally can have
    // the same number.
    auto ally = mgr->CreateRole(Camp::hero, "mob", 2, {}, nullptr, 10, false);
    ally->DealDamage(nullptr, 1000, false, nullptr);
    for (auto& f : foes) f->DealDamage(nullptr, 1000, false, nullptr);
    EXPECT_EQ(mgr->DeadRoles.Count(), 4u);
    int frames = 0;
    std::vector<size_t> left;
    // The frame limit ends the loop if a combatant is never removed; the comparison below then
    // fails instead of the test hanging.
    while (!mgr->DeadRoles.Empty() && frames < 100) {
        mgr->Update_texiao(0.8f);
        left.push_back(mgr->DeadRoles.Count());
        ++frames;
    }
    // All four died before the first step and have faded equally long, yet each call may remove
    // just one of them.
    EXPECT_EQ(left, (std::vector<size_t>{3, 2, 1, 0}));
    EXPECT_EQ(fight->wins, 1) << "won only when the last fading combatant was removed";
}

TEST_F(Roster, ThePlayersTurnPausesTheRosterUntilItStrikesAndAutoFightPlaysItAtOnce) {
    struct TurnFight : WinFight {
        bool autoFight = false;
        // Keeps the calls in order, so the test can compare the whole sequence of showing and
        // hiding.
        std::vector<bool> endTurn;
        bool AutoFight() const override { return autoFight; }
        void ShowEndTurn(bool show) override { endTurn.push_back(show); }
    };
    auto f = std::make_shared<TurnFight>();
    CombatViews::SetFight(f);
    auto p = Hero(1);
    mgr->CreateRole(Camp::enemy, "mob", 4, {}, nullptr, 10, false);
    p->Action();
    EXPECT_TRUE(mgr->_isPause);
    EXPECT_EQ(f->endTurn, (std::vector<bool>{true}));
    p->OnAttack();
    EXPECT_FALSE(mgr->_isPause);
    f->autoFight = true;
    // Under auto fight this one call both opens and closes the turn, which adds true and then
    // false to the list.
    p->Action();
    EXPECT_FALSE(mgr->_isPause) << "auto fight ends the turn at once";
    EXPECT_EQ(f->endTurn, (std::vector<bool>{true, false, true, false}));
}

TEST_F(Roster, AfterTheLastEnemyDiesThePlayersTurnDoesNothing) {
    auto p = Hero(1);
    auto e = mgr->CreateRole(Camp::enemy, "mob", 4, {}, nullptr, 10, false);
    e->DealDamage(p.get(), 10000, false, nullptr);
    // Update_texiao has not run, so the dead enemy still awaits removal. With nobody left to
    // strike, the turn must not pause the roster, as nothing would end that pause.
    p->Action();
    EXPECT_FALSE(mgr->_isPause);
    EXPECT_EQ(fight->wins, 0) << "the win comes with the removal";
}

namespace {
// A passive card of the monster "mob": fires on an event word, or carries a ring.
SkillData& MobCard(const std::string& number, const std::string& word, const std::string& ring) {
    SkillData d;
    d.Number = number;
    d.Quality = "q0";
    d.Animator = d.Animator2 = "none";
    d.Cost = d.Cost1 = d.Cost2 = "none";
    d.Cd = 5;
    d.Chufa_type = word;
    d.Chufa_gailv = 1;
    d.Target.Target_type = ring == "none" ? "self" : "friend";
    d.Target.Target_moren = "friend";
    d.Target.Target_initial = "close";
    d.Target.Target_initial2 = "random";
    d.Target.Teshu = d.Target.Special_target = "none";
    d.Target.Target_scope = "single";
    d.Target.Number = 1;
    for (Xiaoguo* x : {&d.Xiaoguo1, &d.Xiaoguo2}) {
        x->Effect = x->Special = x->Ring = x->Damage = x->buff1 = x->buff2 = x->Animator = "none";
        x->Time = 1;
    }
    d.Xiaoguo1.Ring = ring;
    auto& qualities = JsonDataMgr::SkillConfig.quality_config;
    // The quality row is shared by all the cards made here and is added once, with the first of
    // them.
    if (std::none_of(qualities.begin(), qualities.end(), [](const QualityData& q) { return q.Number == "q0"; })) {
        QualityData q;
        q.Number = "q0";
        qualities.push_back(q);
    }
    JsonDataMgr::SkillConfig.skill_config.push_back(d);
    return JsonDataMgr::SkillConfig.skill_config.back();
}

// A special row of one kind with one amount.
SpecialData& MobSpecial(const std::string& number, const std::string& type, const std::string& key, float amount) {
    SpecialData s;
    s.Number = number;
    s.Type = type;
    s.Texiao = "none";
    s.Float[key] = amount;
    JsonDataMgr::SkillConfig.special_config.push_back(s);
    return JsonDataMgr::SkillConfig.special_config.back();
}
}  // namespace

TEST_F(Roster, TheFightsStartAndEndFireTheirTriggersAndArmTheRings) {
    MobCard("on_start", "start", "none");
    MobCard("on_end", "end", "none");
    MobCard("banner", "none", "ring_banner");
    SpecialData ring = MobSpecial("aura", "gongji", "1", 4);
    ring.Number = "ring_banner";
    ring.Special = "aura";
    JsonDataMgr::SkillConfig.ring_config.push_back(ring);
    auto& skills = JsonDataMgr::RoleConfig.hero_config[1].Skill;
    skills["1"] = "on_start";
    skills["2"] = "on_end";
    skills["3"] = "banner";

    Hero(1)->Property.Speed = 0;
    auto a = mgr->CreateRole(Camp::enemy, "mob", 1, {}, nullptr, 10, false);
    auto b = mgr->CreateRole(Camp::enemy, "mob", 2, {}, nullptr, 10, false);
    ASSERT_TRUE(a && b);
    auto card = [](BaseRole& r, const std::string& n) {
        for (auto& c : r.SkillControl->Skills)
            if (c && c->SkillData->Number == n) return c;
        return std::shared_ptr<BaseSkill>();
    };
    ASSERT_TRUE(card(*a, "on_start") && card(*a, "banner"));
    mgr->StartFight();
    EXPECT_GT(card(*a, "on_start")->GetCurTimer(), 0);
    EXPECT_GT(card(*b, "on_start")->GetCurTimer(), 0);
    EXPECT_EQ(a->RingControl->Rings.size(), 1u);
    mgr->UpdateRings();
    mgr->UpdateRings();
    // Each mob receives both auras once: its own and the other's.
    EXPECT_EQ(a->CardSpecials().Specials.size(), 2u);
    EXPECT_FLOAT_EQ(b->CardSpecials().GetAtt(), 8);

    card(*a, "on_end")->SetCanCast(true);
    card(*a, "on_end")->SetCurTimer(0);
    EXPECT_FLOAT_EQ(card(*a, "on_end")->GetCurTimer(), 0);
    mgr->EndFight();
    EXPECT_GT(card(*a, "on_end")->GetCurTimer(), 0);

    // b dies and is removed: its aura leaves a.
    b->DealDamage(nullptr, 10000, false, nullptr);
    for (int i = 0; i < 3 && !mgr->DeadRoles.Empty(); ++i) mgr->Update_texiao(0.8f);
    EXPECT_FLOAT_EQ(a->CardSpecials().GetAtt(), 4);
}

TEST_F(Roster, AGrowingShieldAddsItsAmountFiveTimesAnUnpausedSecond) {
    SkillData& card = MobCard("shell", "none", "none");
    card.Skill_type = 2;
    card.Xiaoguo1.Special = "mod5";
    MobSpecial("mod5", "modun", "2", 5);
    JsonDataMgr::RoleConfig.hero_config[1].Skill["1"] = "shell";

    Hero(1)->Property.Speed = 0;
    auto shell = mgr->CreateRole(Camp::enemy, "mob", 1, {}, nullptr, 10, false);
    ASSERT_TRUE(shell);
    shell->Property.Speed = 0;
    shell->SetCurSheild(0);
    // Sixty frames are one second, or five ticks of 0.2 s, and each adds 5: 5 x 5 = 25. The shield
    // was set to 0 first so that nothing else counts.
    for (int frame = 0; frame < 60; ++frame) mgr->Update_1f(1.0f / 60);
    EXPECT_FLOAT_EQ(shell->GetCurSheild(), 25);
    mgr->_isPause = true;
    for (int frame = 0; frame < 60; ++frame) mgr->Update_1f(1.0f / 60);
    EXPECT_FLOAT_EQ(shell->GetCurSheild(), 25);
}

// Buffs keep their source alive, so combatants that buffed themselves or each
// other hold one another.  A removed dead combatant and the whole roster at
// the fight's end must let go of them all.
TEST_F(Roster, CombatantsThatBuffedEachOtherAreFreedWhenTheyLeave) {
    // One row per source: a second buff of the same row would only refresh the first.
    for (const char* name : {"from_0", "from_1", "from_2"}) {
        BuffData b;
        b.Number = b.Des_name = name;
        b.Type = "attup2";
        b.Level = 1;
        b.Time = 60;
        JsonDataMgr::SkillConfig.buff_config.push_back(b);
    }
    // Weak pointers watch the three combatants without keeping them alive. The strong ones live in
    // the inner block, so after it only the roster and the buffs can still hold them.
    std::weak_ptr<BaseRole> hero, fallen, standing;
    {
        auto h = Hero(1);
        auto dies = mgr->CreateRole(Camp::enemy, "mob", 1, {}, nullptr, 10, false);
        auto lives = mgr->CreateRole(Camp::enemy, "mob", 2, {}, nullptr, 10, false);
        ASSERT_TRUE(h && dies && lives);
        const std::shared_ptr<BaseRole> all[] = {h, dies, lives};
        // Each of the three bears a buff from all three, itself included, which makes nine buffs
        // and closes every possible ring of owners.
        for (const auto& bearer : all)
            for (int s = 0; s < 3; ++s)
                ASSERT_NE(bearer->BuffControl->AddBuff("from_" + std::to_string(s), all[s], nullptr), nullptr);
        hero = h;
        fallen = dies;
        standing = lives;
        dies->DealDamage(nullptr, 1000, false, nullptr);
    }
    for (int frame = 0; frame < 10 && !mgr->DeadRoles.Empty(); ++frame) mgr->Update_texiao(0.8f);
    ASSERT_TRUE(mgr->DeadRoles.Empty());
    // Must release the hero and the survivor, which are still in the roster here; the dead one had
    // its removal in the loop above.
    mgr->Shutdown();
    EXPECT_TRUE(hero.expired());
    EXPECT_TRUE(fallen.expired()) << "the removed dead combatant is held by its own buffs";
    EXPECT_TRUE(standing.expired());
}

// The life chain after the tick: the chained combatants above their mean give
// (the giving row's amount at most, their excess at most) and those at or
// below it share what was given; the others, wherever they stand in the walk,
// take no part, and a tick without a chained combatant changes nobody.
TEST_F(Roster, TheLifeChainBalancesOnlyTheChainedAfterTheTick) {
    for (const auto& [number, base, extra] : {std::tuple{"chain_give", 10.0f, 0.0f}, {"chain_take", 0.0f, 1.0f}}) {
        DamageData d;
        d.Number = number;
        d.Damage1.animator = "hit";
        d.Damage1.Damage_type = "pure";
        d.Damage1.Damage_base = base;
        d.Damage1.Extra_quality = "none";
        d.Damage1.Extra_per = extra;
        JsonDataMgr::SkillConfig.damage_config.push_back(d);
    }
    BuffData chain;
    chain.Number = chain.Des_name = "chain";
    chain.Type = "lifechain";
    chain.Level = 1;
    chain.Time = 60;
    chain.String["1"] = "chain_give";
    chain.String["2"] = "chain_take";
    JsonDataMgr::SkillConfig.buff_config.push_back(chain);

    struct Case {
        const char* what;
        std::vector<float> hp;       // of the monsters at positions 1, 2, 3
        std::vector<bool> chained;
        std::vector<float> after;
    };
    const std::vector<Case> cases = {
        {"nobody chained", {90, 30, 50}, {false, false, false}, {90, 30, 50}},
        {"the last two of the walk", {50, 90, 30}, {false, true, true}, {50, 80, 40}},
        {"an excess below the giving amount", {64, 56, 50}, {true, true, false}, {60, 60, 50}},
        {"two share one gift", {90, 30, 30}, {true, true, true}, {80, 35, 35}},
        {"one alone gives nothing", {20, 90, 30}, {false, false, true}, {20, 90, 30}},
    };
    for (const Case& c : cases) {
        mgr->Shutdown();
        mgr->_timer = 0;
        auto hero = Hero(1);
        hero->Property.Speed = 0;
        std::vector<std::shared_ptr<BaseRole>> mobs;
        for (int p = 1; p <= 3; ++p) {
            auto m = mgr->CreateRole(Camp::enemy, "mob", p, {}, nullptr, 10, false);
            ASSERT_TRUE(m) << c.what;
            m->Property.Speed = 0;
            m->CurHp = c.hp[p - 1];
            if (c.chained[p - 1]) m->BuffControl->AddBuff("chain", hero, nullptr);
            mobs.push_back(m);
        }
        const float heroHp = hero->CurHp;
        mgr->Update_1f(0.2f);  // one frame that reaches the tick
        for (size_t i = 0; i < mobs.size(); ++i) EXPECT_FLOAT_EQ(mobs[i]->CurHp, c.after[i]) << c.what << " " << i;
        EXPECT_FLOAT_EQ(hero->CurHp, heroHp) << c.what;
    }
}

// A headless fight counts quiet frames across the 0.2 s tick while the tick
// changes nothing its plan read.  Each case's tick does change something: a
// berserk combatant's regeneration lowers its lost-HP steps, and with them
// its speed, so its gauge fills at another rate from that tick on.  The
// counted roster must follow the stepped one value for value at every frame.
TEST_F(Roster, ACountedRunEndsAtATickThatChangesWhatItsPlanRead) {
    SpecialData rage;
    rage.Number = "rage";
    rage.Type = "kuangbao";  // speed by whole steps of maximum HP lost
    rage.Float["1"] = 0.1f;
    rage.Float["2"] = -6;
    JsonDataMgr::SkillConfig.special_config.push_back(rage);
    QualityData q0;
    q0.Number = "q0";
    JsonDataMgr::SkillConfig.quality_config.push_back(q0);
    SkillData card;
    card.Number = "k_rage";
    card.Quality = "q0";
    card.Animator = card.Animator2 = "none";
    card.Cd = 1000;  // never due in these fights: its clock stays quiet
    card.Xiaoguo1.Special = "rage";
    card.Xiaoguo2.Special = "none";
    card.Xiaoguo1.Effect = card.Xiaoguo2.Effect = "none";
    JsonDataMgr::SkillConfig.skill_config.push_back(card);
    Row("berserk", 1, 1, "common", {{"Health", 100}, {"Health_regeneration", 10}, {"Speed", 60}});
    JsonDataMgr::RoleConfig.hero_config.back().Skill["1"] = "k_rage";
    const struct {
        const char* what;
        float hp;      // the berserk's HP at the start
        float regen;   // per second
    } cases[] = {
        {"speed rises at the first tick", 51, 10},
        {"speed rises every few ticks", 45, 3},
        {"a full combatant's tick changes nothing", 100, 10},
    };
    struct Frame {
        float gauge, hp, speed;
        bool operator==(const Frame&) const = default;
    };
    // Views that draw no gauge and no buffs, as in a headless fight.
    struct QuietView : FakeRoleView {
        bool ShowsGauge() const override { return false; }
        bool ShowsBuffs() const override { return false; }
    };
    struct QuietViews : Views {
        std::shared_ptr<IRoleView> CreateView(BaseRole&, const std::string&, int, int) override {
            return std::make_shared<QuietView>();
        }
    };
    mgr->ViewFactory = std::make_shared<QuietViews>();
    for (const auto& c : cases) {
        const auto [stepped, counted] = SteppedAndCounted(
            400,
            [&] {
                Hero(1)->Property.Speed = 0;
                auto e = mgr->CreateRole(Camp::enemy, "berserk", 4, {}, nullptr, 10, false);
                e->Property.Health_regeneration = c.regen;
                e->StatsChanged();
                e->SetCurHp(c.hp);
                e->RoundTime = 0;
                mgr->StartFight();
                return [e] { return Frame{e->RoundTime, e->GetCurHp(), e->GetCurSpeed()}; };
            },
            c.what);
        ASSERT_EQ(counted.size(), stepped.size());
        for (size_t f = 0; f < stepped.size(); ++f)
            ASSERT_EQ(counted[f], stepped[f]) << c.what << ", frame " << f << ": gauge " << counted[f].gauge
                                              << " against " << stepped[f].gauge << ", speed " << counted[f].speed
                                              << " against " << stepped[f].speed;
        // The case did what it says: the speed moved (or held) in the fight.
        EXPECT_EQ(stepped.front().speed != stepped.back().speed, c.hp < 100) << c.what;
    }
}

// A combatant points into its record in the roster.  The record lives as long
// as the combatant, also past the fight's end, and its room takes a later
// combatant's record once it is gone: fights one after another do not pile
// records up.
TEST_F(Roster, ARecordLivesWithItsCombatantAndItsRoomServesLaterFights) {
    Hero(3);
    auto kept = mgr->CreateRole(Camp::enemy, "mob", 4, {}, nullptr, 10, false);
    ASSERT_TRUE(kept);
    const RoleProperty before = *kept->Config;
    mgr->Shutdown();
    std::vector<size_t> held;
    for (int fight = 0; fight < 4; ++fight) {
        Hero(1 + fight);
        for (int p = 1; p <= 3; ++p) ASSERT_TRUE(mgr->CreateRole(Camp::enemy, "slow", p, {}, nullptr, 10, false));
        mgr->Shutdown();
        held.push_back(mgr->RecordsHeld());
    }
    EXPECT_EQ(kept->Config->name, "mob");
    EXPECT_EQ(kept->Config->level, before.level);
    EXPECT_EQ(kept->Config->skills, before.skills);
    EXPECT_EQ(held, std::vector<size_t>(4, held[0])) << "every fight after the first reused the rooms";
}

// A tick inside a counted run may set a card's cooldown (here the view's HP
// bar, which the tick's regeneration redraws, sets it once).  The card then
// comes due where the new cooldown says, counted as when stepped: its
// countdown and its ready mark agree at every frame.
TEST_F(Roster, ACardCooldownSetInATickComesDueAsWhenStepped) {
    QualityData q0;
    q0.Number = "q0";
    JsonDataMgr::SkillConfig.quality_config.push_back(q0);
    SkillData card;
    card.Number = "k_long";
    card.Quality = "q0";
    card.Animator = card.Animator2 = "none";
    card.Cd = 1000;  // not due unless its cooldown is set
    card.Xiaoguo1.Special = card.Xiaoguo2.Special = "none";
    card.Xiaoguo1.Effect = card.Xiaoguo2.Effect = "none";
    JsonDataMgr::SkillConfig.skill_config.push_back(card);
    Row("mender", 1, 1, "common", {{"Health", 100}, {"Health_regeneration", 5}, {"Speed", 1}});
    JsonDataMgr::RoleConfig.hero_config.back().Skill["1"] = "k_long";
    // Views that draw no gauge and no buffs, as in a headless fight; the
    // armed one sets the first card's cooldown at its next HP bar.
    struct SettingView : FakeRoleView {
        BaseRole* role = nullptr;
        float* armed = nullptr;  // the cooldown to set, or none
        bool ShowsGauge() const override { return false; }
        bool ShowsBuffs() const override { return false; }
        void SetHpBar(float c, float m) override {
            FakeRoleView::SetHpBar(c, m);
            if (!armed || *armed <= 0 || !role || role->SkillControl->Skills.empty()) return;
            role->SkillControl->Skills[0]->SetCurTimer(*armed);
            *armed = 0;
        }
    };
    struct SettingViews : Views {
        float armed = 0;
        std::shared_ptr<IRoleView> CreateView(BaseRole& r, const std::string&, int, int) override {
            auto v = std::make_shared<SettingView>();
            v->role = &r;
            v->armed = &armed;
            return v;
        }
    };
    auto views = std::make_shared<SettingViews>();
    mgr->ViewFactory = views;
    const struct {
        const char* what;
        float cooldown;  // set at the first tick
    } cases[] = {
        {"due within the run the tick was in", 0.1f},
        {"due a few ticks later", 0.55f},
        {"due at once", 0.001f},
    };
    struct Frame {
        float timer;
        bool ready;
        bool operator==(const Frame&) const = default;
    };
    for (const auto& c : cases) {
        const auto [stepped, counted] = SteppedAndCounted(
            120,
            [&] {
                views->armed = 0;
                Hero(1)->Property.Speed = 0;
                auto e = mgr->CreateRole(Camp::enemy, "mender", 4, {}, nullptr, 10, false);
                e->SetCurHp(50);
                e->RoundTime = 0;
                mgr->StartFight();
                views->armed = c.cooldown;
                return [k = e->SkillControl->Skills.at(0)] { return Frame{k->GetCurTimer(), k->GetCanCast()}; };
            },
            c.what);
        EXPECT_EQ(views->armed, 0) << c.what << ": the cooldown was set in the fight";
        ASSERT_EQ(counted.size(), stepped.size());
        for (size_t f = 0; f < stepped.size(); ++f)
            ASSERT_EQ(counted[f], stepped[f]) << c.what << ", frame " << f << ": countdown " << counted[f].timer
                                              << " against " << stepped[f].timer;
        // The case did what it says: the card came due in the fight.
        EXPECT_TRUE(stepped.back().ready) << c.what;
    }
}
