#pragma once
#include <memory>

#include "combat/BaseRole.h"
#include "combat/RoleAi.h"

// An ally in the player's camp, steered by its AI.
class Hero : public BaseRole {
public:
    std::unique_ptr<RoleAi> Ai;

    Hero(const RoleProperty& data, const EquipList& curEquips);
    void Update_1f(float time) override;
    void Action() override;
    void OnAttack() override;
    using BaseRole::OnAttackEx;
    void OnAttackEx(BaseRole* target) override;
    void OnDead(BaseRole* role, int lv, float damageEx) override;
};
