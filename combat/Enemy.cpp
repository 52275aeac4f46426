/*
 * Runs a monster's turn and death on top of BaseRole. Time goes to the base first and then to the
 * AI, which also picks the normal attack, while OnAttackEx strikes a given target directly. Camps
 * come from the current roster and are null without one.
 */
#include "combat/Enemy.h"

#include <string>

#include "combat/Player.h"
#include "engine/Log.h"

Enemy::Enemy(const RoleProperty& data, const EquipList& curEquips) : BaseRole(data, curEquips) {
    Ai = std::make_unique<RoleAi>(this);
}

void Enemy::Update_1f(float time) {
    BaseRole::Update_1f(time);
    Ai->Update_1f(time);
}

void Enemy::Action() {
    BaseRole::Action();
    DealAi();
    OnAttack();
    OnRound2(nullptr, nullptr, 0);
}

void Enemy::OnAttack() {
    if (engine::Log::Wanted(engine::LogLevel::Debug)) engine::Log::Debug(std::to_string(RoleIndex) + "发动了攻击");
    Ai->OnAttack();
}

void Enemy::OnAttackEx(BaseRole* target) {
    RoleEquip->OnAttack(target ? target->shared_from_this() : nullptr, false);
}

void Enemy::OnDead(BaseRole* role, int, float damageEx) {
    // Stops a repeated death before the roster is touched.
    if (!BeginDeath()) return;
    if (RosterSets* r = RosterSets::Current()) r->RemoveEnemy(*this);
    DeathSteps(role, damageEx);
    // Looked up afresh, because DeathSteps ran in between.
    if (RosterSets* r = RosterSets::Current())
        if (r->Player) r->Player->ShowEnemyDes();
}

RoleSet* Enemy::GetEnemys() {
    RosterSets* r = RosterSets::Current();
    return r ? &r->Heroes : nullptr;
}

RoleSet* Enemy::GetFriends() {
    RosterSets* r = RosterSets::Current();
    return r ? &r->Enemys : nullptr;
}
