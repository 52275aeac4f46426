#pragma once
#include "engine/Component.h"

namespace engine {

// The widget bases a component's class derives from, one bit each, found
// once per class (the answers ComponentCast gives): a walk over many objects
// looks at a component once instead of casting it to each base in turn.
enum UiPart : unsigned {
    kCanvasGroupPart = 1,
    kRectMaskPart = 2,
    kGraphicPart = 4,
    kGridGroupPart = 8,
    kLineGroupPart = 16,  // a horizontal or vertical layout group
};

unsigned UiPartsOf(Component* c);

}  // namespace engine
