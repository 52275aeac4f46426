#include "battle/FightScene.h"

#include "engine/ComponentRegistry.h"

engine::Handle<FightScene> FightScene::_instance;
bool FightScene::AutoFight = false;

ENGINE_REGISTER_COMPONENT(FightScene);
