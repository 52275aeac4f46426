#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/state/FileMgr.h"
#include "core/config/JsonDataMgr.h"
#include "core/state/NewGameDataMgr.h"
#include "engine/Files.h"
#include "engine/Random.h"
#include "tests/core/MidRunProfile.h"

// A fresh data folder per test, a small configuration set, and a clean game
// state; everything is put back afterwards.
class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so this has to be a writable array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/quorbant-saves-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        engine::Files::SetDataDir(dir_);
        savedRole_ = JsonDataMgr::RoleConfig;
        savedSkill_ = JsonDataMgr::SkillConfig;
        savedScene_ = JsonDataMgr::SceneConfig;
        // FillConfig leaves this table alone; the copy covers tests that change it.
        savedEquip_ = JsonDataMgr::EquipConfig;
        FillConfig();
        ResetState();
        engine::Random::InitState(1234);
    }

    void TearDown() override {
        // Hooks go first, so one left behind by a test does not run during the rest of the
        // clean-up or in the next test.
        engine::Files::SetWriteHook(nullptr);
        engine::Files::SetFaultHook(nullptr);
        NewGameDataMgr::SetCommitHook(nullptr);
        ResetState();
        JsonDataMgr::RoleConfig = savedRole_;
        JsonDataMgr::SkillConfig = savedSkill_;
        JsonDataMgr::SceneConfig = savedScene_;
        JsonDataMgr::EquipConfig = savedEquip_;
        engine::Files::SetDataDir("");
        // With an error code, a failed removal is reported in ec instead of thrown out of
        // TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Clears memory and leaves the files, so a test can call it halfway and make the next load
    // read from disk.
    static void ResetState() {
        FileMgr::GameData.reset();
        FileMgr::Battles.clear();
        FileMgr::Fighters.clear();
    }

    // Four achievements, three cards ("c_183" locked in the table), three
    // heroes and monsters, talents with "gift1" not first.
    static void FillConfig() {
        auto& achieve = JsonDataMgr::SceneConfig.achieve_config;
        achieve.clear();
        for (const char* n : {"l_1", "l_2", "h_1", "h_2"}) {
            AchieveConfigData row;
            row.Number = n;
            achieve.push_back(row);
        }
        auto& cards = JsonDataMgr::SkillConfig.card_config;
        cards.clear();
        const std::pair<const char*, int> cardRows[] = {{"c_1", 1}, {"c_183", 0}, {"c_2", 0}};
        for (const auto& [n, lock] : cardRows) {
            CardData row;
            row.Number = n;
            row.Skill = std::string("z_") + n;
            row.Is_lock = lock;
            cards.push_back(row);
        }
        auto& heroes = JsonDataMgr::RoleConfig.hero_config;
        heroes.clear();
        for (const char* n : {"h_1", "h_5", "m_1"}) {
            RoleData row;
            row.Name = n;
            heroes.push_back(row);
        }
        auto& gifts = JsonDataMgr::SceneConfig.gift_config;
        gifts.clear();
        for (const char* n : {"gift3", "gift2", "gift1", "gift4"}) {
            GiftData row;
            row.Number = n;
            gifts.push_back(row);
        }
    }

    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    std::string Read(const std::string& name) const {
        // A file that can't be read gives this marker, which keeps it apart from a file that is
        // there but empty.
        return engine::Files::ReadText(Path(name)).value_or("<missing>");
    }
    void Write(const std::string& name, const std::string& text) const {
        // A failed ASSERT returns from this helper alone, not from the calling test, and it needs
        // a void return type.
        ASSERT_TRUE(engine::Files::WriteAtomic(Path(name), text));
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }

    // The folders broken files were moved into.
    // The files kept aside in the dated folders named prefix...
    std::vector<std::string> BrokenFiles(const std::string& prefix = "broken-") const {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            if (entry.is_directory() && entry.path().filename().string().rfind(prefix, 0) == 0) {
                for (const auto& f : std::filesystem::directory_iterator(entry.path()))
                    out.push_back(f.path().filename().string());
            }
        }
        // Directory iteration has no fixed order; sorting lets tests compare against a literal
        // list.
        std::sort(out.begin(), out.end());
        return out;
    }

    // The eleven files as they are on disk.
    NewGameDataMgr::Texts OnDisk() const {
        NewGameDataMgr::Texts out;
        for (size_t i = 0; i < out.size(); ++i) out[i] = Read(kSaveFiles[i].name);
        return out;
    }

    // The files whose text differs between two sets, in table order.
    static std::vector<std::string> Changed(const NewGameDataMgr::Texts& before, const NewGameDataMgr::Texts& after) {
        std::vector<std::string> out;
        for (size_t i = 0; i < before.size(); ++i)
            if (before[i] != after[i]) out.push_back(kSaveFiles[i].name);
        return out;
    }
    static size_t IndexOf(std::string_view name) {
        for (size_t i = 0; i < kSaveFiles.size(); ++i)
            if (name == kSaveFiles[i].name) return i;
        return kSaveFiles.size();
    }

    // What the next save changes, for the tests that cut saves short: a step
    // of a run (a run begins on a new profile and the run counter moves: the
    // run's four files and heroes.txt), or every one of the eleven files.
    enum class Change { AStep, EveryFile };
    // Puts a new profile on disk and loads it (for EveryFile its version.txt
    // holds 90, which loads as 81), then changes it in memory.  Returns the
    // files on disk.
    NewGameDataMgr::Texts StartSave(Change change) {
        ResetState();
        FileMgr::NewGameData();
        if (change == Change::EveryFile) Write("version.txt", "90");
        ResetState();
        FileMgr::LoadGame();
        const NewGameDataMgr::Texts old = OnDisk();
        GameData& g = *FileMgr::GameData;
        FillMidRun(g);
        g.PlayerData->GameRoundNum = 9;
        if (change == Change::EveryFile) {
            g.PlayerData->Cards["c_2"] = 1;
            g.PlayerData->Level = 5;
            g.PlayerData->Exp = 3;
            g.GameGiftData->gifts["gift1"] = 2;
            g.AchieveData->achieve["l_1"] = 1;
        }
        return old;
    }

    std::string dir_;

private:
    decltype(JsonDataMgr::RoleConfig) savedRole_;
    decltype(JsonDataMgr::SkillConfig) savedSkill_;
    decltype(JsonDataMgr::SceneConfig) savedScene_;
    decltype(JsonDataMgr::EquipConfig) savedEquip_;
};
