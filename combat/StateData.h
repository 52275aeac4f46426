#pragma once
#include <memory>
#include <string>
#include <vector>

#include "combat/Recycled.h"

class BaseRole;

// The kind of number a hit shows over its victim.
enum class DropHpType { add = 0, drop = 1, crit = 2, miss = 3, none = 4, dead = 5 };

// The colour class of a number: heal, physical, magic, pure.
enum class DamageColour { heal = 0, physical = 1, magic = 2, pure = 3 };

// One hit record: who struck whom, and what the view shows when the hit lands.
struct StateData {
    std::weak_ptr<BaseRole> Role;    // the acting combatant
    std::weak_ptr<BaseRole> Target;  // the one hit
    DropHpType Type = DropHpType::none;
    std::string Animator = "none";  // the target's hit animation
    float Damage = 0;
    DamageColour Colour = DamageColour::physical;
    bool IsDead = false;  // the hit killed its target (shown as a death number)

    StateData() = default;
    StateData(std::weak_ptr<BaseRole> role, std::weak_ptr<BaseRole> target)
        : Role(std::move(role)), Target(std::move(target)) {}

    // The record of the target's own reaction: the roles swapped, the number
    // kept, no animation.
    static StateData Reverse(const StateData& data) {
        StateData r(data.Target, data.Role);
        r.Type = data.Type;
        r.Damage = data.Damage;
        r.Colour = data.Colour;
        r.IsDead = data.IsDead;
        r.Animator = "";
        return r;
    }

    // Fills the record as the damage code resolved the hit: a miss plays the
    // dodge, a death the death animation, anything else `animator`.
    void SetDamage(DropHpType type, const std::string& animator, float damage, DamageColour colour) {
        Type = type;
        Animator = type == DropHpType::miss ? "dodge" : type == DropHpType::dead ? "dead" : animator;
        Damage = damage;
        Colour = colour;
    }
};

// The hit records of one request (shared with the effects that carry them).
// A list mostly holds one record, whose slot is recycled.
using StateList = std::vector<std::shared_ptr<StateData>, Recycled<std::shared_ptr<StateData>>>;

// The animation state kinds a request can ask for.
enum class StateType { none = 0, idle = 1, att = 2, hit = 3, dead = 4 };

// One queued animation request on a combatant: the state, its animation (a row
// of the animator tables) and the hits it plays.  The list is shared: the
// rules fill it after queueing.
struct RoleStateData {
    StateType Type = StateType::att;
    std::string Animation;
    std::shared_ptr<StateList> DamageList;

    RoleStateData() = default;
    RoleStateData(StateType type, std::shared_ptr<StateList> damageList, std::string animation)
        : Type(type), Animation(std::move(animation)), DamageList(std::move(damageList)) {}
};
