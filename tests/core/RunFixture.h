/*
 * Isolates tests of the run operations from state that lives in statics: the JsonDataMgr tables,
 * FileMgr::GameData, the RunViews hooks and the random generator. SetUp copies and clears the
 * tables, installs the recorders and builds a small profile, and TearDown puts the tables back and
 * empties the rest. Tests add rows through the static helpers and observe effects through the
 * profile, the recorders, FakePlayer and FakeMap. A derived SetUp must call this one before adding
 * rows, since it clears the tables.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/config/JsonDataMgr.h"
#include "core/state/FileMgr.h"
#include "core/state/RunViews.h"
#include "engine/Log.h"
#include "engine/Random.h"

// The roster's player combatant, reduced to the numbers the run operations
// read and write.
class FakePlayer : public IRunPlayer {
public:
    float curHp = 0, curMp = 0, maxHp = 0, maxMp = 0, luck = 0;
    float GetCurHp() override { return curHp; }
    float GetCurMp() override { return curMp; }
    float GetMaxHp() override { return maxHp; }
    float GetMaxMp() override { return maxMp; }
    float GetLucky() override { return luck; }
    void SetCurHp(float hp) override { curHp = hp; }
    void SetCurMp(float mp) override { curMp = mp; }
    // Adds to the maximum and leaves current health alone: 100 followed by SetHealth(5) gives 105.
    // SetCurHp, in contrast, assigns, and does not clamp to the maximum.
    void SetHealth(float add) override { maxHp += add; }
    void SetMana(float add) override { maxMp += add; }
};

class FakeMap : public IRunMap {
public:
    int curSceneId = 0;
    int hpUpdates = 0;
    // Keeps each value shown, in order, so a test can check both the number of calls and their
    // arguments.
    std::vector<float> tiliShown;
    int CurSceneId() const override { return curSceneId; }
    void UpdateHp() override { ++hpUpdates; }
    void ShowTili(float tili) override { tiliShown.push_back(tili); }
};

// An empty configuration store, a run in progress with an empty bag, and
// recorders for toasts and sounds.  The player combatant and the map screen
// are absent until a test plugs them in.  Everything is put back afterwards.
class RunFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedRole_ = JsonDataMgr::RoleConfig;
        savedSkill_ = JsonDataMgr::SkillConfig;
        savedScene_ = JsonDataMgr::SceneConfig;
        savedEquip_ = JsonDataMgr::EquipConfig;
        // Must follow the four copies above, or TearDown would restore empty tables.
        JsonDataMgr::Clear();
        // Reseeding for each test keeps its draws independent of which tests ran before.
        engine::Random::InitState(1234);
        RunViews::Reset();
        RunViews::SetToast([this](const std::string& t) { toasts.push_back(t); });
        RunViews::SetSound([this](const std::string& s) { sounds.push_back(s); });
        // The records inside are filled as well, because G() and Bag() dereference them without a
        // check.
        FileMgr::GameData.emplace();
        ::GameData& g = *FileMgr::GameData;
        g.PlayerData.emplace();
        g.PlayerData->Level = 1;
        g.PlayerData->difficultyLock = 2;
        g.CurGameRoundData.emplace();
        g.CurGameRoundData->buzhuo = "none";
        g.GameGiftData.emplace();
        g.HeroData.emplace();
        g.HeroData->name = "h_1";
        g.HeroData->level = 1;
        g.BackpackData.emplace();
        g.SceneData.emplace();
        g.AchieveData.emplace();
    }

    void TearDown() override {
        // The toast, sound, player and map hooks capture this fixture, so they must be dropped
        // before it is destroyed.
        RunViews::Reset();
        FileMgr::GameData.reset();
        JsonDataMgr::RoleConfig = savedRole_;
        JsonDataMgr::SkillConfig = savedSkill_;
        JsonDataMgr::SceneConfig = savedScene_;
        JsonDataMgr::EquipConfig = savedEquip_;
    }

    // The hook returns the address of the member, so a test can still change the numbers in player
    // after plugging it in.
    void PlugPlayer() {
        RunViews::SetPlayer([this]() -> IRunPlayer* { return &player; });
    }
    void PlugMap() {
        RunViews::SetMap([this]() -> IRunMap* { return &map; });
    }

    static ::GameData& G() { return *FileMgr::GameData; }
    static BackpackData& Bag() { return *G().BackpackData; }

    // A skill row (in skill_config) whose first effect names special.
    static SkillData AddSkill(const std::string& number, const std::string& special = "none",
                               const std::string& card = "") {
        SkillData s;
        s.Number = number;
        // Without a card name the row uses its own number, as Card() does.
        s.Card = card.empty() ? number : card;
        s.Xiaoguo1.Special = special;
        JsonDataMgr::SkillConfig.skill_config.push_back(s);
        // Returned by value: changing the result does not change the row in the table.
        return JsonDataMgr::SkillConfig.skill_config.back();
    }
    static void AddSpecial(const std::string& number, const std::string& type, float f1) {
        SpecialData s;
        s.Number = number;
        s.Type = type;
        s.Float["1"] = f1;
        JsonDataMgr::SkillConfig.special_config.push_back(s);
    }
    // A table row with only its name set.
    template <class Row>
    static Row Named(const std::string& name) {
        Row row;
        row.Name = name;
        return row;
    }
    // Builds a loose skill and adds nothing to the tables, unlike AddSkill.
    static SkillData Card(const std::string& number) {
        SkillData s;
        s.Number = number;
        s.Card = number;
        return s;
    }
    static EquipProperty Piece(const std::string& number, float att = 0) {
        EquipProperty p;
        p.number = number;
        // The Att key exists even when the value is the default 0.
        p.propertys["Att"] = att;
        return p;
    }

    FakePlayer player;
    FakeMap map;
    std::vector<std::string> toasts;
    std::vector<std::string> sounds;

private:
    ::RoleConfig savedRole_;
    ::SkillConfig savedSkill_;
    ::SceneConfig savedScene_;
    EquipConfigAll savedEquip_;
};
