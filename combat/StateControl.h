#pragma once
#include <memory>
#include <vector>

#include "combat/StateData.h"

// A combatant's animation requests as the rules see them: the rules queue one
// request per attack or death and fill its hit list afterwards; the state
// machine of the battle layer plays the list frame by frame.
class IStateControl {
public:
    virtual ~IStateControl() = default;
    virtual void AddStateList(RoleStateData request) = 0;
    // One presentation step (once per rendered frame).
    virtual void Update(float time) = 0;
    // True while a step would do nothing (the roster then skips it).
    virtual bool HasNoWork() const { return false; }
};
