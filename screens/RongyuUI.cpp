/*
 * Fills the hall of fame from FileMgr::Battles. UpdateScene removes the old rows, then either
 * shows the hint for an empty list or has SceneMgr build a row for each entry, passing the list
 * object and the entry's index. Awake publishes the instance and wires the close button.
 */
#include "screens/RongyuUI.h"

#include "core/hub/SceneMgr.h"
#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"
#include "screens/UiFind.h"

engine::Handle<RongyuUI> RongyuUI::_instance;

namespace {
constexpr const char* kList = "center/Scroll View/Viewport/Content";
}

void RongyuUI::Awake() {
    _instance = this;
    engine::GameObject* go = gameObject();
    ui::Wire(go, "center/close", [go] { engine::Destroy(go); });
}

void RongyuUI::UpdateScene() {
    engine::GameObject* go = gameObject();
    engine::GameObject* list = go->FindChild(kList);
    if (!list) return;
    for (engine::GameObject* row : list->Children()) engine::Destroy(row);
    const bool empty = FileMgr::Battles.empty();
    ui::SetShown(go, "center/tishi", empty);
    if (empty) return;
    for (size_t i = 0; i < FileMgr::Battles.size(); ++i) SceneMgr::BattleUi(list, static_cast<int>(i));
}

ENGINE_REGISTER_COMPONENT(RongyuUI);
