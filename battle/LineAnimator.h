#pragma once
#include <memory>
#include <string>

#include "battle/LiziTexiaoDonghua.h"

namespace engine {
class LineRenderer;
}

// A beam from a point to a combatant: it lives its particle's frames, then
// plays the hit on its target and hops on to the next record's target from
// its own end point.  Its texture flows along it (the material is shared by
// every beam with the same texture).
class LineAnimator : public LiziTexiaoDonghua {
public:
    std::shared_ptr<StateData> _stateData;
    StateList _damageList;  // the records still to hop to
    int _type = 0;
    engine::Vector3 _oldPos;
    EffectRotation _quaternion;
    TexiaoAnimatorData _texiao;
    float _x = 0;  // texture tiling: the beam's length / 3
    engine::LineRenderer* line = nullptr;

    void InitBullet2(const AnimatorData* data, const StateList& records, engine::Vector3 start,
                     EffectRotation rotation, const TexiaoAnimatorData& cue) override;
    void UpdatePos() override {}
    void Shutdown() override;
    // The hit on this beam's target.
    virtual void Event_Texiao();

    void LateUpdate() override;
};
