#pragma once
#include <memory>

#include "combat/BaseRole.h"
#include "combat/RoleAi.h"

// A monster, steered by its AI; its opponents are the hero camp.
class Enemy : public BaseRole {
public:
    std::unique_ptr<RoleAi> Ai;

    Enemy(const RoleProperty& data, const EquipList& curEquips);
    void Update_1f(float time) override;
    void Action() override;
    void OnAttack() override;
    using BaseRole::OnAttackEx;
    void OnAttackEx(BaseRole* target) override;
    void OnDead(BaseRole* role, int lv, float damageEx) override;
    RoleSet* GetEnemys() override;
    RoleSet* GetFriends() override;
};
