/*
 * Shows the achievement list. Awake publishes the instance and wires the close button; UpdateScene
 * replaces the rows with one per key in the stored progress.
 */
#include "screens/AchieveSceneUI.h"

#include "core/hub/SceneMgr.h"
#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"
#include "screens/UiFind.h"

engine::Handle<AchieveSceneUI> AchieveSceneUI::instance;

namespace {
constexpr const char* kList = "center/Scroll View/Viewport/Content";
}

void AchieveSceneUI::Awake() {
    instance = this;
    engine::GameObject* go = gameObject();
    ui::Wire(go, "center/close", [go] { engine::Destroy(go); });
}

void AchieveSceneUI::UpdateScene() {
    engine::GameObject* list = gameObject()->FindChild(kList);
    if (!list) return;
    // Old rows go before the data check, so without game data the list is left empty.
    for (engine::GameObject* row : list->Children()) engine::Destroy(row);
    if (!FileMgr::GameData || !FileMgr::GameData->AchieveData) return;
    for (const auto& [key, progress] : FileMgr::GameData->AchieveData->achieve) SceneMgr::AchieveUi(list, key);
}

ENGINE_REGISTER_COMPONENT(AchieveSceneUI);
