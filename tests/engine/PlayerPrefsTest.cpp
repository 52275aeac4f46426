/*
 * Checks that preferences last on disk: values are set through PlayerPrefs, dropped from memory
 * with Reload and read back, or the file is written by hand before a Reload. The fixture points
 * the data directory at a temporary folder, and hooks in Files make chosen file steps fail. The
 * directory, the hooks and the loaded values are process-wide, so TearDown has to put them back
 * for the tests that follow.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <vector>
#include <fstream>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

using namespace engine;

namespace {
class Prefs : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("quorbant-prefs-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        Files::SetDataDir(dir.string());
        // Comes after the directory is switched, so that values read from the former one are not
        // answered.
        PlayerPrefs::Reload();
    }
    void TearDown() override {
        Files::SetWriteHook(nullptr);
        Files::SetFaultHook(nullptr);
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
    // A whole number may be read as a float, but a string does not answer as an int, nor an int as
    // a string.
    EXPECT_EQ(PlayerPrefs::GetFloat("count"), 7.0f);
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
    PlayerPrefs::DeleteKey("count");
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("count"));
    EXPECT_FALSE(std::filesystem::exists(Files::TempPathFor(PlayerPrefs::Path())));
}

TEST_F(Prefs, AFailedWriteKeepsTheOldFileAndABrokenFileReadsEmpty) {
    PlayerPrefs::SetInt("a", 1);
    Files::SetWriteHook([](const std::string&) { return false; });
    {
        LogCapture log;
        PlayerPrefs::SetInt("a", 2);
        EXPECT_TRUE(log.Contains("preferences not saved"));
    }
    Files::SetWriteHook(nullptr);
    // Drops whatever the failed save left in memory, so the 1 below has to come from the file.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);

    std::ofstream(PlayerPrefs::Path()) << "{not json";
    PlayerPrefs::Reload();
    // The capture starts after Reload and still catches the message, so the file is read at the
    // first question and not in Reload.
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("a", 5), 5);
    EXPECT_TRUE(log.Contains("preferences file prefs.json is unreadable"));
}

namespace {
std::string FileText(const std::filesystem::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

TEST_F(Prefs, ABrokenFileIsKeptAsideAndNeverWrittenOver) {
    const std::string broken = R"({"timeServers":["https://a.example"],"musicVolume":0.3)";  // cut off
    // Nothing has been saved yet in this test, and an ofstream does not create the folder it
    // writes to.
    std::filesystem::create_directories(dir);
    std::ofstream(PlayerPrefs::Path()) << broken;
    PlayerPrefs::Reload();
    {
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::HasKey("musicVolume"));
        EXPECT_TRUE(log.Contains("kept aside as " + dir.string() + "/broken-"));
    }
    PlayerPrefs::SetInt("a", 1);
    std::vector<std::filesystem::path> kept;
    // The new prefs.json written by SetInt lies directly in dir; the check on the parent folder's
    // name leaves it out, so just the copy moved aside is counted.
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.path().filename() == "prefs.json" && e.path().parent_path().filename().string().rfind("broken-", 0) == 0)
            kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(FileText(kept[0]), broken);

    // When it cannot even be moved aside, the file stays as it is.
    std::ofstream(PlayerPrefs::Path()) << broken;
    // The hook answers an errno for the step that is to fail and 0 for the others; here the folder
    // for the broken file cannot be made.
    Files::SetFaultHook([](Files::Step step, const std::string&) { return step == Files::Step::MakeFolder ? EROFS : 0; });
    PlayerPrefs::Reload();
    {
        LogCapture log;
        PlayerPrefs::SetInt("a", 2);
        EXPECT_TRUE(log.Contains("it is not written over"));
        EXPECT_TRUE(log.Contains("preferences not saved"));
    }
    Files::SetFaultHook(nullptr);
    EXPECT_EQ(FileText(PlayerPrefs::Path()), broken);
}

// A file written by hand or by an older build may hold values of other kinds:
// they answer the default, and a change to another key writes them back as
// they were, in the file's order.
TEST_F(Prefs, ValuesOfOtherKindsAreKeptAsTheyWere) {
    std::filesystem::create_directories(dir);
    std::ofstream(PlayerPrefs::Path()) << R"J({"flag":true,"list":[1,"two"],"count":3,"whole":2.0})J";
    PlayerPrefs::Reload();
    EXPECT_TRUE(PlayerPrefs::HasKey("flag"));
    EXPECT_EQ(PlayerPrefs::GetInt("flag", -1), -1);
    // 2.0 is kept as a floating number, so it does not answer as an int although it is whole.
    EXPECT_EQ(PlayerPrefs::GetInt("whole", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 2.0f);
    PlayerPrefs::SetInt("count", 4);
    EXPECT_EQ(*Files::ReadText(PlayerPrefs::Path()), R"J({"flag":true,"list":[1,"two"],"count":4,"whole":2.0})J");
}
