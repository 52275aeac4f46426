#pragma once
#include <memory>
#include <vector>

#include "combat/StateData.h"
#include "core/config/SkillRecords.h"
#include "engine/Component.h"
#include "engine/Math.h"

class BaseRole;

// An effect's rotation as angles in degrees about x, y and z; the board
// draws the turn about z.
struct EffectRotation {
    float x = 0, y = 0, z = 0;
};

// A particle effect on the board: it lives `_time` frames (or loops until it
// is ended), may follow its combatant, and may tint and grow the combatant's
// body while it lives.  Counts rendered frames, independent of the fight's
// pause.  The base of the beam and the projectile.
class LiziTexiaoDonghua : public engine::Component {
public:
    bool _isLoop = false;
    int timer = 0;   // frames since the last restart
    int timer2 = 0;  // frames since the start, never reset
    int _time = 0;   // lifetime in frames
    ParticalData TexiaoData;
    std::weak_ptr<BaseRole> Role;
    TexiaoAnimatorData Texiao;
    engine::Vector3 texiaoPos;  // offset from the combatant's slot (a following effect keeps it)

    // Called by every spawner right after the object is made.
    void Init(BaseRole& role, const ParticalData& particle, const TexiaoAnimatorData& cue);
    virtual void InitBullet(const std::shared_ptr<StateData>& /*record*/, const AnimatorData* /*data*/) {}
    virtual void InitBullet2(const AnimatorData* /*data*/, const StateList& /*records*/, engine::Vector3 /*start*/,
                             EffectRotation /*rotation*/, const TexiaoAnimatorData& /*cue*/) {}
    // The per-frame step: UpdatePos, then the lifetime.
    virtual void Step();
    virtual void UpdatePos();
    // Ends the effect now (its object goes at the end of the frame).
    virtual void Shutdown();
    // Removes the object without playing anything (the combatant's teardown).
    void Destroy();
    // True once the effect has ended.
    bool IsShut() const { return shut_; }

    void Update() override;

protected:
    // The plain end: the object is destroyed and the tint undone.
    void End();

private:
    void Tint(bool apply);
    bool shut_ = false;
    bool tinted_ = false;
    engine::Color before_;  // the body's colour before a tint (restores channels tinted by 0)
};
