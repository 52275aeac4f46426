#pragma once
// Small configuration rows for screen tests: each test puts in the rows it
// reads, and the stores are emptied again afterwards.
#include <string>

#include "core/config/JsonDataMgr.h"
#include "core/state/FileMgr.h"
#include "engine/Files.h"
#include "tests/screens/HubScene.h"

class ScreenRows : public HubScene {
protected:
    void SetUp() override {
        HubScene::SetUp();
        // Screens that save write into a throw-away data folder.
        data_ = std::filesystem::temp_directory_path() / ("quorbant-screens-" + std::to_string(::getpid()));
        std::filesystem::create_directories(data_);
        engine::Files::SetDataDir(data_.string());
        JsonDataMgr::Clear();
        FileMgr::GameData.reset();
    }
    void TearDown() override {
        JsonDataMgr::Clear();
        FileMgr::GameData.reset();
        engine::Files::SetDataDir("");
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
        HubScene::TearDown();
    }
    static SkillData& Skill(const std::string& number, const std::string& name, int level = 1) {
        SkillData s;
        s.Number = number;
        s.Des_name = name;
        s.Level = level;
        s.rare = 1;
        s.Des_type = "技能";
        s.Target.Teshu_tishi = "none";
        s.Xiaoguo1.buff1 = s.Xiaoguo1.buff2 = s.Xiaoguo2.buff1 = s.Xiaoguo2.buff2 = "none";
        return JsonDataMgr::SkillConfig.skill_config.emplace_back(s);
    }
    static void Profile() {
        FileMgr::GameData.emplace();
        FileMgr::GameData->PlayerData.emplace();
        FileMgr::GameData->AchieveData.emplace();
    }

private:
    std::filesystem::path data_;
};
