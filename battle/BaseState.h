#pragma once
#include <memory>

#include "combat/CombatViews.h"
#include "combat/StateData.h"

class BaseRole;
class BaseStateControl;
struct TexiaoAnimatorData;

// One state of a combatant's animation machine.  The machine enters it with a
// request, steps it once per rendered frame and leaves it when it completes;
// all times here count frames, not seconds.
class BaseState {
public:
    BaseState(StateType type, BaseRole& role, BaseStateControl& control) : Type(type), Role(&role), control_(&control) {}
    virtual ~BaseState() = default;

    StateType Type;
    BaseRole* Role;                   // the owner; it outlives its machine
    ::RoleStateData RoleStateData;    // the request being played
    int Timer = 0;                    // frames since the state was entered

    // May the state be left for `key`?
    virtual bool ExternalEvent(StateType /*key*/) { return true; }
    // Enters the state with a request; false refuses it.
    virtual bool InternalEvent(StateType key, const ::RoleStateData& data);
    // One frame.
    virtual void Update(float /*time*/) {}
    // The state is done: the machine moves on to the next request.
    virtual void Complete();

    // Effect cue of an animation event, over the request's hits: the effect
    // spawners place its beam, particle or projectiles
    // (EffectSpawner::PlayCue).  Projectiles and beams that arrive play
    // their hits with QueueHit (combat/HitQueue.h).
    void Texiao(const TexiaoAnimatorData& cue);

    // Counts the times the state was entered (a re-entry while a frame of it
    // is still running shows as a change).
    unsigned Entries() const { return entries_; }

protected:
    // The owner's view while it is alive, else nothing: the states then do nothing.
    std::shared_ptr<IRoleView> LiveView() const;
    // The request's hit list, or an empty one.
    const StateList& List() const;
    BaseStateControl& Control() { return *control_; }

private:
    BaseStateControl* control_;
    unsigned entries_ = 0;
};

// Distance between two board points.
float Distance(const ViewPosition& a, const ViewPosition& b);
// True when every coordinate is a finite number.
bool Finite(const ViewPosition& p);
