// Older saves brought up to version 81: hand-made split files of versions 0,
// 1, 4, 5, 6 (and others), and the single-file Save.json.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "tests/core/SaveFixture.h"

namespace {

// Each test lays save files on disk, calls FileMgr::LoadGame and checks the profile it leaves in
// FileMgr::GameData. Most start from the same old profile and differ only in the version number,
// so a changed field can be traced to the upgrade step for that version. The steps are cumulative:
// an older save goes through its own step and then those of later versions.
class MigrationTest : public SaveFixture {
protected:
    // A profile as an older version wrote it: level 9, difficulty bound 0,
    // one grave in chapter 2 and none in effect, some achievement progress,
    // "c_183" locked.
    void WriteOldProfile(const std::string& version) {
        Write("version.txt", version);
        // GameRoundNum 5 is there to be lost: a reset profile reads 0.
        Write("heroes.txt", R"({"GameRoundNum":5,"secretHero":0,"hero5":1,"hero6":0,"hero7":0,"Heroes":{"h_1":3}})");
        Write("cards.txt", R"({"c_1":1,"c_183":0})");
        // Level 9 and bound 0 both differ from a new profile's 1 and 2, so a reset, a raised bound
        // and an untouched file give different results.
        Write("level.txt", R"({"Level":9,"difficulty":3,"difficultyLock":0})");
        // The grave sits under key 2 in DeadDatas only, so key 2 in DeadDatasCur after loading
        // means the copy step ran.
        Write("player.txt",
              R"({"AutoFight":false,"IsGuide":1,"IsLook":0,"Exp":12.5,"musicVolume":0.3,"audioVolume":0.7,)"
              R"("CanRound":0,"taked":0,"DeadDatas":{"2":{"equips":[],"skills":[]}},"DeadDatasCur":{}})");
        Write("round.txt", "null");
        Write("gift.txt", R"({"gifts":{"gift1":2},"cards":["z_1_1"],"nocardtype":[0]})");
        Write("role.txt", "null");
        Write("pack.txt", "null");
        Write("scene.txt", "null");
        // Only l_1 is present, with nonzero counts. A reset writes four zeroed keys, so kept and
        // reset progress cannot be confused.
        Write("achieve.txt", R"({"achieve":{"l_1":5},"tachieve":{"l_1":1}})");
    }
    // Dereferences GameData and its PlayerData unchecked, so it may be called only after LoadGame
    // has filled them.
    const PlayerData& Player() const { return *FileMgr::GameData->PlayerData; }
    const AchieveData& Achieve() const { return *FileMgr::GameData->AchieveData; }
    // Compares the whole JSON text, so the key order counts too. A reset means four keys at zero
    // in both maps, not empty maps.
    bool AchieveReset() const {
        return json::Write(Achieve()) ==
               R"({"achieve":{"l_1":0,"l_2":0,"h_1":0,"h_2":0},"tachieve":{"l_1":0,"l_2":0,"h_1":0,"h_2":0}})";
    }
};

// Version 0 is not upgraded step by step: nothing of the old profile is carried over, and the new
// one is written during the load itself, without a SaveGame call.
TEST_F(MigrationTest, Version0StartsAFreshProfileAndKeepsTheOldFilesAside) {
    WriteOldProfile("0");
    // The capture has to exist before LoadGame, or the reset message would not be in it.
    engine::LogCapture log;
    FileMgr::LoadGame();
    ASSERT_TRUE(FileMgr::GameData);
    EXPECT_EQ(FileMgr::GameData->version, 81);
    EXPECT_EQ(Player().Level, 1);
    EXPECT_EQ(Player().GameRoundNum, 0);
    EXPECT_EQ(Player().difficultyLock, 2);
    EXPECT_TRUE(Player().DeadDatas.empty());
    EXPECT_TRUE(Player().DeadDatasCur.empty());
    EXPECT_TRUE(AchieveReset());
    EXPECT_EQ(*Player().Cards.Get("c_183"), 1);
    // The fresh profile is on disk; the old files are kept, not destroyed.
    EXPECT_EQ(Read("version.txt"), "81");
    EXPECT_EQ(Read("level.txt"), R"({"Level":1,"difficulty":0,"difficultyLock":2})");
    // All eleven files move together, including version.txt, and are listed in alphabetical order.
    EXPECT_EQ(BrokenFiles("reset-"), (std::vector<std::string>{"achieve.txt", "cards.txt", "gift.txt", "heroes.txt",
                                                               "level.txt", "pack.txt", "player.txt", "role.txt",
                                                               "round.txt", "scene.txt", "version.txt"}));
    // The default listing must stay empty although reset copies exist: a reset is not counted as a
    // broken file.
    EXPECT_TRUE(BrokenFiles().empty());
    // One line says what happened and where the files went; intact files
    // are not called unreadable.
    EXPECT_TRUE(log.Contains("the profile was reset (save version 0); the earlier files are kept in " + dir_ + "/reset-"))
        << log.Text();
    EXPECT_FALSE(log.Contains("unreadable")) << log.Text();
}

// Bound 0 becomes 2, the graves are copied, the achievements are zeroed and c_183 is unlocked,
// while level 9 survives.
TEST_F(MigrationTest, Version1RaisesTheDifficultyBoundAndRunsTheWholeChain) {
    WriteOldProfile("1");
    FileMgr::LoadGame();
    EXPECT_EQ(FileMgr::GameData->version, 81);
    EXPECT_EQ(Player().Level, 9);
    EXPECT_EQ(Player().difficultyLock, 2);
    EXPECT_TRUE(Player().DeadDatas.contains(2));
    // Compares the full contents, since a matching key alone would not show that the grave itself
    // was copied.
    EXPECT_EQ(json::Write(Player().DeadDatasCur), json::Write(Player().DeadDatas));
    EXPECT_TRUE(AchieveReset());
    EXPECT_EQ(*Player().Cards.Get("c_183"), 1);
    EXPECT_FALSE(Player().AutoFight);
    // In memory only until the next save point.
    EXPECT_EQ(Read("version.txt"), "1");
    // Saving is what moves the disk from "1" to "81"; if it failed, the read below would prove
    // nothing.
    ASSERT_TRUE(FileMgr::SaveGame());
    EXPECT_EQ(Read("version.txt"), "81");
    EXPECT_TRUE(BrokenFiles().empty());
}

TEST_F(MigrationTest, Version4CopiesTheGravesAndResetsAchievements) {
    WriteOldProfile("4");
    FileMgr::LoadGame();
    EXPECT_EQ(FileMgr::GameData->version, 81);
    EXPECT_EQ(Player().difficultyLock, 0);  // only versions 0 and 1 set it
    EXPECT_TRUE(Player().DeadDatasCur.contains(2));
    EXPECT_TRUE(AchieveReset());
    EXPECT_EQ(*Player().Cards.Get("c_183"), 1);
}

// The grave copy stops at version 4. From version 5 on, an empty DeadDatasCur is taken as the
// player's real state and stays empty.
TEST_F(MigrationTest, Version5ResetsAchievementsButKeepsTheGravesInEffect) {
    WriteOldProfile("5");
    FileMgr::LoadGame();
    EXPECT_EQ(FileMgr::GameData->version, 81);
    EXPECT_TRUE(Player().DeadDatas.contains(2));
    EXPECT_TRUE(Player().DeadDatasCur.empty());
    EXPECT_TRUE(AchieveReset());
    EXPECT_EQ(*Player().Cards.Get("c_183"), 1);
}

// The achievement reset stops at version 5, so the counts 5 and 1 come through unchanged.
TEST_F(MigrationTest, Version6OnlyUnlocksTheGiftCard) {
    WriteOldProfile("6");
    FileMgr::LoadGame();
    EXPECT_EQ(FileMgr::GameData->version, 81);
    EXPECT_EQ(json::Write(Achieve()), R"({"achieve":{"l_1":5},"tachieve":{"l_1":1}})");
    EXPECT_EQ(*Player().Cards.Get("c_183"), 1);
    EXPECT_TRUE(Player().DeadDatasCur.empty());
}

// The card unlock stops at version 6, so c_183 stays 0 here. Version 90 shows that a number above
// the current one is also set to 81.
TEST_F(MigrationTest, LaterVersionsOnlyTakeTheNewNumber) {
    for (const char* v : {"7", "80", "90"}) {
        SCOPED_TRACE(v);
        // Drops the profile loaded for the previous version; WriteOldProfile then rewrites all
        // eleven files.
        ResetState();
        WriteOldProfile(v);
        FileMgr::LoadGame();
        EXPECT_EQ(FileMgr::GameData->version, 81);
        EXPECT_EQ(*Player().Cards.Get("c_183"), 0);
        EXPECT_EQ(Player().difficultyLock, 0);
        EXPECT_EQ(json::Write(Achieve()), R"({"achieve":{"l_1":5},"tachieve":{"l_1":1}})");
    }
}

TEST_F(MigrationTest, Version3WithoutGravesGetsEmptyGraveMaps) {
    WriteOldProfile("3");
    // Replaces the player file with one that lacks both grave keys. They load as empty maps, and
    // the copy step then copies an empty map.
    Write("player.txt", R"({"AutoFight":true,"IsGuide":0,"IsLook":0,"Exp":0,"musicVolume":0.5,"audioVolume":0.8})");
    FileMgr::LoadGame();
    EXPECT_EQ(FileMgr::GameData->version, 81);
    EXPECT_TRUE(Player().DeadDatas.empty());
    EXPECT_TRUE(Player().DeadDatasCur.empty());
    EXPECT_TRUE(AchieveReset());
    ASSERT_TRUE(FileMgr::SaveGame());
    EXPECT_NE(Read("player.txt").find(R"("DeadDatas":{},"DeadDatasCur":{})"), std::string::npos);
}

TEST_F(MigrationTest, SaveJsonOfVersion5MigratesOnceAndStays) {
    // DeadDatas is null and DeadDatasCur is absent; both must load as empty maps. Bound 3 must
    // stay, because version 5 is past the step that sets it to 2.
    const std::string oldSave =
        R"({"version":5,"PlayerData":{"AutoFight":false,"Level":4,"difficultyLock":3,"GameRoundNum":2,)"
        R"("Heroes":{"h_1":2},"Cards":{"c_1":1,"c_183":0},"DeadDatas":null},)"
        R"("CurGameRoundData":null,"GameGiftData":{"gifts":{"gift1":1,"gift2":2},"cards":["z_1_1"],"nocardtype":[0]},)"
        R"("HeroData":null,"BackpackData":null,"SceneData":null,"AchieveData":{"achieve":{"l_1":3},"tachieve":{}}})";
    // No split files exist yet, which is what makes LoadGame turn to Save.json.
    Write("Save.json", oldSave);
    FileMgr::LoadGame();
    ASSERT_TRUE(FileMgr::GameData);
    EXPECT_EQ(FileMgr::GameData->version, 81);
    EXPECT_EQ(Player().Level, 4);
    EXPECT_EQ(Player().GameRoundNum, 2);
    EXPECT_FALSE(Player().AutoFight);
    EXPECT_EQ(Player().difficultyLock, 3);
    EXPECT_TRUE(Player().DeadDatas.empty());
    EXPECT_TRUE(Player().DeadDatasCur.empty());
    EXPECT_TRUE(AchieveReset());
    EXPECT_EQ(*Player().Cards.Get("c_183"), 1);
    // All eleven files written; Save.json untouched.
    for (const SaveFile& file : kSaveFiles) EXPECT_TRUE(Exists(file.name)) << file.name;
    // Unlike split files of an old version, which stay as they are until the next save, a
    // Save.json import reaches the disk during the load.
    EXPECT_EQ(Read("version.txt"), "81");
    EXPECT_EQ(Read("Save.json"), oldSave);
    // From now on the split files are read and Save.json is ignored.
    Write("Save.json", R"({"version":5,"PlayerData":{"Level":30}})");
    // Clears the profile in memory but not the files. Level 4 afterwards can only come from the
    // split files, as Save.json now says 30.
    ResetState();
    FileMgr::LoadGame();
    EXPECT_EQ(Player().Level, 4);
}

// A missing version ends as version 0 does: level 30 and bound 5 are dropped for the new profile's
// 1 and 2.
TEST_F(MigrationTest, SaveJsonWithoutVersionGivesAFreshProfile) {
    Write("Save.json", R"({"PlayerData":{"Level":30,"difficultyLock":5}})");
    FileMgr::LoadGame();
    EXPECT_EQ(FileMgr::GameData->version, 81);
    EXPECT_EQ(Player().Level, 1);
    EXPECT_EQ(Player().difficultyLock, 2);
    EXPECT_EQ(Read("version.txt"), "81");
}

TEST_F(MigrationTest, UnreadableSaveJsonGivesANewProfileAndStaysInPlace) {
    // The text "four" stands where a number is needed, so the file is valid JSON but cannot be
    // read as a save.
    Write("Save.json", R"({"version":5,"PlayerData":{"Level":"four"}})");
    engine::LogCapture log;
    FileMgr::LoadGame();
    ASSERT_TRUE(FileMgr::GameData);
    EXPECT_EQ(FileMgr::GameData->version, 81);
    EXPECT_EQ(Player().Level, 1);
    EXPECT_TRUE(log.Contains("Save.json"));
    // The file keeps its name and place, unlike version 0 split files, which are set aside.
    EXPECT_TRUE(Exists("Save.json"));
    EXPECT_EQ(Read("version.txt"), "81");
}

}  // namespace
