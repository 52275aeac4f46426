#pragma once
#include "combat/BaseBuff.h"

class BaseRole;

// Empties a type list without end steps; the displaced buffs' looping cues are
// still shut down so that no loop outlives its buff.
void DisplaceAll(BuffList& list);

// The partner side of a paired buff that ended: the source's lists of the two
// words are emptied without end steps, its kept stats are told and its icons
// are redrawn.
void EndPartner(BaseBuff& ended, const char* word1, const char* word2);

// Closes the channel the combatant is running, if any.
void CloseChannelOf(BaseRole* role);
