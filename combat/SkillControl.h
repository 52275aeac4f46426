#pragma once
#include <memory>
#include <string>
#include <vector>

#include "combat/BaseSkill.h"
#include "combat/EffectControl.h"
#include "combat/SpecialControl.h"

// A combatant's cards: built from its list of skill ids, ticked every frame.
// It owns the effect executor and the card-and-aura list of specials.
class SkillControl {
public:
    int Index = 0;
    BaseRole* Role = nullptr;
    std::unique_ptr<::EffectControl> EffectControl;
    std::unique_ptr<::SpecialControl> SpecialControl;
    std::vector<std::shared_ptr<BaseSkill>> Skills;  // hand slots; may hold empty entries
    std::shared_ptr<BaseSkill> CurLeaderSkill;

    SkillControl(BaseRole* role, const std::vector<std::string>& ids);

    void SetTimers();
    void ResetTimers(const BaseSkill* s);
    void SetTimers2(float v);
    void Update_1f(float dt);
    void Shutdown();
    float GetStrength() const;
    float GetAgility() const;
    float GetIntellect() const;
    // Redraws the icon strip of the fight screen's info panel that shows this
    // combatant (nothing without a fight screen).
    void UpdateShowSkills() const;
};
