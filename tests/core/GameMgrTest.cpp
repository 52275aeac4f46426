/*
 * Builds the start-up scene from the fixture tables through MakeCamera and checks what the
 * start-up steps leave in shared static state: the manager instance, the config tables, the
 * profile and the application flags. A spoiled table has to be written before MakeCamera, since
 * that call runs the steps. The screen tests set the static screen size and look at the camera and
 * canvas scaler that Shipei adjusts, so they put 1920x1080 back at the end.
 */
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

// A scene with the fixture tables as the shipped content and an empty data folder.
using StartUp = StartUpFixture;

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
    // The text breaks at column 18: the quoted key ends at column 14, the list opens at column 17
    // and the brace follows it at once.
    std::ofstream(root / "assets/StreamingAssets/scene_config/shop_config.json") << "{\"shop_config\": [}";
    engine::LogCapture log;
    MakeCamera();
    EXPECT_TRUE(GameMgr::StartupFailed());
    // One line: the file, where in it and what is wrong.
    EXPECT_TRUE(log.Contains("start-up stopped: cannot load table scene_config/shop_config.json: line 1, column 18: "
                             "unexpected '}'"))
        << log.Text();
    // First and last find agree only when the name occurs once, so a second report of the same
    // failure shows here.
    EXPECT_EQ(log.Text().find("shop_config.json"), log.Text().rfind("shop_config.json")) << log.Text();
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
    // The ratio decides both values: 1280x800 is 1.6, below 16:9, and matches the width (0) with
    // size 7, while 2340x1080 is about 2.17 and matches the height (1) with size 5.
    for (const auto& c : cases) {
        engine::Screen::SetSize(c.w, c.h);
        mgr->Shipei();
        EXPECT_EQ(camera->orthographicSize, c.size) << c.w << "x" << c.h;
        EXPECT_EQ(scaler->matchWidthOrHeight, c.match) << c.w << "x" << c.h;
    }
    engine::Screen::SetSize(1920, 1080);
}

TEST_F(StartUp, AResizedScreenIsFittedAgainOnTheNextFrame) {
    GameMgr* mgr = MakeCamera();
    engine::Screen::SetSize(1280, 720);
    mgr->Shipei();
    EXPECT_EQ(scaler->matchWidthOrHeight, 1);
    EXPECT_EQ(camera->orthographicSize, 6);
    // A window made narrower than 16:9 matches the width, as a start at that size does.
    engine::Screen::SetSize(900, 700);
    scene->Step(engine::Time::kHeadlessStep);
    EXPECT_EQ(scaler->matchWidthOrHeight, 0);
    EXPECT_EQ(camera->orthographicSize, 8);
    engine::Screen::SetSize(1920, 1080);
    scene->Step(engine::Time::kHeadlessStep);
    EXPECT_EQ(scaler->matchWidthOrHeight, 1);
    EXPECT_EQ(camera->orthographicSize, 6);
}

}  // namespace

TEST_F(StartUp, InstanceAnswersNothingOnceItsSceneIsGone) {
    MakeCamera();
    ASSERT_NE(GameMgr::GetMe(), nullptr);
    // The manager goes with its scene, so the static instance must be dropped too, or GetMe would
    // hand out a dangling pointer.
    scene.reset();
    EXPECT_EQ(GameMgr::GetMe(), nullptr);
}
