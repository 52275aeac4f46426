#pragma once
#include <deque>
#include <map>
#include <memory>

#include "battle/BaseState.h"
#include "combat/StateControl.h"

class BaseRole;

// A combatant's animation machine: the current state, one state per kind and
// a first-in first-out queue of requests.  A request waits until the
// combatant stands idle at its place or its current animation ends.
class BaseStateControl : public IStateControl {
public:
    explicit BaseStateControl(BaseRole& role) : Role(&role) {}

    BaseState* CurState = nullptr;
    std::map<StateType, std::unique_ptr<BaseState>> States;
    BaseRole* Role;
    std::deque<RoleStateData> StateLists;

    void AddStateList(RoleStateData data) override { StateLists.push_back(std::move(data)); }
    // Installs or replaces the state of its kind.
    void AddState(std::unique_ptr<BaseState> state);
    // Moves to the state `key` with a request; false when the current state
    // may not be left (nothing changes).  A refused request falls back to idle.
    bool ChangeState(StateType key, const RoleStateData& data);
    // The next queued request, else back to idle.
    void NextState();
    // Runs the current state's frame.
    void Update(float time) override;
};

// The machine every combatant with a view gets: idle, att, hit and dead.
class StateControl : public BaseStateControl {
public:
    explicit StateControl(BaseRole& role);
};
