// Start-up through GameMgr with saves in the data folder, broken ones included.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/state/FileMgr.h"
#include "core/startup/GameMgr.h"
#include "core/config/JsonDataMgr.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "StartUpFixture.h"

namespace fs = std::filesystem;

namespace {

// Puts save files into the data folder and then runs the real start-up over them.
class StartUpSaves : public StartUpFixture {
protected:
    // Start-up reads the folder during this call, so files have to be put there beforehand.
    void Start() { MakeCamera(); }
    void Put(const std::string& name, const std::string& text) {
        // Binary mode writes the bytes unchanged. The temporary stream closes at the end of the
        // statement, so the file is complete before Start runs.
        std::ofstream(root / "data" / name, std::ios::binary) << text;
    }
    std::vector<std::string> Broken() {
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(root / "data")) {
            // Just the direct parent folder is tested, so a file deeper inside a "broken-" folder
            // would not be listed.
            if (e.is_regular_file() && e.path().parent_path().filename().string().rfind("broken-", 0) == 0)
                out.push_back(e.path().filename().string());
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(StartUpSaves, LoadsTheProfileTheHallOfFameAndTheChallenges) {
    Put("version.txt", "81");
    Put("level.txt", R"({"Level":6,"difficulty":2,"difficultyLock":4})");
    // The id has 21 digits, too many for a 64-bit integer, and is given as text.
    Put("battles.json", "[\n  {\"UUid\": \"638000000000000000001\", \"name\": \"h_1\", \"level\": 9}\n]");
    Put("fighter.json", R"([{"UUid":"638000000000000000001","fight":0,"win":1,"lose":0}])");
    Start();
    EXPECT_FALSE(GameMgr::StartupFailed());
    ASSERT_TRUE(FileMgr::GameData);
    EXPECT_EQ(FileMgr::GameData->PlayerData->Level, 6);
    ASSERT_EQ(FileMgr::Battles.size(), 1u);
    EXPECT_EQ(FileMgr::Battles[0].level, 9);
    ASSERT_EQ(FileMgr::Fighters.size(), 1u);
    EXPECT_EQ(FileMgr::Fighters[0].win, 1);
}

TEST_F(StartUpSaves, BrokenFilesDoNotStopStartUp) {
    Put("version.txt", "81");
    // Cut off after the colon, so it isn't valid JSON.
    Put("heroes.txt", R"({"GameRoundNum":)");
    Put("level.txt", R"({"Level":6,"difficulty":2,"difficultyLock":4})");
    // The length of 7 is needed: without it the string would end at the zero byte, after two
    // characters. The byte 0xff never occurs in UTF-8, which gives the reason expected in the log.
    Put("battles.json", std::string("\xff\xfe\x00junk", 7));
    // The brackets balance, so this is well-formed JSON, nested 1000 deep, that still has to be
    // refused.
    Put("fighter.json", std::string(1000, '[') + std::string(1000, ']'));
    // Must exist before Start to catch its messages.
    engine::LogCapture log;
    Start();
    EXPECT_FALSE(GameMgr::StartupFailed());
    ASSERT_TRUE(FileMgr::GameData);
    // The level still loads although heroes.txt is broken, so one bad file doesn't discard the
    // others.
    EXPECT_EQ(FileMgr::GameData->PlayerData->Level, 6);
    EXPECT_TRUE(FileMgr::Battles.empty());
    EXPECT_TRUE(FileMgr::Fighters.empty());
    // The good files version.txt and level.txt must not be among those moved away.
    EXPECT_EQ(Broken(), (std::vector<std::string>{"battles.json", "fighter.json", "heroes.txt"}));
    EXPECT_TRUE(log.Contains("heroes.txt is unreadable"));
    EXPECT_TRUE(log.Contains("battles.json is unreadable (not UTF-8 text)"));
    EXPECT_TRUE(log.Contains("fighter.json is unreadable"));
}

}  // namespace
