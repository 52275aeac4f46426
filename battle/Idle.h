#pragma once
#include "battle/BaseState.h"

// Standing: walks the combatant back to its place, and at its place takes the
// next queued request.
class Idle : public BaseState {
public:
    Idle(BaseRole& role, BaseStateControl& control) : BaseState(StateType::idle, role, control) {}
    // Always entered, without the common entry steps.
    bool InternalEvent(StateType key, const ::RoleStateData& data) override;
    void Update(float time) override;
};
