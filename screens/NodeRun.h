#pragma once
// Run state the node screens and the node cards read and change.
#include <string>

#include "core/state/RoleProperty.h"
#include "core/state/SceneGameData.h"

namespace noderun {

// The hero's HP between fights: the stored value, or the full HP of the
// player's combatant before the first change of the run (0 without either).
float CurHp();
// The hero's stat gains of the run (made when missing); nullptr without a hero.
EventProperty* Gains();
// The node in slot index of the chapter's queue when it is still the node of
// that type; nullptr when the queue moved on.
SceneGameData* QueuedNode(int index, const std::string& type);
// The slot of the node being played (the map's curSceneId, 0 without a map).
int CurSlot();
// Refreshes the map's texts, when a map exists.
void RefreshMap();

}  // namespace noderun
