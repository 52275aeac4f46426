#pragma once
// A run in progress on the shipped tables, for the screens of a run: the
// profile and the run are made as a new game makes them, the hub's run views
// are connected and the roster holds the player's combatant.
#include <string>

#include "battle/RoleMgr.h"
#include "core/state/RunViews.h"
#include "engine/Random.h"
#include "engine/ui/Text.h"
#include "screens/MessageBoxUI.h"
#include "tests/screens/ScreenRows.h"

class RunScreens : public ScreenRows {
protected:
    void SetUp() override {
        ScreenRows::SetUp();
        ASSERT_TRUE(JsonDataMgr().Init());
        engine::Random::InitState(7);
        RunViews::Reset();
        SceneMgr::ConnectRunViews();
        FileMgr::NewGameData();
        FileMgr::NewCurGameData(FileMgr::NewGameGiftData(), JsonDataMgr::RoleConfig.hero_config.front().Name);
        BuildPlayer();
    }
    void TearDown() override {
        RoleMgr::GetMe()->Shutdown();
        RunViews::Reset();
        ScreenRows::TearDown();
    }
    static void BuildPlayer() {
        EquipList worn;
        for (const auto& e : Bag().curEquips) worn.push_back(e ? &*e : nullptr);
        RoleMgr::GetMe()->CreatePlayer(worn, &*FileMgr::GameData->HeroData, nullptr);
    }
    static BackpackData& Bag() { return *FileMgr::GameData->BackpackData; }
    // Nothing in the hand, worn or in the bags (so no gold specials either).
    static void EmptyBags() {
        for (auto& s : Bag().curSkills) s.reset();
        for (auto& e : Bag().curEquips) e.reset();
        Bag().cards.clear();
        Bag().equips.clear();
    }
    static float& Gold() { return FileMgr::GameData->CurGameRoundData->Gold; }

    static std::string TextAt(const std::string& path) {
        engine::GameObject* o = OnCanvas(path);
        engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->PlainText() : "<no text at " + path + ">";
    }
    // The text of the latest toast, "" when none is showing.
    static std::string Toast() {
        std::string last;
        for (engine::GameObject* c : Canvas()->Children()) {
            if (!c->IsAlive() || c->name != SceneMgr::kToastName) continue;
            engine::GameObject* t = c->FindChild("center/Text");
            if (engine::Text* text = t ? t->GetComponent<engine::Text>() : nullptr) last = text->PlainText();
        }
        return last;
    }
    // The open confirmation box, nullptr when none.
    static MessageBoxUI* Box() {
        engine::GameObject* b = OnCanvas("message1 scene", false);
        return b ? b->GetComponent<MessageBoxUI>() : nullptr;
    }
    static bool Shown(const std::string& path) {
        engine::GameObject* o = OnCanvas(path);
        return o && o->activeInHierarchy();
    }
    // A piece of equipment of the kind, told apart by its name.
    static EquipProperty Piece(const std::string& name, EquipType type, float price = 10) {
        EquipProperty e;
        e.number = "w_" + name;
        e.name = name;
        e.type = type;
        e.level = 1;
        e.rare = 1;
        e.icon = "weapon_sword1";
        e.bg = "equip_bg1";
        e.price = price;
        return e;
    }
};
