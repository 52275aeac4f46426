#pragma once
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

// The layout pass of the layout groups and fit-to-content: a driver of the
// rect layout (it runs on every object once its own rectangle is known and
// before its children are placed, every time rectangles are computed, so a
// group follows its children as they come, go or change).
//   - a child with a ContentSizeFitter takes its preferred size on the fitted
//     axes before it is placed;
//   - a horizontal, vertical or grid layout group places its active children
//     (padding, spacing, child alignment, force-expand and control of child
//     sizes, grid corners, axes and constraints).
// Rect values of arranged children are rewritten: anchors and pivot-relative
// positions from the group's upper left corner, as such groups do.
class LayoutArranger {
public:
    // The size an object asks for (canvas units): a layout group's content
    // plus padding, a text's measured size (wrapped at the object's current
    // width for the height), a layout element's preferred values; 0 for an
    // object that holds none of these.
    static Vector2 PreferredSize(const GameObject& obj, Vector2 parentSize);

    // The object's size from its rect values inside a parent of that size.
    static Vector2 CurrentSize(const GameObject& obj, Vector2 parentSize);

    // Arranges obj's children (and sizes fitted children) inside obj's
    // rectangle of the given size. The rect layout calls it through its
    // driver; exposed for tests.
    static void Arrange(GameObject& obj, Vector2 size);
};

}  // namespace engine
