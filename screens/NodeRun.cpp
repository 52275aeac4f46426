/*
 * Gives the node screens one guarded way into the saved run and the map: each link is checked
 * first, and a missing one yields 0, nullptr or no action.
 */
#include "screens/NodeRun.h"

#include "core/state/FileMgr.h"
#include "core/state/RunViews.h"
#include "screens/MainScene.h"

namespace noderun {

float CurHp() {
    const auto& g = FileMgr::GameData;
    // A stored value wins even at 0; the full HP is used only when no record exists.
    if (g && g->HeroData && g->HeroData->CurChangeValue) return g->HeroData->CurChangeValue->curHp;
    IRunPlayer* player = RunViews::Player();
    return player ? player->GetMaxHp() : 0.0f;
}

EventProperty* Gains() {
    auto& g = FileMgr::GameData;
    if (!g || !g->HeroData) return nullptr;
    if (!g->HeroData->EventProperty) g->HeroData->EventProperty.emplace();
    return &*g->HeroData->EventProperty;
}

SceneGameData* QueuedNode(int index, const std::string& type) {
    auto& g = FileMgr::GameData;
    if (!g || !g->SceneData) return nullptr;
    auto& scenes = g->SceneData->scenes;
    if (index < 0 || index >= static_cast<int>(scenes.size())) return nullptr;
    SceneGameData& node = scenes[static_cast<size_t>(index)];
    // The index alone is not enough: once the queue shifts, the same slot can hold another node.
    return node.type == type ? &node : nullptr;
}

int CurSlot() {
    MainScene* map = MainScene::GetMe();
    return map ? map->curSceneId : 0;
}

void RefreshMap() {
    if (MainScene* map = MainScene::GetMe()) map->UpdateUi();
}

}  // namespace noderun
