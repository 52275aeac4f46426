/*
 * Exercises a process-wide log through real files in a scratch directory: rotation at a size cap,
 * which lines reach the file, and whether the log's answer about a wanted level agrees with what
 * gets written. Log settings are static, so they outlive a test; the fixture silences the log
 * before each test and puts debug, quiet and the file back afterwards. The tests let go of the log
 * file before they read it back or build a new one in its place.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"

using namespace engine;

namespace {

class LogFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir = std::filesystem::temp_directory_path() / ("quorbant-log-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        Log::SetQuiet(true);
    }
    void TearDown() override {
        // The log lets go of its file before the directory holding it is removed.
        Log::OpenFile("");
        Log::SetDebug(false);
        Log::SetQuiet(false);
        std::filesystem::remove_all(dir);
    }
    std::string Path(const char* name) const { return (dir / name).string(); }
    std::uintmax_t Size(const char* name) const {
        // With an error code the size query does not throw, so an absent file counts as 0 bytes.
        std::error_code ec;
        const auto n = std::filesystem::file_size(dir / name, ec);
        return ec ? 0 : n;
    }
    size_t Files() const {
        // The empty braces become a default-constructed directory iterator, which is the end of
        // the range.
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
    }
    std::filesystem::path dir;
};

TEST_F(LogFile, RotatesAtItsCapAndKeepsOneOldFile) {
    EXPECT_EQ(Log::RotatedPath("/d/log.txt"), "/d/log.1.txt");
    // The dot in the directory name is not taken for an extension, so the number goes at the end.
    EXPECT_EQ(Log::RotatedPath("/d.x/log"), "/d.x/log.1");
    Log::OpenFile(Path("log.txt"));
    const std::string line(1000, 'x');
    // The division drops less than 1000 bytes, so ten extra lines are sure to pass the cap while
    // leaving little in the new file.
    const long lines = Log::kMaxFileBytes / 1000 + 10;
    for (long i = 0; i < lines; ++i) Log::Info(line);
    EXPECT_GE(Size("log.1.txt"), static_cast<std::uintmax_t>(Log::kMaxFileBytes));
    EXPECT_LT(Size("log.txt"), 50'000u);
    // A second round replaces the old file: never more than two.
    for (long i = 0; i < lines; ++i) Log::Info("second " + line);
    EXPECT_EQ(Files(), 2u);
    EXPECT_LE(Size("log.txt") + Size("log.1.txt"), static_cast<std::uintmax_t>(2 * Log::kMaxFileBytes + 50'000));
    Log::OpenFile("");
    // A game started on a full file moves it aside first.
    {
        std::ofstream full(Path("log.txt"), std::ios::binary | std::ios::trunc);
        // Exactly the cap, not a byte more: a file of this size already counts as full when
        // opened.
        full << std::string(Log::kMaxFileBytes, 'y');
    }
    Log::OpenFile(Path("log.txt"));
    Log::Info("fresh");
    EXPECT_EQ(Size("log.txt"), std::string("[info] fresh\n").size());
    EXPECT_EQ(Size("log.1.txt"), static_cast<std::uintmax_t>(Log::kMaxFileBytes));
}

TEST_F(LogFile, DebugLinesReachTheFileOnlyWhenAskedFor) {
    Log::OpenFile(Path("log.txt"));
    // The capture receives the debug line even while debug is off; the file does not.
    LogCapture capture;
    Log::Debug("per-frame line");
    Log::Info("info line");
    Log::SetDebug(true);
    Log::Debug("asked-for line");
    Log::OpenFile("");
    const std::string text = Files::ReadText(Path("log.txt")).value_or("");
    EXPECT_EQ(text, "[info] info line\n[debug] asked-for line\n");
    // Tests still see every line.
    EXPECT_TRUE(capture.Contains("per-frame line"));
}

TEST_F(LogFile, ALineIsWantedWheneverSomethingTakesIt) {
    // Callers skip building unwanted lines, so a line that a sink would take
    // must never be called unwanted, and with no sink neither kind is wanted.
    struct Case {
        const char* what;
        bool debug, quiet, file, hook;
        bool debugWanted, infoWanted;  // what must be wanted at least
    };
    const std::vector<Case> cases = {
        {"nothing listens", false, true, false, false, false, false},
        {"stderr takes information", false, false, false, false, false, true},
        {"the file takes information", false, true, true, false, false, true},
        {"the file and debug lines", true, true, true, false, true, true},
        {"a capture hook takes all", false, true, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::SetDebug(c.debug);
        Log::SetQuiet(c.quiet);
        Log::OpenFile(c.file ? Path("log.txt") : "");
        // Held in an optional so that the hook exists only in the cases that ask for it and can be
        // dropped before the file is read.
        std::optional<LogCapture> capture;
        if (c.hook) capture.emplace();
        EXPECT_EQ(Log::Wanted(LogLevel::Debug), c.debugWanted);
        EXPECT_EQ(Log::Wanted(LogLevel::Info), c.infoWanted);
        EXPECT_TRUE(Log::Wanted(LogLevel::Error));
        Log::Debug("d-line");
        Log::Info("i-line");
        capture.reset();
        Log::OpenFile("");
        const std::string text = Files::ReadText(Path("log.txt")).value_or("");
        // Checked one way only: a line found in the file must have been called wanted. A wanted
        // line may be missing here, as when only the hook takes it.
        if (text.find("d-line") != std::string::npos) {
            EXPECT_TRUE(c.debugWanted);
        }
        if (text.find("i-line") != std::string::npos) {
            EXPECT_TRUE(c.infoWanted);
        }
        // Otherwise a line left by one case could be read as the next one's output. Removing an
        // absent file is no error.
        std::filesystem::remove(Path("log.txt"));
    }
    // Dropping the hook and the file leaves nothing wanted again.
    Log::SetDebug(false);
    Log::SetQuiet(true);
    EXPECT_FALSE(Log::Wanted(LogLevel::Debug));
    EXPECT_FALSE(Log::Wanted(LogLevel::Info));
}

}  // namespace
