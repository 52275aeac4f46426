#include "combat/Hero.h"

#include <string>

#include "engine/Log.h"

Hero::Hero(const RoleProperty& data, const EquipList& curEquips) : BaseRole(data, curEquips) {
    Ai = std::make_unique<RoleAi>(this);
}

void Hero::Update_1f(float time) {
    BaseRole::Update_1f(time);
    Ai->Update_1f(time);
}

void Hero::OnAttack() {
    engine::Log::Info(std::to_string(RoleIndex) + "发动了攻击");
    Ai->OnAttack();
}

// The equipment's attack at a given target comes with the weapon rules.
void Hero::OnAttackEx(BaseRole*) {}
