#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/CombatRecords.h"

class BaseRole;
class BaseSkill;

// A combatant's effect executor: stored one-shot effects, the card put aside by
// a transformation, the fight's attribute changes and the remembered last cast.
// The effect words themselves run in the skill-effect code.
class EffectControl {
public:
    BaseRole* Role = nullptr;
    std::vector<std::pair<std::string, std::vector<const EffectData*>>> Effects;
    std::shared_ptr<BaseSkill> tempSkill;
    float jianren = 0;
    float Strength = 0, Agility = 0, Intellect = 0, Luck = 0;
    float StrengthPer = 1, AgilityPer = 1, IntellectPer = 1, LuckPer = 1;
    std::shared_ptr<void> PreSkill;  // the remembered cast, set by the cast code

    explicit EffectControl(BaseRole* role) : Role(role) {}
};
