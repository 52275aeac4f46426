#pragma once
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class GameObject;

// The kinds of pointer callbacks a component can take.
enum class PointerKind : unsigned {
    Down = 1u << 0,
    Up = 1u << 1,
    Click = 1u << 2,
    Enter = 1u << 3,
    Exit = 1u << 4,
    BeginDrag = 1u << 5,
    Drag = 1u << 6,
    EndDrag = 1u << 7,
};

// What a pointer callback receives.  Positions are screen pixels with the
// origin at the lower left, y up (as the canvas).
struct PointerEventData {
    Vector2 position;       // where the pointer is now
    Vector2 pressPosition;  // where it went down
    Vector2 delta;          // movement since the last event
    int pointerId = 0;
    bool dragging = false;
    // The object under the pointer (topmost raycast target), the object that
    // took the press, and the object being dragged.
    Handle<GameObject> pointerCurrentRaycast;
    Handle<GameObject> pointerEnter;
    Handle<GameObject> pointerPress;
    Handle<GameObject> pointerDrag;
};

}  // namespace engine
