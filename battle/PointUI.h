#pragma once
#include "engine/Component.h"

// Marks the aiming arrow "pointer" of a dragged card: its head "top" and its
// shaft "body" (a trail of beads), placed by DragUI2.
class PointUI : public engine::Component {};
