#pragma once
#include "combat/StateData.h"

// Hands a hit record to its target's animation states: a hit request that
// plays the record's animation with the reversed record (the target's own
// reaction and its number), followed by a dead request when that animation is
// "dead".  Nothing when the record has no target, the target has no states,
// or the record names no animation ("" or "none").  True when queued.
bool QueueHit(const StateData& record);

// True when the record names a hit animation.
inline bool HasHitAnimation(const StateData& record) { return !record.Animator.empty() && record.Animator != "none"; }
