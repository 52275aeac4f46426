#pragma once
#include <memory>

#include "combat/MapOrder.h"

class BaseRole;
using RoleSet = MapOrder<int, std::shared_ptr<BaseRole>>;

// The roster's four sets, keyed by the fight-unique RoleIndex and walked in slot
// order.  The fight roster owns one and makes it current for the fight; the
// combat rules read the current one (none outside a fight).
struct RosterSets {
    RoleSet Roles;
    RoleSet Heroes;
    RoleSet Enemys;
    RoleSet DeadRoles;

    static RosterSets* Current() { return current_; }
    static void SetCurrent(RosterSets* sets) { current_ = sets; }

private:
    static inline RosterSets* current_ = nullptr;
};
