#include <gtest/gtest.h>

#include "../combat/Fakes.h"
#include "battle/RoleMgr.h"
#include "core/state/FileMgr.h"
#include "engine/Random.h"

namespace {

struct Views : IRoleViewFactory {
    std::shared_ptr<IRoleView> CreateView(BaseRole&, const std::string&, int, int) override {
        return std::make_shared<FakeRoleView>();
    }
};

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
    RoleMgr* mgr = nullptr;
    std::shared_ptr<WinFight> fight;
    std::optional<GameData> saved;
};

}  // namespace

TEST_F(Roster, EnemyLevelRule) {
    struct Case {
        int difficulty, cap, want;
    } cases[] = {{3, 10, 7}, {3, 6, 6}, {0, 10, 5}, {1, 10, 5}, {3, 0, 0}};
    for (const auto& c : cases) {
        mgr->Shutdown();
        FileMgr::GameData->PlayerData->difficulty = c.difficulty;
        Hero(3);
        auto e = mgr->CreateRole(Camp::enemy, "mob", 4, {}, nullptr, c.cap, false);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Config->level, c.want) << c.difficulty << " " << c.cap;
        EXPECT_EQ(e->Config->skills.back(), "b_3000_" + std::to_string(c.difficulty + 1));
    }
}

TEST_F(Roster, TakenPositionsNamesWithoutRowsAndNoneCreateNothing) {
    Hero(1);
    EXPECT_NE(mgr->CreateRole(Camp::enemy, "mob", 4, {}, nullptr, 10, false), nullptr);
    EXPECT_EQ(mgr->CreateRole(Camp::enemy, "mob", 4, {}, nullptr, 10, false), nullptr);
    EXPECT_EQ(mgr->CreateRole(Camp::enemy, "nobody", 3, {}, nullptr, 10, false), nullptr);
    EXPECT_EQ(mgr->CreateRole(Camp::enemy, "none", 3, {}, nullptr, 10, false), nullptr);
    auto called = mgr->CreateRole(Camp::enemy, "mob", 3, {}, nullptr, 10, true);
    EXPECT_TRUE(called->Config->skills.empty()) << "a summon gets no difficulty card";
    EXPECT_EQ(mgr->GetRoleByPosAndCamp(3, Camp::enemy), called);
}

TEST_F(Roster, TheTickFiresEveryTwelfthFrameAndDropsItsExcess) {
    Hero(1)->Property.Speed = 0;
    auto e = mgr->CreateRole(Camp::enemy, "slow", 4, {}, nullptr, 10, false);
    e->CurHp = 10;  // regenerates 1 HP a tick
    for (int i = 0; i < 11; ++i) mgr->Update_1f(1.0f / 60);
    EXPECT_FLOAT_EQ(e->CurHp, 10);
    mgr->Update_1f(1.0f / 60);
    EXPECT_FLOAT_EQ(e->CurHp, 11);
    mgr->Update_1f(0.15f);
    mgr->Update_1f(0.15f);
    EXPECT_FLOAT_EQ(e->CurHp, 12);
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
    auto ally = mgr->CreateRole(Camp::hero, "mob", 2, {}, nullptr, 10, false);
    ally->DealDamage(nullptr, 1000, false, nullptr);
    for (auto& f : foes) f->DealDamage(nullptr, 1000, false, nullptr);
    EXPECT_EQ(mgr->DeadRoles.Count(), 4u);
    int frames = 0;
    std::vector<size_t> left;
    while (!mgr->DeadRoles.Empty() && frames < 100) {
        mgr->Update_texiao(0.8f);
        left.push_back(mgr->DeadRoles.Count());
        ++frames;
    }
    EXPECT_EQ(left, (std::vector<size_t>{3, 2, 1, 0}));
    EXPECT_EQ(fight->wins, 1) << "won only when the last fading combatant was removed";
}

TEST_F(Roster, ThePlayersTurnPausesTheRosterUntilItStrikesAndAutoFightPlaysItAtOnce) {
    struct TurnFight : WinFight {
        bool autoFight = false;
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
    p->Action();
    EXPECT_FALSE(mgr->_isPause) << "auto fight ends the turn at once";
    EXPECT_EQ(f->endTurn, (std::vector<bool>{true, false, true, false}));
}

TEST_F(Roster, AfterTheLastEnemyDiesThePlayersTurnDoesNothing) {
    auto p = Hero(1);
    auto e = mgr->CreateRole(Camp::enemy, "mob", 4, {}, nullptr, 10, false);
    e->DealDamage(p.get(), 10000, false, nullptr);
    p->Action();
    EXPECT_FALSE(mgr->_isPause);
    EXPECT_EQ(fight->wins, 0) << "the win comes with the removal";
}
