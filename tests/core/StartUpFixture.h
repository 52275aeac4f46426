/*
 * Builds a throwaway folder tree with the fixture tables as assets and an empty data folder, then
 * a scene with a canvas and scaler. GameMgr is left out on purpose: adding it runs the start-up,
 * so a test first writes its save files or changes the scene and then calls MakeCamera.
 */
#pragma once
// A scene with the fixture tables as the shipped content, an empty data folder,
// a "Canvas" with its scaler, and a way to put the camera carrying GameMgr.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/state/FileMgr.h"
#include "core/startup/GameMgr.h"
#include "core/config/JsonDataMgr.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"

class StartUpFixture : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        // Test name and process id keep tests that run in parallel out of each other's folders.
        root = fs::temp_directory_path() /
               ("quorbant_startup_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "_" + std::to_string(::getpid()));
        // Clears what an aborted run with the same name and id may have left.
        fs::remove_all(root);
        fs::create_directories(root / "assets");
        fs::create_directories(root / "data");
        fs::copy(std::string(QUORBANT_TEST_DIR) + "/core/fixtures/tables", root / "assets/StreamingAssets",
                 fs::copy_options::recursive);
        engine::Files::SetAssetsDir((root / "assets").string());
        engine::Files::SetDataDir((root / "data").string());
        // The quit flag is process-wide and could still be set by an earlier test.
        engine::Application::ResetQuit();
        FileMgr::GameData.reset();
        scene = std::make_unique<engine::Scene>();
        canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        scaler = canvas->AddComponent<engine::CanvasScaler>();
    }
    void TearDown() override {
        // The scene goes first, so its components are destroyed while the tables and game state
        // still exist.
        scene.reset();
        JsonDataMgr::Clear();
        FileMgr::GameData.reset();
        FileMgr::Battles.clear();
        FileMgr::Fighters.clear();
        engine::Files::SetAssetsDir("");
        engine::Files::SetDataDir("");
        std::filesystem::remove_all(root);
    }
    // The camera object carrying GameMgr; its creation runs the start-up.
    GameMgr* MakeCamera() {
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        // Added before GameMgr, so the camera is already on the object when the start-up runs.
        camera = cam->AddComponent<engine::Camera>();
        return cam->AddComponent<GameMgr>();
    }

    std::filesystem::path root;
    std::unique_ptr<engine::Scene> scene;
    // These plain pointers don't own their objects and must not be used once the scene is reset.
    engine::GameObject* canvas = nullptr;
    engine::CanvasScaler* scaler = nullptr;
    engine::Camera* camera = nullptr;
};
