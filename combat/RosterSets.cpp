#include "combat/RosterSets.h"

#include "combat/BaseRole.h"

namespace {
void ToDead(RosterSets& r, RoleSet& camp, BaseRole& role) {
    const int key = role.RoleIndex;
    auto* entry = r.Roles.Find(key);
    std::shared_ptr<BaseRole> keep = entry ? *entry : nullptr;
    if (!keep)
        if (auto* c = camp.Find(key)) keep = *c;
    r.Roles.Remove(key);
    camp.Remove(key);
    // A combatant that is gone from the living sets is not put back.
    if (keep && !r.DeadRoles.Contains(key)) r.DeadRoles.Set(key, keep);
}
}  // namespace

void RosterSets::RemoveEnemy(BaseRole& role) { ToDead(*this, Enemys, role); }
void RosterSets::RemoveRole(BaseRole& role) { ToDead(*this, Heroes, role); }

void RosterSets::RemoveDeadRole(BaseRole& role) {
    if (!DeadRoles.Contains(role.RoleIndex)) return;
    role.Shutdown();
    DeadRoles.Remove(role.RoleIndex);
}
