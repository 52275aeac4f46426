/*
 * Drives App at three depths: ParseOptions alone on lists of words, Run with a whole argv, and
 * Start on a temporary data folder. Parsing fills the options that Start then acts on, so the
 * start tests always parse first. Log, Files and Resources keep their settings outside the App
 * object, which is why tests that touch them reset them before ending. The last test also forks a
 * process that holds the data folder while this one tries to start on it.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"

using namespace engine;

TEST(AppOptions, ParsesTheDriverOptionsAndRefusesBadOnes) {
    App app;
    std::string error;
    ASSERT_TRUE(app.ParseOptions({"--data-dir", "/tmp/d", "--seed", "42", "--width", "1280", "--height", "800",
                                  "--script", "s.script", "--open", "start scene", "--screenshot-size", "640x400"},
                                 error))
        << error;
    const AppOptions& o = app.options();
    EXPECT_TRUE(o.headless);  // a script runs headless
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 800);
    EXPECT_EQ(o.open, "start scene");
    EXPECT_EQ(o.screenshotWidth, 640);
    EXPECT_EQ(o.screenshotHeight, 400);
    // Each list is wrong in its own way: a negative and a non-numeric seed, a zero width, an
    // option with its value missing, a size without its second number, an unknown option and a
    // fractional frame count. Only the return value is checked, so one App can take them all.
    const std::vector<std::string> bad[] = {
        {"--seed", "-1"},        {"--seed", "x"},        {"--width", "0"},     {"--height"},
        {"--screenshot-size", "640"}, {"--frobnicate"}, {"--frames", "1.5"},
    };
    for (const auto& args : bad) EXPECT_FALSE(app.ParseOptions(args, error)) << args[0];
}

TEST(AppOptions, ModesTakeTheirWordsAndTheOtherOptions) {
    int ran = 0;
    App::AddMode("--test-mode", "for the test", [&](App& a) {
        ++ran;
        return int(a.options().modeArgs.size());
    });
    App app;
    std::string error;
    // The mode's words end at the next option: "one" and "two" go to modeArgs, while "--assets" is
    // parsed as usual and takes "/tmp/a".
    ASSERT_TRUE(app.ParseOptions({"--test-mode", "one", "two", "--assets", "/tmp/a"}, error)) << error;
    EXPECT_EQ(app.options().mode, "--test-mode");
    EXPECT_EQ(app.options().modeArgs, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(app.options().assetsDir, "/tmp/a");
}

// Slips on the command line: an option where a value belongs is a missing
// value (no folder named "--headless"), and a mode's option before the mode
// says where it goes.
TEST(AppOptions, SlipsAreNamed) {
    // The mode has to be registered first, because the third case expects the longer message that
    // an unknown option gets when a mode follows it.
    App::AddMode("--slip-mode", "for the test", [](App&) { return 0; });
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--data-dir", "--headless"}, "--data-dir needs a value"},
        {{"--assets", "--seed", "3"}, "--assets needs a value"},
        {{"--hero", "X", "--slip-mode", "1"}, "unknown option --hero (options of a mode come after the mode"},
        {{"--frobnicate"}, "unknown option --frobnicate\n"},
    };
    for (const auto& c : cases) {
        App app;
        std::string error;
        EXPECT_FALSE(app.ParseOptions(c.args, error)) << c.args[0];
        // rfind with position 0 gives 0 only when the error begins with the expected text, so
        // whatever follows is free. The newline ending the last case's text shows that no hint
        // about modes is added there.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(AppRun, AModeOnAMissingAssetsFolderIsOneLine) {
    int ran = 0;
    // Had the mode run, ran would be 1 and the exit code 0; the checks below want 0 and 1, so the
    // folder must be refused before the mode is called.
    App::AddMode("--assets-mode", "for the test", [&](App&) { return ++ran, 0; });
    App app;
    testing::internal::CaptureStdout();
    std::string arg0 = "quorbant";
    std::vector<std::string> words = {arg0, "--assets-mode", "--assets", "/nonexistent-quorbant-assets"};
    std::vector<char*> argv;
    // argv points into the strings of words, so words must not change or go away before Run
    // returns.
    for (auto& w : words) argv.push_back(w.data());
    const int rc = app.Run(static_cast<int>(argv.size()), argv.data());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_NE(out.find("/nonexistent-quorbant-assets"), std::string::npos) << out;
    Files::SetAssetsDir("");
}

TEST(AppStart, BareSceneAndOpenedTemplate) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folders.
    auto dir = std::filesystem::temp_directory_path() / ("quorbant-app-" + std::to_string(::getpid()));
    App app;
    std::string error;
    ASSERT_TRUE(app.ParseOptions({"--headless", "--data-dir", dir.string(), "--resources",
                                  std::string(QUORBANT_TEST_DIR) + "/e2e/Resources", "--open", "e2e button"},
                                 error));
    ASSERT_TRUE(app.Start(error)) << error;
    EXPECT_NE(GameObject::Find("Main Camera")->GetComponent<Camera>(), nullptr);
    GameObject* screen = GameObject::Find("Canvas/e2e button");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->rectTransform()->sizeDelta, Vector2(0, 0));
    EXPECT_TRUE(app.Frame());
    EXPECT_EQ(Time::frameCount(), 1);
    // The step is expected to be exactly a sixtieth of a second, however long the frame really
    // took.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
    EXPECT_TRUE(std::filesystem::exists(dir / "log.txt"));
    // The log file lies inside dir, so the log is pointed elsewhere before the folder is removed.
    Log::OpenFile("");
    Files::SetDataDir("");
    Resources::ClearSearchDirs();
    std::filesystem::remove_all(dir);
}

TEST(AppStart, OpeningAMissingTemplateFails) {
    auto dir = std::filesystem::temp_directory_path() / ("quorbant-app2-" + std::to_string(::getpid()));
    App app;
    std::string error;
    ASSERT_TRUE(app.ParseOptions({"--headless", "--data-dir", dir.string(), "--open", "no such screen"}, error));
    LogCapture log;
    EXPECT_FALSE(app.Start(error));
    EXPECT_NE(error.find("no such screen"), std::string::npos);
    Log::OpenFile("");
    Files::SetDataDir("");
    std::filesystem::remove_all(dir);
}

namespace {

// Every entry of a folder with its size and change time, to tell that
// nothing in it was touched.
std::string FolderState(const std::filesystem::path& dir) {
    std::string s;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        // lstat describes a link itself, not its target. Nanoseconds show a rewrite within the
        // same second, and the ctime also moves when only an entry's metadata changes.
        struct stat st {};
        ::lstat(e.path().c_str(), &st);
        s += e.path().string() + " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
             std::to_string(st.st_mtim.tv_nsec) + " " + std::to_string(st.st_ctim.tv_nsec) + "\n";
    }
    return s;
}

}  // namespace

TEST(AppStart, SecondGameOnADataFolderInUseStopsWithoutTouchingIt) {
    auto dir = std::filesystem::temp_directory_path() / ("quorbant-app3-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "version.txt") << "81";
    std::ofstream(dir / "round.txt.tmp") << "{}";  // what a second copy's start-up would have removed
    // Another process holds the folder, as a running game does.
    int ready[2], release[2];
    // The child reports on ready and then waits on release. Nothing is ever written to release,
    // and the child keeps its own copy of the write end, so its read blocks until it is killed.
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        Files::SetDataDir(dir.string());
        std::string error;
        const char ok = Files::LockDataDir(error) ? 'y' : 'n';
        (void)!::write(ready[1], &ok, 1);
        char c;
        (void)!::read(release[0], &c, 1);
        ::_exit(0);
    }
    char ok = 0;
    // This read waits until the child has tried the lock, so no sleep is needed; 'y' means the
    // folder is really held.
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    // Taken after the child has its lock, so anything locking did to the folder is already
    // counted.
    const std::string before = FolderState(dir);

    App app;
    std::string error;
    ASSERT_TRUE(app.ParseOptions({"--headless", "--data-dir", dir.string()}, error));
    EXPECT_FALSE(app.Start(error));
    EXPECT_EQ(error, "another Quorbant is using " + dir.string() + "; close it first");
    EXPECT_EQ(FolderState(dir), before);
    // The whole program says so and ends with 1.
    {
        const std::string d = dir.string();
        // The closing nullptr follows the argv convention and is not counted in the 4 passed to
        // Run.
        const char* argv[] = {"quorbant", "--headless", "--data-dir", d.c_str(), nullptr};
        App again;
        EXPECT_EQ(again.Run(4, const_cast<char**>(argv)), 1);
        EXPECT_EQ(FolderState(dir), before);
    }

    // The lock goes with its process, even a killed one: no stale lock.
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    // waitpid has returned by now, so the holder is gone before this start tries the same folder.
    App third;
    ASSERT_TRUE(third.ParseOptions({"--headless", "--data-dir", dir.string(), "--resources",
                                    std::string(QUORBANT_TEST_DIR) + "/e2e/Resources", "--open", "e2e button"},
                                   error));
    EXPECT_TRUE(third.Start(error)) << error;
    Log::OpenFile("");
    // This start succeeded inside the test process, which lives on, so the lock is given up by
    // hand before the folder is removed.
    Files::UnlockDataDir();
    Files::SetDataDir("");
    Resources::ClearSearchDirs();
    std::filesystem::remove_all(dir);
}
