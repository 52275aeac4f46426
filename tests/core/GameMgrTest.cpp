#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/FileMgr.h"
#include "core/GameMgr.h"
#include "core/JsonDataMgr.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"

namespace fs = std::filesystem;

namespace {

// A scene with the fixture tables as the shipped content and an empty data folder.
class StartUp : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("quorbant_startup_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "assets");
        fs::copy(std::string(QUORBANT_TEST_DIR) + "/core/fixtures/tables", root / "assets/StreamingAssets",
                 fs::copy_options::recursive);
        engine::Files::SetAssetsDir((root / "assets").string());
        engine::Files::SetDataDir((root / "data").string());
        engine::Application::ResetQuit();
        FileMgr::GameData.reset();
        scene = std::make_unique<engine::Scene>();
        canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        scaler = canvas->AddComponent<engine::CanvasScaler>();
    }
    void TearDown() override {
        scene.reset();
        JsonDataMgr::Clear();
        FileMgr::GameData.reset();
        FileMgr::Battles.clear();
        FileMgr::Fighters.clear();
        engine::Files::SetAssetsDir("");
        engine::Files::SetDataDir("");
        fs::remove_all(root);
    }
    GameMgr* MakeCamera() {
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        camera = cam->AddComponent<engine::Camera>();
        return cam->AddComponent<GameMgr>();
    }
    fs::path root;
    std::unique_ptr<engine::Scene> scene;
    engine::GameObject* canvas = nullptr;
    engine::CanvasScaler* scaler = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(StartUp, CreationRunsEveryStep) {
    GameMgr* mgr = MakeCamera();
    EXPECT_EQ(GameMgr::GetMe(), mgr);
    EXPECT_FALSE(GameMgr::StartupFailed());
    EXPECT_FALSE(mgr->canEnter);
    ASSERT_NE(JsonDataMgr::GetMe(), nullptr);
    EXPECT_NE(JsonDataMgr::GetRoleDataByName("h_1"), nullptr);
    EXPECT_TRUE(FileMgr::GameData.has_value()) << "the profile is loaded or made";
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(StartUp, UnreadableTableStopsAtThatFile) {
    std::ofstream(root / "assets/StreamingAssets/scene_config/shop_config.json") << "{\"shop_config\": [}";
    engine::LogCapture log;
    MakeCamera();
    EXPECT_TRUE(GameMgr::StartupFailed());
    EXPECT_TRUE(log.Contains("scene_config/shop_config.json"));
    EXPECT_TRUE(log.Contains("parse error"));
    EXPECT_FALSE(FileMgr::GameData.has_value()) << "later steps do not run";
    EXPECT_TRUE(JsonDataMgr::SceneConfig.fish_roll.empty());
    EXPECT_TRUE(engine::Application::quitRequested());
    scene->Step(engine::Time::kHeadlessStep);  // the first frame opens nothing
}

TEST_F(StartUp, ShipeiFitsCameraAndCanvas) {
    GameMgr* mgr = MakeCamera();
    struct Case {
        int w, h;
        float size, match;
    } cases[] = {{1920, 1080, 6, 1}, {1280, 800, 7, 0}, {2340, 1080, 5, 1}, {2048, 1536, 8, 0}};
    for (const auto& c : cases) {
        engine::Screen::SetSize(c.w, c.h);
        mgr->Shipei();
        EXPECT_EQ(camera->orthographicSize, c.size) << c.w << "x" << c.h;
        EXPECT_EQ(scaler->matchWidthOrHeight, c.match) << c.w << "x" << c.h;
    }
    engine::Screen::SetSize(1920, 1080);
}

}  // namespace
