#pragma once
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/PointerEvent.h"

namespace engine {

class Scene;
class Component;

// Delivers pointer events to components.  Events are queued (by the window
// back end or the headless driver) and delivered in the input step of the
// next frame, in order.
//
// Hit test: the topmost UI graphic with raycastTarget whose screen rectangle
// holds the point (later in tree order = drawn above; canvases by sorting
// order), skipping subtrees under a canvas group that does not block
// raycasts, the excluded object, and points outside an enclosing
// RectMask2D; when no UI graphic is hit, the world
// pick areas under the main camera (highest order, then latest in tree).
// Each event goes to the nearest object at or above the hit whose components
// override that callback.
//   down:  to the press target (handler of down, else of click)
//   up:    to the press target; click when the click handler under the
//          pointer is the press target (and no other object took a drag)
//   drag:  begins once the pointer has moved dragThreshold pixels from the
//          press, and goes to the drag handler found at the press
//   enter/exit: whenever the object under the pointer changes, during a
//          drag too
class InputRouter {
public:
    explicit InputRouter(Scene& scene) : scene_(scene) {}

    float dragThreshold = 10;  // pixels
    // Hit tests skip this object and its subtree (a dragged card).
    Handle<GameObject> excluded;
    // When set, hit tests also skip the object being dragged.
    bool excludeDragTarget = false;

    // Queued events.  A forced target takes the press (or the release) as if
    // it had been hit, whatever lies above it (the driver aims at paths).
    void PointerDown(Vector2 screen, GameObject* forcedTarget = nullptr);
    void PointerMove(Vector2 screen);
    void PointerUp(Vector2 screen, GameObject* forcedTarget = nullptr);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);

    // The frame loop's input step and end of frame.
    void Process();
    void EndFrame();

    // Hit tests at a screen point (pixels, origin lower left).
    GameObject* Raycast(Vector2 screen) const;
    GameObject* RaycastUI(Vector2 screen) const;
    GameObject* RaycastWorld(Vector2 screen) const;

    // The object that would take an event of that kind from the hit object.
    static GameObject* HandlerOf(GameObject* hit, PointerKind kind);

    bool pressed() const { return pressed_; }
    GameObject* pressTarget() const { return press_.get(); }
    GameObject* dragTarget() const { return dragging_ ? drag_.get() : nullptr; }
    GameObject* hovered() const { return hover_.get(); }

private:
    struct Queued {
        enum Kind { Down, Move, Up, KeyDown, KeyUp } kind;
        Vector2 pos;
        Handle<GameObject> forced;
        bool hasForced = false;
        KeyCode key = KeyCode::Escape;
    };
    void Deliver(const Queued& q);
    void UpdateHover(GameObject* now);
    void Send(GameObject* target, PointerKind kind);
    const GameObject* Skipped() const;

    Scene& scene_;
    std::vector<Queued> queue_;
    PointerEventData data_;
    bool pressed_ = false;
    bool dragging_ = false;
    bool clickCancelled_ = false;
    Handle<GameObject> press_;
    Handle<GameObject> drag_;
    Handle<GameObject> hover_;
    // The objects holding a canvas as of a tree generation.
    mutable std::vector<GameObject*> canvasObjects_;
    mutable unsigned long long canvasesAt_ = ~0ull;
};

}  // namespace engine
