#pragma once
#include "battle/BaseState.h"
#include "core/config/SkillRecords.h"

// The reaction to a hit or a dodge, three frames long: the number shows at
// once, the body takes the row's tint and is knocked back (a dodge rises).
class Hit : public BaseState {
public:
    Hit(BaseRole& role, BaseStateControl& control) : BaseState(StateType::hit, role, control) {}
    bool ExternalEvent(StateType key) override;
    bool InternalEvent(StateType key, const ::RoleStateData& data) override;
    void Update(float time) override;
    void Complete() override;

    bool _isMiss = false;
    AnimatorDataTexiao Texiao;  // the tint of the last tinted hit
    bool _isMove = false;       // no knock-back
    bool _once = true;          // the tint has been undone

private:
    void Untint();
};
