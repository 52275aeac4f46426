#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "battle/FightScene.h"
#include "core/hub/BackKey.h"
#include "core/hub/SceneMgr.h"
#include "engine/App.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Time.h"

// A bare game scene (camera and "Canvas") with the game's templates, plus a
// throw-away folder for templates of screens that tests stand in for and for
// the data folder (saves the screens write land there, never in the user's).
class HubScene : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("quorbant-hub-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(dir_ / "Profabs");
        std::filesystem::create_directories(dir_ / "data");
        engine::Files::SetDataDir(DataFolder());
        engine::Resources::ClearSearchDirs();
        engine::Resources::AddSearchDir(dir_.string());
        engine::Resources::ClearCache();
        engine::Time::Reset();
        engine::Input::Reset();
        engine::App::BuildBareScene();
        FightScene::AutoFight = false;
        SceneMgr::SingleDesUi.reset();
        BackKey::Reset();
    }
    void TearDown() override {
        FightScene::AutoFight = false;
        engine::Resources::ClearSearchDirs();
        engine::Resources::ClearCache();
        engine::Files::SetDataDir("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // The test's own data folder.
    std::string DataFolder() const { return (dir_ / "data").string(); }

    // A template in the test folder (searched before the game's own).
    void Template(const std::string& name, const std::string& json) {
        std::ofstream(dir_ / "Profabs" / (name + ".json")) << json;
        engine::Resources::ClearCache();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene_.Step(engine::Time::kHeadlessStep);
    }
    void Seconds(float s) { Frames(int(s * 60.0f + 0.5f)); }

    static engine::GameObject* Canvas() { return engine::GameObject::Find("Canvas"); }
    static engine::GameObject* OnCanvas(const std::string& path, bool includeInactive = true) {
        return engine::GameObject::Find("Canvas/" + path, includeInactive);
    }
    // Names of the live children of "Canvas", in order, "(hidden)" marked.
    static std::string CanvasChildren() {
        std::string s;
        for (engine::GameObject* c : Canvas()->Children()) {
            if (!c->IsAlive()) continue;
            if (!s.empty()) s += ", ";
            s += c->name + (c->activeSelf() ? "" : " (hidden)");
        }
        return s;
    }

    engine::Scene scene_;

private:
    std::filesystem::path dir_;
    static inline int counter_ = 0;
};
