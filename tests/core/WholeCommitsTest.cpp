#include <gtest/gtest.h>

#include "core/state/SaveFolder.h"
#include "engine/Log.h"
#include "tests/core/MidRunProfile.h"
#include "tests/core/SaveFixture.h"

namespace {

class WholeCommits : public SaveFixture {};

constexpr size_t kBattlesIndex = kSaveFiles.size();
constexpr size_t kFightersIndex = kSaveFiles.size() + 1;

// The run end books its hero and ends the run in one commit (the hero file
// and the hall of fame change): stopped before any of its renames, a new
// start finds the run going and no hero booked, or the run ended and the
// hero booked once; ending it again books it once.
TEST_F(WholeCommits, RunEndStoppedAnywhereBooksTheHeroOnce) {
    const std::vector<size_t> commitRenames = {IndexOf("role.txt"), kBattlesIndex};
    for (size_t stopAt = 0; stopAt <= commitRenames.size(); ++stopAt) {
        SCOPED_TRACE("stopping before rename " + std::to_string(stopAt));
        ResetState();
        FileMgr::NewGameData();
        FillMidRun(*FileMgr::GameData);
        ASSERT_TRUE(FileMgr::SaveGame());
        ASSERT_TRUE(FileMgr::SaveBattleData());

        FileMgr::Battles.push_back(FileMgr::CreateBattleRole());
        FileMgr::GameData->HeroData.reset();
        std::vector<size_t> renames;
        NewGameDataMgr::SetCommitHook([&](size_t i) {
            renames.push_back(i);
            return renames.size() != stopAt + 1;
        });
        EXPECT_EQ(FileMgr::SaveGameAndBattles(), stopAt == commitRenames.size());
        NewGameDataMgr::SetCommitHook(nullptr);
        if (stopAt == commitRenames.size()) {
            EXPECT_EQ(renames, commitRenames);
        }

        ResetState();
        FileMgr::LoadGame();
        FileMgr::LoadBattleData();
        ASSERT_TRUE(FileMgr::GameData);
        EXPECT_EQ(FileMgr::Battles.size(), 1u);
        EXPECT_FALSE(FileMgr::GameData->HeroData);
        EXPECT_FALSE(Exists(NewGameDataMgr::kCommitMarker));
    }
}

TEST_F(WholeCommits, RunEndStoppedBeforeItsMarkerLeavesTheRunGoing) {
    FileMgr::NewGameData();
    FillMidRun(*FileMgr::GameData);
    ASSERT_TRUE(FileMgr::SaveGame());
    FileMgr::Battles.push_back(FileMgr::CreateBattleRole());
    FileMgr::GameData->HeroData.reset();
    engine::Files::SetWriteHook([](const std::string& path) { return path.find("save.commit") == std::string::npos; });
    EXPECT_FALSE(FileMgr::SaveGameAndBattles());
    engine::Files::SetWriteHook(nullptr);
    ResetState();
    FileMgr::LoadGame();
    FileMgr::LoadBattleData();
    EXPECT_TRUE(FileMgr::GameData->HeroData);
    EXPECT_TRUE(FileMgr::Battles.empty());
}

// A challenge's tally (battles.json) and record (fighter.json) land together.
TEST_F(WholeCommits, ChallengeStoppedBetweenItsFilesCountsOnce) {
    for (size_t stopAt : {kBattlesIndex, kFightersIndex}) {
        SCOPED_TRACE("stopping before rename " + std::to_string(stopAt));
        ResetState();
        FileMgr::NewGameData();
        Battle own;
        own.UUid = "1";
        FileMgr::Battles = {own};
        ASSERT_TRUE(FileMgr::SaveChallenge());

        FileMgr::Battles[0].win += 1;
        FileMgr::Battles[0].all += 1;
        Fighter f;
        f.UUid = "638000000000000000123";
        f.win = 1;
        FileMgr::Fighters.push_back(f);
        NewGameDataMgr::SetCommitHook([&](size_t i) { return i != stopAt; });
        EXPECT_FALSE(FileMgr::SaveChallenge());
        NewGameDataMgr::SetCommitHook(nullptr);

        ResetState();
        FileMgr::LoadGame();
        FileMgr::LoadBattleData();
        FileMgr::LoadBattleRole();
        ASSERT_EQ(FileMgr::Battles.size(), 1u);
        ASSERT_EQ(FileMgr::Fighters.size(), 1u);
        EXPECT_EQ(FileMgr::Battles[0].win, 1);
        EXPECT_EQ(FileMgr::Fighters[0].UUid, "638000000000000000123");
    }
}

// A run in progress whose files are not whole is dropped, its files kept
// aside, and the title told; the account stays.
TEST_F(WholeCommits, RunWithABrokenOrMissingFileIsNotContinued) {
    const struct {
        const char* file;
        const char* text;  // nullptr: removed
    } cases[] = {
        {"scene.txt", "garbage"}, {"round.txt", nullptr}, {"pack.txt", "{\"curEquips\":[null,"},
        {"scene.txt", "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + (c.text ? c.text : "removed"));
        ResetState();
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(dir_)) std::filesystem::remove_all(e.path(), ec);
        FileMgr::NewGameData();
        FillMidRun(*FileMgr::GameData);
        FileMgr::GameData->PlayerData->Level = 7;
        ASSERT_TRUE(FileMgr::SaveGame());
        if (c.text)
            Write(c.file, c.text);
        else
            std::filesystem::remove(Path(c.file));

        ResetState();
        engine::LogCapture log;
        FileMgr::LoadGame();
        ASSERT_TRUE(FileMgr::GameData);
        EXPECT_TRUE(FileMgr::RunBroken);
        EXPECT_FALSE(FileMgr::GameData->HeroData);
        EXPECT_FALSE(FileMgr::GameData->SceneData);
        EXPECT_EQ(FileMgr::GameData->PlayerData->Level, 7);
        EXPECT_TRUE(log.Contains("the run in progress cannot be continued"));
        for (const char* run : {"round.txt", "role.txt", "pack.txt", "scene.txt"}) EXPECT_FALSE(Exists(run)) << run;
        EXPECT_FALSE(BrokenFiles().empty());

        // The next start finds no run and nothing to tell.
        ASSERT_TRUE(FileMgr::SaveGame());
        ResetState();
        FileMgr::LoadGame();
        EXPECT_FALSE(FileMgr::RunBroken);
        EXPECT_FALSE(FileMgr::GameData->HeroData);
        EXPECT_EQ(FileMgr::GameData->PlayerData->Level, 7);
    }
}

// A broken hero file leaves no run to continue; the player is told once.
TEST_F(WholeCommits, BrokenHeroFileIsTold) {
    FileMgr::NewGameData();
    FillMidRun(*FileMgr::GameData);
    ASSERT_TRUE(FileMgr::SaveGame());
    Write("role.txt", "{\"name\":");
    ResetState();
    FileMgr::LoadGame();
    EXPECT_FALSE(FileMgr::GameData->HeroData);
    EXPECT_TRUE(FileMgr::RunBroken);
}

TEST_F(WholeCommits, WholeRunAndEndedRunAreNotTold) {
    FileMgr::NewGameData();
    FillMidRun(*FileMgr::GameData);
    ASSERT_TRUE(FileMgr::SaveGame());
    ResetState();
    FileMgr::LoadGame();
    EXPECT_FALSE(FileMgr::RunBroken);
    EXPECT_TRUE(FileMgr::GameData->HeroData);
    FileMgr::GameData->HeroData.reset();  // the run ended
    ASSERT_TRUE(FileMgr::SaveGame());
    ResetState();
    FileMgr::LoadGame();
    EXPECT_FALSE(FileMgr::RunBroken);
}

}  // namespace
