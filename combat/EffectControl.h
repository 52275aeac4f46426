#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/CombatRecords.h"

class BaseRole;
class BaseSkill;
class PreSkill;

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
    std::shared_ptr<::PreSkill> PreSkill;  // the remembered cast, set by the cast code

    explicit EffectControl(BaseRole* role) : Role(role) {}

    // Stores a one-shot effect under its type word (the list is made on first use).
    void AddEffect(const std::string& type, const EffectData& data);
    // Drains the effects of a type: their value (table below), and the list is
    // emptied.  A type with no list, or an empty one, drains as 0.
    //   shanbi: 1; gangyi: the smallest Float "1"; zheshe: the product of
    //   (1 - Float "1"); baoji1/2/3, pojia1/2: the sum of Float "1".
    float UseEffect(const std::string& type);

    // Runs an effect record on this combatant (the recipient) for a caster.
    // The one-shot kinds are stored for the damage steps that drain them; the
    // other effect words come with the effect rules and do nothing yet.
    void OnEffect(const std::shared_ptr<BaseSkill>& card, const EffectData& data, BaseRole* caster, int pos,
                  float damageEx);
};
