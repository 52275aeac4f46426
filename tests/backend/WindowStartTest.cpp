#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/config/JsonDataMgr.h"
#include "core/startup/GameMgr.h"
#include "core/state/FileMgr.h"
#include "engine/App.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"

namespace fs = std::filesystem;

namespace {

// What a start left: its log without the window's own lines, whether it
// stopped, and what the later steps made.
struct Outcome {
    std::string log;
    bool failed = false;
    bool heroFound = false;
    bool profileMade = false;
};

Outcome StartOnce(const fs::path& assets, const fs::path& data, bool windowed) {
    engine::App::SetSceneBuilder([](engine::App&) {
        engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->AddComponent<engine::Camera>();
        cam->AddComponent<GameMgr>();
    });
    Outcome out;
    {
        engine::LogCapture log;
        engine::App app;
        std::vector<std::string> args = {"--data-dir", data.string(), "--assets", assets.string(), "--resources",
                                         std::string(QUORBANT_TEST_DIR) + "/e2e/Resources"};
        if (!windowed) args.push_back("--headless");
        std::string error;
        EXPECT_TRUE(app.ParseOptions(args, error)) << error;
        EXPECT_TRUE(app.Start(error)) << error;
        for (size_t at = 0; at < log.Text().size();) {
            size_t end = log.Text().find('\n', at);
            if (end == std::string::npos) end = log.Text().size();
            const std::string line = log.Text().substr(at, end - at);
            // Only a window writes these: its size and renderer, and the sound library it loads.
            if (line.find("window ") == std::string::npos && line.find("library ") == std::string::npos &&
                line.find("sound") == std::string::npos)
                out.log += line + "\n";
            at = end + 1;
        }
        out.failed = GameMgr::StartupFailed();
        out.heroFound = JsonDataMgr::GetRoleDataByName("h_1") != nullptr;
        out.profileMade = FileMgr::GameData.has_value();
    }
    engine::App::SetSceneBuilder(nullptr);
    JsonDataMgr::Clear();
    FileMgr::GameData.reset();
    FileMgr::Battles.clear();
    FileMgr::Fighters.clear();
    engine::Application::ResetQuit();
    return out;
}

}  // namespace

// A window's start reads the tables on a thread of its own while the window
// opens.  The creation takes what that read gave, and the start goes on or
// stops exactly as a headless start, which reads them in place.
TEST(WindowStart, TheTablesReadBesideTheWindowStartOrStopTheGameAsReadInPlace) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    struct Case {
        const char* name;
        const char* file;  // the table spoilt; nullptr: none
        const char* text;  // its text; nullptr: the file is removed
        const char* line;  // the line the start stops with; nullptr: it goes on
    } cases[] = {
        {"good tables", nullptr, nullptr, nullptr},
        {"a broken table", "scene_config/shop_config.json", "{\"shop_config\": [}",
         "start-up stopped: cannot load table scene_config/shop_config.json: line 1, column 18: unexpected '}'"},
        {"a missing table", "role_config/hero_config.json", nullptr,
         "start-up stopped: cannot load table role_config/hero_config.json: cannot read the file"},
    };
    const fs::path root = fs::temp_directory_path() / ("quorbant_window_start_" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        fs::create_directories(root / "assets");
        fs::copy(std::string(QUORBANT_TEST_DIR) + "/core/fixtures/tables", root / "assets/StreamingAssets",
                 fs::copy_options::recursive);
        if (c.file && c.text) std::ofstream(root / "assets/StreamingAssets" / c.file) << c.text;
        if (c.file && !c.text) fs::remove(root / "assets/StreamingAssets" / c.file);
        const Outcome inPlace = StartOnce(root / "assets", root / "headless", false);
        const Outcome beside = StartOnce(root / "assets", root / "window", true);
        EXPECT_EQ(beside.log, inPlace.log);
        EXPECT_EQ(beside.failed, c.line != nullptr);
        EXPECT_EQ(inPlace.failed, c.line != nullptr);
        if (c.line) {
            EXPECT_NE(beside.log.find(c.line), std::string::npos) << beside.log;
        }
        // The tables read before a broken one stay; later steps run only after good tables.
        EXPECT_EQ(beside.heroFound, inPlace.heroFound);
        EXPECT_EQ(beside.heroFound, c.file == nullptr || std::string(c.file) != "role_config/hero_config.json");
        EXPECT_EQ(beside.profileMade, c.line == nullptr);
        EXPECT_EQ(inPlace.profileMade, c.line == nullptr);
    }
    fs::remove_all(root);
}
