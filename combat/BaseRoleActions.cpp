// Turning one weapon attack or one cast into its hits.
#include "combat/BaseRole.h"

void BaseRole::OnSkillEx(const std::shared_ptr<BaseSkill>&, const SkillData&, std::shared_ptr<BaseRole>, int, float,
                         bool, bool) {}

void BaseRole::OnAttacking_skill(const std::shared_ptr<BaseSkill>&, const SkillData&, std::shared_ptr<BaseRole>, int,
                                 float, int, bool) {}
