#pragma once
#include "combat/CombatRecords.h"

class BaseRole;

// The AI of a monster or ally: one AI entry drawn at creation (nothing reads
// it; the skill choice walks the whole list).
class RoleAi {
public:
    BaseRole* Role = nullptr;
    const RoleAiData* Config = nullptr;

    explicit RoleAi(BaseRole* role);
    void Update_1f(float) {}
    void OnAttack();
};
