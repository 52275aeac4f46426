// A whole run over the shipped tables: a new run, then always the first shown
// node, every fight won, loot taken, the game saved at every node and loaded
// back, until the run ends.
#include "RunFixture.h"
#include "core/state/DropMgr.h"
#include "core/state/SceneGameDataMgr.h"
#include "tests/core/SaveFixture.h"

namespace {

// Walks a run by the choices a simple player makes, calling the game state directly where the
// screens would. SetUp loads the shipped tables and lends the run two fake views; PlayFirstNode
// then settles one node and moves the run on, and its result says whether the run is over. The
// test loop saves, drops and reloads the profile after each node, so every step starts from what
// was read back from disk. The fight counters live in the fixture and therefore survive those
// reloads.
class RunWalk : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        JsonDataMgr store;
        // The store is a local, yet the tables are read later through static JsonDataMgr calls, so
        // what Init loads has to outlive this object. A failed load stops the test before any node
        // is played.
        ASSERT_TRUE(store.Init(std::string(QUORBANT_SOURCE_DIR) + "/assets/StreamingAssets")) << store.LastError();
        RunViews::Reset();
        // Both callbacks hand out pointers into this fixture, which is why TearDown resets the
        // views before the fixture goes away.
        RunViews::SetPlayer([this]() -> IRunPlayer* { return &player_; });
        RunViews::SetMap([this]() -> IRunMap* { return &map_; });
        player_.curHp = player_.maxHp = 300;
        player_.maxMp = 100;
        player_.luck = 5;
    }
    void TearDown() override {
        RunViews::Reset();
        SaveFixture::TearDown();
    }

    // Plays the node in slot 0 as the map, the node card and the node screens
    // would; true when the run ended there.
    bool PlayFirstNode() {
        SceneLevelData& level = *FileMgr::GameData->SceneData;
        // A copy, because the run moves on below while the node's own fields are still needed.
        // front() needs a non-empty list, which the loop asserts before each call.
        const SceneGameData node = level.scenes.front();
        // Energy stops at zero: with 3 left and a cost of 5 the result is 0, not -2, and the node
        // is played all the same.
        FileMgr::SetTili(std::max(0.0f, FileMgr::GetTili() - node.cost));
        const std::optional<SceneType> kind = SceneGameDataMgr::KindOf(node.type);
        EXPECT_TRUE(kind) << node.type;
        // An unknown type fails the check above, then falls back to eventlist, which has no case
        // here and lands in default. So the fight cases can read *kind without meeting an empty
        // value.
        switch (kind.value_or(SceneType::eventlist)) {
        case SceneType::common:
        case SceneType::elite:
        case SceneType::boss:
        case SceneType::special: {
            const MonsterGroupData* group = JsonDataMgr::GetMonsterGroupConfigByName(node.scene);
            EXPECT_TRUE(group) << node.scene;
            // A fight without a monster group gives no loot, but gold, experience and the counters
            // still go up.
            if (group) {
                for (const SkillData& card : DropMgr::GetFightDropCardList(group->Card_roll, 1)) FileMgr::AddCard(card);
                for (const EquipProperty& piece : DropMgr::GetFightDropEquipList(
                         group->Weapon_roll, DropMgr::GetRandomNumByMap(group->Weapon_num), group->weapon_level))
                    FileMgr::AddEquip(piece);
            }
            float gold = 10;
            FileMgr::AddGold(gold);
            FileMgr::AddRoleExp(15);
            ++fights_;
            if (*kind == SceneType::boss) ++bosses_;
            if (*kind == SceneType::special) ++specials_;
            FileMgr::NextLevel(*kind == SceneType::boss);
            return false;
        }
        case SceneType::next:
            // Besides win, this is the one branch that can end the run; the others return false.
            return FileMgr::NextScene();
        case SceneType::win:
            return true;
        case SceneType::grave: {
            // The 2 is the chapter under which the test planted its grave, so these calls find
            // that entry.
            for (const EquipProperty& piece : FileMgr::GetDeadDateEquipByNum(2)) FileMgr::AddEquip(piece);
            for (const SkillData& card : FileMgr::GetDeadDateCardByNum(2)) FileMgr::AddCard(card);
            FileMgr::NextLevel(false);
            return false;
        }
        case SceneType::shop:
            for (const MedicProperty& medic : DropMgr::GetMedicList("rm_1", 1)) FileMgr::AddMedic(medic);
            FileMgr::NextLevel(false);
            return false;
        default:
            FileMgr::NextLevel(false);
            return false;
        }
    }

    FakePlayer player_;
    FakeMap map_;
    int fights_ = 0;
    int bosses_ = 0;
    int specials_ = 0;
};

