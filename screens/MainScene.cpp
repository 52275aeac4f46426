#include "screens/MainScene.h"

#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"

engine::Handle<MainScene> MainScene::instance;

void MainScene::Awake() { instance = this; }

// The map saves the game each time it opens; its own content comes with the map.
void MainScene::OnInit() { FileMgr::SaveGame(); }

ENGINE_REGISTER_COMPONENT(MainScene);
