/*
 * Turns pointer events on a board slot into fight actions: a press reads the slot's position from
 * its object name and opens the hero or enemy panel by its parent's name, while entering and
 * leaving set and clear the roster's Target.
 */
#include "battle/ChooseUI.h"

#include <charconv>

#include "battle/FightScene.h"
#include "battle/RoleMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

void ChooseUI::OnPointerDown(engine::PointerEventData&) {
    FightScene* fight = FightScene::GetMe();
    if (!fight) return;
    const std::string& name = gameObject()->name;
    int pos = 0;
    auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), pos);
    // The whole name must be a number: "3" gives 3, while "3a" or an empty name is ignored.
    if (ec != std::errc() || p != name.data() + name.size()) return;
    engine::GameObject* group = gameObject()->parent();
    if (group && group->name == "Hero group")
        fight->ShowHeroInfo(pos);
    else
        fight->ShowEnemyInfo(pos);
}

void ChooseUI::OnPointerEnter(engine::PointerEventData&) {
    if (FightScene::Exists()) RoleMgr::GetMe()->Target = gameObject();
}

void ChooseUI::OnPointerExit(engine::PointerEventData&) {
    if (!FightScene::Exists()) return;
    RoleMgr* roster = RoleMgr::GetMe();
    // Clears only its own mark, so a slot entered before this exit arrives stays the Target.
    if (roster->Target.get() == gameObject()) roster->Target.reset();
}

ENGINE_REGISTER_COMPONENT(ChooseUI);
