#pragma once
#include <vector>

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

namespace detail {
extern std::vector<int> uiPartsByClass;  // by class number; -1 not yet found
unsigned FindUiParts(Component* c);
}  // namespace detail

inline unsigned UiPartsOf(Component* c) {
    const std::size_t id = std::size_t(c->ClassId());
    if (id < detail::uiPartsByClass.size() && detail::uiPartsByClass[id] >= 0)
        return unsigned(detail::uiPartsByClass[id]);
    return detail::FindUiParts(c);
}

}  // namespace engine
