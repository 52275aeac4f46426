#include "combat/RoleAi.h"

#include "combat/BaseRole.h"
#include "engine/Random.h"

RoleAi::RoleAi(BaseRole* role) : Role(role) {
    const auto& ai = role->Config->ai;
    if (!ai.empty()) Config = &ai[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ai.size())))];
}

// The AI turn's weapon attacks: no target, no double flag.
void RoleAi::OnAttack() { Role->RoleEquip->OnAttack(nullptr, false); }
