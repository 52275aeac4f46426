#pragma once
#include "battle/BaseState.h"

// The death fade: the body drops to 0.7 alpha and fades out over 0.7 s, then
// the roster removes the combatant.  Final: it is never left.
class Dead : public BaseState {
public:
    Dead(BaseRole& role, BaseStateControl& control) : BaseState(StateType::dead, role, control) {}
    bool ExternalEvent(StateType) override { return false; }
    bool InternalEvent(StateType key, const ::RoleStateData& data) override { return BaseState::InternalEvent(key, data); }
    void Update(float time) override;
    void Complete() override;

    float _num = 0.7f;  // remaining fade, never reset
};
