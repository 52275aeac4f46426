/*
 * Moves a dying combatant out of the living sets into DeadRoles, from where RemoveDeadRole shuts
 * it down and drops it. Living combatants are looked up by position within their camp's set.
 */
#include "combat/RosterSets.h"

#include "combat/BaseRole.h"

namespace {
void ToDead(RosterSets& r, RoleSet& camp, BaseRole& role) {
    const int key = role.RoleIndex;
    auto* entry = r.Roles.Find(key);
    // This copy is taken before the removals because the sets may hold the last references, and
    // role must stay valid.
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
    // Shutdown comes first, since the removal may destroy the role.
    role.Shutdown();
    DeadRoles.Remove(role.RoleIndex);
}

std::shared_ptr<BaseRole> RosterSets::CreateRole(Camp, const std::string&, int, const std::vector<const EquipProperty*>&,
                                                 const RoleProperty*, int, bool) {
    return nullptr;
}

void RosterSets::UpdateRings() {
    for (const auto& r : Roles.Values())
        if (r) r->RingControl->UpdateRings();
}

std::shared_ptr<BaseRole> RosterSets::GetRoleByPosAndCamp(int pos, Camp camp) {
    RoleSet& set = camp == ::Camp::enemy ? Enemys : Heroes;
    std::shared_ptr<BaseRole> found;
    set.ForEach([&](int, const std::shared_ptr<BaseRole>& r) {
        // If two share a position, the first in the set's walk order wins.
        if (!found && r && r->Pos == pos) found = r;
    });
    return found;
}
