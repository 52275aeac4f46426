#pragma once
#include <memory>
#include <string>
#include <vector>

#include "combat/MapOrder.h"

class BaseRole;
class Player;
struct EquipProperty;
struct RoleProperty;
enum class Camp;
using RoleSet = MapOrder<int, std::shared_ptr<BaseRole>>;

// The roster as the combat rules see it: the four sets keyed by the
// fight-unique RoleIndex and walked in slot order, the player's hero, the
// pause flag, and the moves of a dying combatant.  The fight roster derives
// from it and makes itself current for the fight; the rules read the current
// one (none outside a fight).  Tests use it as it stands.
struct RosterSets {
    RoleSet Roles;
    RoleSet Heroes;
    RoleSet Enemys;
    RoleSet DeadRoles;
    std::shared_ptr<::Player> Player;
    bool _isPause = false;

    virtual ~RosterSets() = default;

    // A dying enemy (ally) leaves the living sets and enters DeadRoles.
    virtual void RemoveEnemy(BaseRole& role);
    virtual void RemoveRole(BaseRole& role);
    // The final removal of a dying combatant (and the fight's win check).
    virtual void RemoveDeadRole(BaseRole& role);

    // A new combatant placed at a position of its camp (summons and clones);
    // the plain sets make none.
    virtual std::shared_ptr<BaseRole> CreateRole(Camp camp, const std::string& name, int pos,
                                                 const std::vector<const EquipProperty*>& curEquips,
                                                 const RoleProperty* data, int scenelevel, bool isCall);
    // Recomputes the auras of every living combatant.
    void UpdateRings();
    // The living combatant of a camp at a board position, or nothing.
    std::shared_ptr<BaseRole> GetRoleByPosAndCamp(int pos, Camp camp);

    static RosterSets* Current() { return current_; }
    static void SetCurrent(RosterSets* sets) { current_ = sets; }

private:
    static inline RosterSets* current_ = nullptr;
};
