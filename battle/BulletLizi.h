#pragma once
#include <memory>
#include <vector>

#include "battle/LiziTexiaoDonghua.h"
#include "engine/Object.h"

class RoleUI;

// How a projectile flies (from its animation row's Move word).
enum class BulletType { bullet1 = 0, bullet2 = 1, bullet3 = 2, bullet4 = 3, chain = 4, forward = 5, none = 6 };
BulletType BulletTypeOf(const std::string& move);

// A projectile: it flies to its goal two steps a frame, plays its animation
// row's events there (the "shanghai" event lands the hits it carries) and a
// chain projectile sends a new one from the acting combatant to the next
// record's target.  A forward projectile flies straight and hits at its tenth
// frame.  A goal that leaves the board ends it at once, with its events.
class BulletLizi : public LiziTexiaoDonghua {
public:
    std::shared_ptr<StateData> _stateData;
    const AnimatorData* _animatorData = nullptr;
    std::vector<const AnimatorEventData*> _eventDatas;
    StateList _damageList;
    BulletType _type = BulletType::none;
    engine::Handle<RoleUI> _targetUi;
    engine::Vector3 _oldPos;
    EffectRotation _quaternion;
    TexiaoAnimatorData _texiao;

    void InitBullet(const std::shared_ptr<StateData>& record, const AnimatorData* data) override;
    void InitBullet2(const AnimatorData* data, const StateList& records, engine::Vector3 start,
                     EffectRotation rotation, const TexiaoAnimatorData& cue) override;
    void Step() override;
    void UpdatePos() override;
    void Shutdown() override;
    virtual void Event(const AnimatorEventData& event);
    // The hits: for bullet1 every record still carried, then the carried record.
    virtual void Event_Texiao();
    // The visuals of one event at the carried record.
    void TexiaoCue(const TexiaoAnimatorData& cue);
    void EventTexiao();

private:
    float Speed() const { return _animatorData ? _animatorData->speed : 0.0f; }
};
