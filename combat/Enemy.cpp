#include "combat/Enemy.h"

#include <string>

#include "engine/Log.h"

Enemy::Enemy(const RoleProperty& data, const EquipList& curEquips) : BaseRole(data, curEquips) {
    Ai = std::make_unique<RoleAi>(this);
}

void Enemy::Update_1f(float time) {
    BaseRole::Update_1f(time);
    Ai->Update_1f(time);
}

void Enemy::OnAttack() {
    engine::Log::Info(std::to_string(RoleIndex) + "发动了攻击");
    Ai->OnAttack();
}

// The equipment's attack at a given target comes with the weapon rules.
void Enemy::OnAttackEx(BaseRole*) {}

RoleSet* Enemy::GetEnemys() {
    RosterSets* r = RosterSets::Current();
    return r ? &r->Heroes : nullptr;
}

RoleSet* Enemy::GetFriends() {
    RosterSets* r = RosterSets::Current();
    return r ? &r->Enemys : nullptr;
}
