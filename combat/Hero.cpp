/*
 * Runs an ally's turn: base action, AI decision, attack, then the round's end. OnAttackEx bypasses
 * the AI and goes straight to the equipment.
 */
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

void Hero::Action() {
    BaseRole::Action();
    DealAi();
    OnAttack();
    OnRound2(nullptr, nullptr, 0);
}

void Hero::OnAttack() {
    if (engine::Log::Wanted(engine::LogLevel::Debug)) engine::Log::Debug(std::to_string(RoleIndex) + "发动了攻击");
    Ai->OnAttack();
}

void Hero::OnAttackEx(BaseRole* target) {
    RoleEquip->OnAttack(target ? target->shared_from_this() : nullptr, false);
}

void Hero::OnDead(BaseRole* role, int, float damageEx) {
    // The roster removal and DeathSteps run only if BeginDeath accepts, and the removal comes
    // first.
    if (!BeginDeath()) return;
    if (RosterSets* r = RosterSets::Current()) r->RemoveRole(*this);
    DeathSteps(role, damageEx);
}
