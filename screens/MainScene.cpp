#include "screens/MainScene.h"

#include "engine/ComponentRegistry.h"

engine::Handle<MainScene> MainScene::instance;

void MainScene::Awake() { instance = this; }

void MainScene::OnInit() {}

ENGINE_REGISTER_COMPONENT(MainScene);
