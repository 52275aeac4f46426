/*
 * Binds a row to one stored hero and passes that hero on to the sharing, scanning and delete
 * dialogs. UpdateUi has to succeed before the buttons are of use, as they work from the _id and
 * _battle it stores.
 */
#include "screens/BattleUI.h"

#include <algorithm>

#include "core/hub/SceneMgr.h"
#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "screens/BattleCard.h"
#include "screens/RongyuUI.h"
#include "screens/UiFind.h"

void BattleUI::Awake() {
    engine::GameObject* go = gameObject();
    ui::Wire(go, "create", [this] { Create(); });
    ui::Wire(go, "saoma", [this] { Saoma(); });
    ui::Wire(go, "delete", [this] { Delete(); });
}

void BattleUI::UpdateUi(int id) {
    // A bad id leaves the row's previous hero and index in place.
    if (id < 0 || static_cast<size_t>(id) >= FileMgr::Battles.size()) {
        engine::Log::Error("hall of fame: no stored hero " + std::to_string(id));
        return;
    }
    _id = id;
    _battle = FileMgr::Battles[static_cast<size_t>(id)];
    BattleCard::Fill(gameObject()->FindChild("bg/touxiang"), _battle);
}

void BattleUI::Create() {
    engine::Log::Info("Create");
    SceneMgr::erweimaUi(_battle);
}

void BattleUI::Saoma() {
    engine::Log::Info("Saoma");
    SceneMgr::saomiaoUi(_id);
}

void BattleUI::Delete() {
    engine::Log::Info("Delete");
    // Copied into the callback, so the answer does not depend on this row still existing.
    const Battle battle = _battle;
    SceneMgr::MessageBoxUi(
        "是否删除该角色",
        [battle] {
            // The record itself, wherever it stands now: the first one equal to the row's.
            const std::string key = json::Write(battle);
            // Comparing the written JSON covers whatever the record saves. Of several identical
            // heroes the first is erased, which leaves the same list as erasing another of them
            // would.
            auto it = std::find_if(FileMgr::Battles.begin(), FileMgr::Battles.end(),
                                   [&](const Battle& b) { return json::Write(b) == key; });
            // The hero may already be gone; then nothing is saved or redrawn.
            if (it == FileMgr::Battles.end()) return;
            FileMgr::Battles.erase(it);
            // Saved whether or not the screen is still open.
            FileMgr::SaveBattleData();
            if (RongyuUI* screen = RongyuUI::GetMe()) screen->UpdateScene();
        },
        nullptr);
}

ENGINE_REGISTER_COMPONENT(BattleUI);
