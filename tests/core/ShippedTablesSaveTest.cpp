// A new profile and the chapter nodes from the tables that ship with the game.
#include <gtest/gtest.h>

#include "core/state/SceneGameDataMgr.h"
#include "tests/core/SaveFixture.h"

namespace {

// Swaps the small test rows for the shipped tables; the copies held by the base bring back the
// former ones afterwards.
class ShippedTablesSaveTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        // The loader is a local object, but the tables are static members and stay filled after it
        // is gone.
        JsonDataMgr store;
        ASSERT_TRUE(store.Init(std::string(QUORBANT_SOURCE_DIR) + "/assets/StreamingAssets")) << store.LastError();
    }
};

TEST_F(ShippedTablesSaveTest, NewProfileCoversEveryRowAndRoundTrips) {
    // The data folder is still empty, so this load has to create a new profile.
    FileMgr::LoadGame();
    ASSERT_TRUE(FileMgr::GameData);
    const PlayerData& p = *FileMgr::GameData->PlayerData;
    for (const RoleData& row : JsonDataMgr::RoleConfig.hero_config) {
        EXPECT_TRUE(p.Heroes.contains(row.Name)) << row.Name;
    }
    for (const CardData& row : JsonDataMgr::SkillConfig.card_config) {
        ASSERT_TRUE(p.Cards.contains(row.Number)) << row.Number;
        // This card is left out because a new profile holds 1 for it whatever its row says; it is
        // checked below.
        if (row.Number != "c_183") {
            EXPECT_EQ(*p.Cards.Get(row.Number), row.Is_lock) << row.Number;
        }
    }
    EXPECT_EQ(*p.Cards.Get("c_183"), 1);
    EXPECT_EQ(*FileMgr::GameData->GameGiftData->gifts.Get("gift1"), 1);
    EXPECT_EQ(FileMgr::GameData->AchieveData->achieve.size(), JsonDataMgr::SceneConfig.achieve_config.size());
    const auto files = OnDisk();
    // With memory cleared, the second load must read the files. Equal texts then mean that loading
    // and saving again changes no byte.
    ResetState();
    FileMgr::LoadGame();
    EXPECT_EQ(NewGameDataMgr::SaveTexts(), files);
}

TEST_F(ShippedTablesSaveTest, EveryChapterRollMakesANode) {
    FileMgr::NewGameData();
    // Event rolls check the round's met list. It isn't cleared between rolls, so a later list may
    // hold nothing but met events and must still give a node.
    FileMgr::GameData->CurGameRoundData.emplace();
    FileMgr::GameData->SceneData.emplace().scene = 1;
    for (const SceneData& chapter : JsonDataMgr::SceneConfig.scene_config) {
        for (const auto& [key, entry] : chapter.Event) {
            SCOPED_TRACE(chapter.Name + " " + entry.Roll);
            // Checked before the skip, so post and grave rolls need a known kind too.
            EXPECT_TRUE(SceneGameDataMgr::KindOf(entry.Roll));
            // Post and grave entries are added only by talents and graves.
            if (entry.Roll.find("post_") != std::string::npos || entry.Roll.find("grave_") != std::string::npos) continue;
            const auto node = SceneGameDataMgr::SetSceneGameData(entry.Roll, 1);
            ASSERT_TRUE(node);
            EXPECT_FALSE(node->des.empty());
        }
    }
}

}  // namespace
