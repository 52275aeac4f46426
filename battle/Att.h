#pragma once
#include <vector>

#include "battle/BaseState.h"

struct AnimatorEventData;

// A frame-timed attack: the lunge toward the enemy, jumps onto the targets and
// the animation row's events, each firing on the frame its `time` names.
//
// Event words: "shanghai" is the damage frame (Event_Texiao: the hits are
// queued on their targets), "target" jumps onto the first target, "targets"
// onto the next one ("att3" plays one pass per target), "end" completes.
// Every event first plays its effect cue (BaseState::Texiao).
class Att : public BaseState {
public:
    Att(BaseRole& role, BaseStateControl& control) : BaseState(StateType::att, role, control) {}
    bool InternalEvent(StateType key, const ::RoleStateData& data) override;
    void Update(float time) override;
    void Complete() override;
    // The damage frame: every resolved hit of the request goes to its target.
    virtual void Event_Texiao();

    int _curTargetIndex = -1;
    std::vector<const AnimatorEventData*> _eventDataList;
    bool _isMove = false;  // no lunge
    bool _isBack = false;  // jumped away from its place

private:
    void Fire(const AnimatorEventData& e);
    void JumpOnto(const StateData* record);
};
