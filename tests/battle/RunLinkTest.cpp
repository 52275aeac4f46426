// The run operations reach the roster: the carried HP and MP land on the
// player combatant, and hard fights hand enemies their bonus card.
#include <gtest/gtest.h>

#include "battle/RoleMgr.h"
#include "core/hub/SceneMgr.h"
#include "core/state/FileMgr.h"
#include "core/state/RunViews.h"
#include "engine/Random.h"

namespace {

// Both tests replace the three static tables and the saved game, so the fixture keeps copies and
// puts them back in TearDown. The copies are taken before the first table is cleared.
class RunLink : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::InitState(9);
        savedSkill_ = JsonDataMgr::SkillConfig;
        savedRole_ = JsonDataMgr::RoleConfig;
        savedScene_ = JsonDataMgr::SceneConfig;
        JsonDataMgr::SkillConfig = {};
        JsonDataMgr::RoleConfig = {};
        JsonDataMgr::SceneConfig = {};
        AiData ai;
        ai.Number = "ai";
        JsonDataMgr::RoleConfig.ai_config.push_back(ai);
        for (const char* name : {"hero", "mob"}) {
            RoleData r;
            r.Name = name;
            r.Level = 1;
            r.Ai_type = "ai";
            r.att_type = "none";
            r.Quality["Health"] = 200;
            r.Quality["Mana"] = 50;
            JsonDataMgr::RoleConfig.hero_config.push_back(r);
        }
        mgr_ = RoleMgr::GetMe();
        mgr_->Shutdown();
        saved_ = FileMgr::GameData;
        FileMgr::GameData = GameData{};
        FileMgr::GameData->PlayerData.emplace();
        // Needs the "hero" row pushed above, since the lookup result is dereferenced without a
        // check.
        FileMgr::GameData->HeroData = RoleMgr::GetRoleByName(*JsonDataMgr::GetRoleDataByName("hero"), 1);
        FileMgr::GameData->HeroData->CurChangeValue = CurChangeValue{150, 10, 0, 0};
        RunViews::Reset();
        SceneMgr::ConnectRunViews();
    }
    void TearDown() override {
        mgr_->Shutdown();
        RunViews::Reset();
        FileMgr::GameData = saved_;
        JsonDataMgr::SkillConfig = savedSkill_;
        JsonDataMgr::RoleConfig = savedRole_;
        JsonDataMgr::SceneConfig = savedScene_;
    }

    RoleMgr* mgr_ = nullptr;
    std::optional<GameData> saved_;
    ::SkillConfig savedSkill_;
    ::RoleConfig savedRole_;
    ::SceneConfig savedScene_;
};

TEST_F(RunLink, CarriedHpAndMaximaReachThePlayerCombatant) {
    EXPECT_EQ(RunViews::Player(), nullptr);  // no player built yet
    // Passes the hero data held in GameData itself, not a copy, so the combatant starts from the
    // same record the FileMgr calls below change.
    std::shared_ptr<Player> player = mgr_->CreatePlayer({}, &*FileMgr::GameData->HeroData, nullptr);
    ASSERT_TRUE(player);
    ASSERT_NE(RunViews::Player(), nullptr);
    const float maxHp = player->GetMaxHp();
    FileMgr::AddMaxHp(30);
    EXPECT_FLOAT_EQ(player->GetMaxHp(), maxHp + 30);
    // The loss is larger than the whole health bar, and health must stop at 1 instead of killing
    // the hero. The combatant and the saved record have to agree on it.
    FileMgr::AddCurHp(-500);
    EXPECT_FLOAT_EQ(player->GetCurHp(), 1);
    EXPECT_FLOAT_EQ(FileMgr::GameData->HeroData->CurChangeValue->curHp, 1);
    // Far above the maximum, so the combatant must end exactly at its full MP.
    FileMgr::AddCurMp(1000);
    EXPECT_FLOAT_EQ(player->GetCurMp(), player->GetMaxMp());
    mgr_->Shutdown();
    EXPECT_EQ(RunViews::Player(), nullptr);
}

TEST_F(RunLink, HardFightEnemiesMayCarryABonusCard) {
    CardData card;
    card.Number = "c_bonus";
    card.Skill = "z_bonus";
    card.Rare = 1;
    // Rarity 1 and tag "1" match the weights of the roll row below, and the player's Cards hold
    // this card, so the roll has a candidate to pick.
    card.Tag["1"] = 1;
    JsonDataMgr::SkillConfig.card_config.push_back(card);
    SkillData skill;
    skill.Number = "z_bonus";
    JsonDataMgr::SkillConfig.skill_config.push_back(skill);
    CardRollData roll;
    roll.Number = "cr4";
    roll.Rare["1"] = 1;
    roll.Tag["1"] = 1;
    JsonDataMgr::SceneConfig.card_roll.push_back(roll);
    FileMgr::GameData->PlayerData->Cards["c_bonus"] = 1;
    // At difficulty 3 none of the 40 enemies may carry the card; at 4 at least one must, but not
    // all of them. The seed set in SetUp makes the count the same in each run.
    for (const auto& [difficulty, some] : {std::pair{3, false}, std::pair{4, true}}) {
        FileMgr::GameData->PlayerData->difficulty = difficulty;
        int carried = 0;
        for (int i = 0; i < 40; ++i) {
            // Frees position 1, which the enemy of the previous round would still occupy.
            mgr_->Shutdown();
            std::shared_ptr<BaseRole> mob = mgr_->CreateRole(Camp::enemy, "mob", 1, {}, nullptr, 10, false);
            ASSERT_TRUE(mob);
            const auto& skills = mob->Config->skills;
            // Enemies carry the card's skill, so the count looks for "z_bonus" and not for the
            // card number "c_bonus".
            carried += std::count(skills.begin(), skills.end(), "z_bonus");
        }
        EXPECT_EQ(carried > 0, some) << difficulty;
        EXPECT_LT(carried, 40);
    }
}

}  // namespace
