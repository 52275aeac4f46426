/*
 * Shows whether a challenge was won or lost and keeps its id and battle, so one button can end the
 * fight and the other can end it and start the same fight again.
 */
#include "screens/Exp2UI.h"

#include "core/hub/SceneMgr.h"
#include "engine/ComponentRegistry.h"
#include "screens/UiFind.h"

ENGINE_REGISTER_COMPONENT(Exp2UI);

engine::Handle<Exp2UI> Exp2UI::_instance;

void Exp2UI::Awake() {
    _instance = this;
    engine::GameObject* go = gameObject();
    ui::Wire(go, "center/button", [] { SceneMgr::BattleEndScene(); });
    ui::Wire(go, "center/rebattle", [this] { OnRebattle(); });
}

void Exp2UI::UpdateUi(bool isWin, int id, const Battle& battle) {
    _id = id;
    _battle = battle;
    engine::GameObject* go = gameObject();
    ui::SetShown(go, "center/win", isWin);
    ui::SetShown(go, "center/lose", !isWin);
}

void Exp2UI::OnRebattle() {
    // Empty until UpdateUi has stored a battle, so an earlier press does nothing.
    if (!_battle) return;
    // This screen goes with the fight: keep what the next fight needs.
    const Battle battle = *_battle;
    const int id = _id;
    SceneMgr::BattleEndScene();
    SceneMgr::BattleScene(id, battle);
}
