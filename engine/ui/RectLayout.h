#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

class CanvasScaler;

// Turns rect transforms into rectangles.  Canvas units: the canvas's
// rectangle is screen size / scale factor, its lower left at (0, 0), y up.
// Screen pixels: canvas units * scale factor, origin at the lower left, y up
// (a window back end flips y for drawing).
//
// For each UI object below a canvas root (an object with a Canvas component
// and no canvas above it), with the parent's rectangle P (its own units,
// relative to its pivot):
//   anchor box = P.min + anchorMin * P.size .. P.min + anchorMax * P.size
//   size       = (anchorMax - anchorMin) * P.size + sizeDelta
//   pivot pos  = lerp(anchor box min, max, pivot) + anchoredPosition
//   rect       = pivot pos - pivot * size, size
// Local scale multiplies down the tree around each pivot; rotation is not
// applied to rectangles.  A world object (no rect) under a canvas is a
// rectangle of no size at its local position, as its children see it.
//
// Layout drivers (layout groups, fit-to-content) run on each object after
// its own rectangle is known and before its children are placed; they may
// change the children's rect values.
class RectLayout {
public:
    struct Node {
        Vector2 origin;  // the pivot, canvas units
        Vector2 scale;   // accumulated local scale
        Rect local;      // own units, relative to the pivot (Unity's rect)
        Rect canvas;     // canvas units
        Rect screen;     // screen pixels
        float scaleFactor = 1;
        const GameObject* canvasRoot = nullptr;
    };

    using Driver = std::function<void(GameObject& obj, const Node& node, RectLayout& layout)>;
    // Adds a driver for every layout pass (the back end adds layout groups).
    static void AddDriver(Driver driver);

    // The canvas scaler's scale factor for a screen size.
    static float ScaleFactor(const CanvasScaler* scaler, Vector2 screenSize);

    // Lays out every canvas of the active scene (inactive objects included).
    void Compute(Vector2 screenSize);
    void ComputeCanvas(GameObject& canvasRoot, Vector2 screenSize);
    const Node* Get(const GameObject* obj) const;
    void Clear();

    RectLayout();
    // Objects hold indexes into this layout's nodes: a copy would be read through them.
    RectLayout(const RectLayout&) = delete;
    RectLayout& operator=(const RectLayout&) = delete;

    // One object, laid out along its chain of parents (no cache).
    static std::optional<Node> Of(const GameObject* obj, Vector2 screenSize);
    static std::optional<Node> Of(const GameObject* obj);  // current screen size
    // The nearest canvas root at or above obj, or nullptr.
    static GameObject* CanvasRootOf(const GameObject* obj);

    // The child's node inside its parent's node.
    static Node Place(const GameObject& child, const Node& parent);

    // Lays out one canvas as ComputeCanvas does (the same drivers, the same
    // rect values rewritten) without keeping the nodes: visit(obj, node,
    // from) runs on each object as soon as its rectangle is known, before the
    // drivers place its children, and answers the value its children get as
    // their `from` (`start` for the canvas root).
    template <class S, class F>
    static void Pass(GameObject& canvasRoot, Vector2 screenSize, const S& start, F&& visit) {
        RectLayout scratch;
        PassFrom(canvasRoot, RootNode(canvasRoot, screenSize), start, visit, scratch, AllDrivers());
    }

private:
    static Node RootNode(const GameObject& canvasRoot, Vector2 screenSize);
    static const std::vector<Driver>& AllDrivers();
    static std::size_t ChildCount(const GameObject& obj) { return obj.children_.size(); }
    static GameObject* Child(const GameObject& obj, std::size_t i) { return obj.children_[i].get(); }
    template <class S, class F>
    static void PassFrom(GameObject& obj, const Node& node, const S& from, F& visit, RectLayout& scratch,
                         const std::vector<Driver>& drivers) {
        const S mine = visit(obj, node, from);
        for (const Driver& d : drivers) d(obj, node, scratch);
        // Drivers change rect values only, never the tree.
        for (std::size_t i = 0; i < ChildCount(obj); ++i) {
            GameObject* c = Child(obj, i);
            if (c->IsAlive()) PassFrom(*c, Place(*c, node), mine, visit, scratch, drivers);
        }
    }
    void Visit(GameObject& obj, const Node& node);
    void Keep(const GameObject& obj, const Node& node);

    // Nodes in the order they were placed.  Each placed object notes the pass
    // and its index, so a lookup reads the vector directly; an object placed
    // since by another layout's pass is found through a map built on demand.
    std::uint64_t pass_;
    std::vector<Node> nodes_;
    std::vector<const GameObject*> placed_;
    mutable std::unordered_map<const GameObject*, std::size_t> byObject_;
    mutable bool mapped_ = false;
};

}  // namespace engine