TEST_F(RunWalk, FourChaptersToTheWinWithASaveAtEveryNode) {
    // A fixed seed set before the profile is made repeats the same rolls, and so the same walk,
    // each time.
    engine::Random::InitState(20261227);
    FileMgr::NewGameData();
    ::PlayerData& profile = *FileMgr::GameData->PlayerData;
    profile.difficulty = 0;
    profile.difficultyLock = 4;  // the chapter-3 boss leads on to chapter 4
    // A grave of an earlier run in chapter 2.
    DeadData grave;
    grave.skills.push_back(BackCard{*JsonDataMgr::GetSkillDataByName("z_1_1"), 2});
    profile.DeadDatas.Set(2, grave);
    // Both grave lists are filled before the run is created, so the run starts with the grave
    // already known.
    profile.DeadDatasCur = profile.DeadDatas;
    const std::string hero = JsonDataMgr::RoleConfig.hero_config.front().Name;
    FileMgr::NewCurGameData(FileMgr::NewGameGiftData(), hero);
    ASSERT_TRUE(FileMgr::GameData->SceneData);
    ASSERT_EQ(FileMgr::GameData->SceneData->scene, 1);

    bool ended = false;
    bool sawGrave = false;
    int nodes = 0;
    // The cap turns a run that never ends into a failed check after 400 nodes instead of a hang.
    for (; nodes < 400 && !ended; ++nodes) {
        ASSERT_FALSE(FileMgr::GameData->SceneData->scenes.empty()) << "chapter " << FileMgr::GameData->SceneData->scene;
        sawGrave = sawGrave || FileMgr::GameData->SceneData->scenes.front().type == "grave_2";
        ended = PlayFirstNode();
        ASSERT_TRUE(FileMgr::SaveGame());
        const auto texts = NewGameDataMgr::SaveTexts();
        // Dropping the profile first means the comparison below can only be met from the files.
        // References into the old profile end here, so g is taken after the loop.
        FileMgr::GameData.reset();
        FileMgr::LoadGame();
        ASSERT_TRUE(FileMgr::GameData);
        ASSERT_EQ(NewGameDataMgr::SaveTexts(), texts) << "after node " << nodes;
    }
    ASSERT_TRUE(ended) << nodes << " nodes";
    const ::GameData& g = *FileMgr::GameData;
    EXPECT_EQ(g.SceneData->scene, 4);
    EXPECT_EQ(g.CurGameRoundData->pass, 2);
    EXPECT_TRUE(sawGrave);
    EXPECT_EQ(bosses_, 4);
    EXPECT_EQ(specials_, 1);  // the special fight after the last boss, then the win
    EXPECT_GT(g.HeroData->level, 1);
    // Ten gold a fight is the floor: after 40 fights the purse must hold more than 399.
    EXPECT_GT(FileMgr::GetGold(), 10.0f * static_cast<float>(fights_) - 1);
    EXPECT_LE(g.BackpackData->equips.size(), 16u);
    EXPECT_LE(g.BackpackData->cards.size(), 12u);
    EXPECT_LE(FileMgr::GetTili(), FileMgr::GetMaxTili());
    EXPECT_EQ(*g.AchieveData->achieve.Get("l_3"), 1);

    FileMgr::AddGameRound();
    EXPECT_EQ(g.PlayerData->difficulty, 1);
    EXPECT_EQ(g.PlayerData->GameRoundNum, 1);
    EXPECT_EQ(*g.PlayerData->Heroes.Get(hero), 1);
}

}  // namespace
