#pragma once
#include <string>

#include "combat/CombatViews.h"

class BaseRole;

// Spawns the effect of an animation cue on a combatant: only when the cue row
// exists and a particle row exists for its placement's name, and a screen is
// there to show it.  Returns the effect object or nothing.
EffectHandle SpawnCue(BaseRole& on, const std::string& cueName);
