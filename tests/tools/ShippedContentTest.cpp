// The shipped tables driven through the game's own code: every chapter's
// pool and closing nodes build map nodes, every combatant builds a record
// with its attack, AI and skills, and a new profile sees every card.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/state/FileMgr.h"
#include "core/config/JsonDataMgr.h"
#include "core/state/RoleBuilder.h"
#include "core/state/SceneGameDataMgr.h"
#include "engine/Files.h"
#include "engine/Random.h"

namespace {

class ShippedContent : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/quorbant-content-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        engine::Files::SetDataDir(dir_);
        ASSERT_TRUE(store_.Init(std::string(QUORBANT_SOURCE_DIR) + "/assets/StreamingAssets")) << store_.LastError();
        engine::Random::InitState(7);
        FileMgr::NewGameData();
    }
    void TearDown() override {
        FileMgr::GameData.reset();
        engine::Files::SetDataDir("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    JsonDataMgr store_;
    std::string dir_;
};

}  // namespace

TEST_F(ShippedContent, EveryChapterRollBuildsANode) {
    for (const SceneData& chapter : JsonDataMgr::SceneConfig.scene_config) {
        for (const auto& [key, entry] : chapter.Event) {
            auto node = SceneGameDataMgr::SetSceneGameData(entry.Roll, 1);
            ASSERT_TRUE(node.has_value()) << chapter.Name << " " << entry.Roll;
            EXPECT_FALSE(node->Button_text.empty()) << entry.Roll;
            auto kind = SceneGameDataMgr::KindOf(entry.Roll);
            ASSERT_TRUE(kind.has_value()) << entry.Roll;
            if (*kind == SceneType::common || *kind == SceneType::elite || *kind == SceneType::boss) {
                const MonsterGroupData* group = JsonDataMgr::GetMonsterGroupConfigByName(node->scene);
                ASSERT_NE(group, nullptr) << entry.Roll << " drew " << node->scene;
                EXPECT_FALSE(node->des.empty());
            }
        }
    }
    for (const char* closing : {"rewardshop_1", "next_1", "rewardshop_2", "next_2", "rewardshop_3", "next_3",
                                "win_3", "win_4", "special_4"}) {
        auto node = SceneGameDataMgr::SetSceneGameData(closing, 1);
        ASSERT_TRUE(node.has_value()) << closing;
        EXPECT_EQ(node->canClose, std::string(closing).rfind("rewardshop_", 0) == 0 ? 1 : 0) << closing;
    }
}

TEST_F(ShippedContent, EveryCombatantHasItsAttackAiAndSkills) {
    for (const RoleData& row : JsonDataMgr::RoleConfig.hero_config) {
        RoleProperty record = RoleBuilder::GetRoleByName(row, row.Level);
        EXPECT_TRUE(record.mode.has_value()) << row.Name;
        EXPECT_FALSE(record.ai.empty()) << row.Name;
        EXPECT_EQ(record.skills.size(), row.Skill.size()) << row.Name;
        for (const auto& skill : record.skills) EXPECT_NE(JsonDataMgr::GetSkillDataByName(skill), nullptr) << skill;
    }
}

TEST_F(ShippedContent, NewProfileKnowsEveryCardAndAchievement) {
    const auto& player = *FileMgr::GameData->PlayerData;
    EXPECT_EQ(player.Cards.size(), JsonDataMgr::SkillConfig.card_config.size());
    int unlocked = 0;
    for (const auto& [card, mark] : player.Cards) unlocked += mark == 1;
    EXPECT_GE(unlocked, 10);  // enough unlocked cards for the first runs' rolls
    EXPECT_EQ(FileMgr::GameData->AchieveData->achieve.size(), JsonDataMgr::SceneConfig.achieve_config.size());
}
