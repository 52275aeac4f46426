/*
 * Hands a ring's special to the combatants in the carrying card's target set and withdraws it
 * again by RingId, working out the set afresh each time.
 */
#include "combat/BaseRing.h"

#include "combat/BaseRole.h"
#include "combat/BaseSkill.h"
#include "combat/SpecialControl.h"

BaseRing::BaseRing(BaseRole* role, int index, const ::SpecialData* ringData, std::shared_ptr<BaseSkill> skill)
    : Role(role),
      RingId(std::to_string(role ? role->RoleIndex : 0) + "_" + std::to_string(index)),
      RingData(ringData),
      Skill(std::move(skill)) {}

void BaseRing::AddSpecials() {
    if (!Role || !Skill || !Skill->SkillData || !RingData) return;
    // A card of no known target kind reaches nobody.
    const RoleList targets = Role->GetTargetsByType(Skill->SkillData->Target.Target_type);
    for (const auto& r : targets) {
        if (!r) continue;
        // RingId marks which ring gave the special, so that Shutdown can take back exactly that
        // one. Nothing is shown when AddSpecial returns null.
        if (auto s = r->CardSpecials().AddSpecial(RingData->Special, Skill, RingId)) s->ShowSpecial();
    }
}

void BaseRing::Shutdown() {
    if (!Role || !Skill || !Skill->SkillData) return;
    const RoleList targets = Role->GetTargetsByType(Skill->SkillData->Target.Target_type);
    for (const auto& r : targets)
        if (r) r->CardSpecials().RemoveRingSpecial(RingId);
}
