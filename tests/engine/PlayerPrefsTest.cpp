/*
 * Checks that preferences reach the disk, come back with their kinds intact, and survive failed
 * writes and damaged files. Each test works in a fresh directory; Reload drops the values held in
 * memory, so a read after it shows what the file really contains.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

using namespace engine;

namespace {
class Prefs : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir = std::filesystem::temp_directory_path() / ("quorbant-prefs-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        // The directory must be set before Reload, or values from the previous location could be
        // read.
        Files::SetDataDir(dir.string());
        PlayerPrefs::Reload();
    }
    void TearDown() override {
        // The hook is static; left in place, it would make writes fail in later tests.
        Files::SetWriteHook(nullptr);
        std::filesystem::remove_all(dir);
        Files::SetDataDir("");
        PlayerPrefs::Reload();
    }
    std::filesystem::path dir;
};
}  // namespace

TEST_F(Prefs, ValuesSurviveAReloadAndKindsDoNotMix) {
    PlayerPrefs::SetString("secretHero", "2026-12-27 13:00:00");
    PlayerPrefs::SetInt("count", 7);
    PlayerPrefs::SetFloat("volume", 0.35f);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString("secretHero"), "2026-12-27 13:00:00");
    EXPECT_EQ(PlayerPrefs::GetInt("count"), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.35f);
    EXPECT_EQ(PlayerPrefs::GetInt("secretHero", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("count", "none"), "none");
    // An integer may be read as a float, but not the reverse: GetInt on 2.0 answers the default.
    EXPECT_EQ(PlayerPrefs::GetFloat("count"), 7.0f);
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
    PlayerPrefs::DeleteKey("count");
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("count"));
    EXPECT_FALSE(std::filesystem::exists(Files::TempPathFor(PlayerPrefs::Path())));
}

TEST_F(Prefs, AFailedWriteKeepsTheOldFileAndABrokenFileReadsEmpty) {
    PlayerPrefs::SetInt("a", 1);
    // Returning false makes the write fail, so 2 never reaches the file and the reload brings back
    // 1.
    Files::SetWriteHook([](const std::string&) { return false; });
    {
        LogCapture log;
        PlayerPrefs::SetInt("a", 2);
        EXPECT_TRUE(log.Contains("preferences not saved"));
    }
    Files::SetWriteHook(nullptr);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);

    std::ofstream(PlayerPrefs::Path()) << "{not json";
    PlayerPrefs::Reload();
    // Capture starts after Reload and must still see the message, so the file is parsed at the
    // first read, not in Reload.
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("a", 5), 5);
    EXPECT_TRUE(log.Contains("preferences unreadable"));
}

// A file written by hand or by an older build may hold values of other kinds:
// they answer the default, and a change to another key writes them back as
// they were, in the file's order.
TEST_F(Prefs, ValuesOfOtherKindsAreKeptAsTheyWere) {
    // SetUp only removes the directory, and an ofstream does not create one.
    std::filesystem::create_directories(dir);
    std::ofstream(PlayerPrefs::Path()) << R"J({"flag":true,"list":[1,"two"],"count":3,"whole":2.0})J";
    PlayerPrefs::Reload();
    EXPECT_TRUE(PlayerPrefs::HasKey("flag"));
    EXPECT_EQ(PlayerPrefs::GetInt("flag", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("whole", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 2.0f);
    PlayerPrefs::SetInt("count", 4);
    EXPECT_EQ(*Files::ReadText(PlayerPrefs::Path()), R"J({"flag":true,"list":[1,"two"],"count":4,"whole":2.0})J");
}
