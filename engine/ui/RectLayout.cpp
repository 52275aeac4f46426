/*
 * Turns the anchors, pivots, offsets and scales of a UI tree into canvas and screen rectangles,
 * from the root canvas downwards. Compute finds the root canvases, CanvasNode sizes each from the
 * screen, and Visit records a node, runs the drivers and then places the children, so drivers can
 * still change the children's rect values. Keep stamps an object with the pass and index of its
 * node, which lets Get find it without a search. Of works out a single object by following its
 * line of ancestors, and records no nodes itself.
 */
#include "engine/ui/RectLayout.h"

#include <cmath>

#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// A local static is built on first use, so other files can register drivers from their static
// initialisers in whatever order those run.
std::vector<RectLayout::Driver>& Drivers() {
    static std::vector<RectLayout::Driver> d;
    return d;
}

Rect ToCanvas(const RectLayout::Node& n) {
    return Rect(n.origin.x + n.local.x * n.scale.x, n.origin.y + n.local.y * n.scale.y, n.local.width * n.scale.x,
                n.local.height * n.scale.y);
}

void Finish(RectLayout::Node& n) {
    n.canvas = ToCanvas(n);
    // Negative scales flip the rectangle; keep it well formed.
    if (n.canvas.width < 0) {
        // An x of 100 with width -40 becomes 60 with width 40. Local and scale keep their signs,
        // since children are placed from them.
        n.canvas.x += n.canvas.width;
        n.canvas.width = -n.canvas.width;
    }
    if (n.canvas.height < 0) {
        n.canvas.y += n.canvas.height;
        n.canvas.height = -n.canvas.height;
    }
    float s = n.scaleFactor;
    n.screen = Rect(n.canvas.x * s, n.canvas.y * s, n.canvas.width * s, n.canvas.height * s);
}

RectLayout::Node CanvasNode(const GameObject& root, Vector2 screen) {
    RectLayout::Node n;
    n.scaleFactor = RectLayout::ScaleFactor(root.GetComponent<CanvasScaler>(), screen);
    Vector2 size = screen / n.scaleFactor;
    // The origin is where the pivot lies in canvas units. With it at the centre and local reaching
    // half a size each way, the canvas runs from (0, 0) to its size.
    n.origin = size / 2;
    n.scale = {1, 1};
    n.local = Rect(-size.x / 2, -size.y / 2, size.x, size.y);
    n.canvasRoot = &root;
    Finish(n);
    // The canvas's own rect values follow the screen, as the engine drives them.
    if (RectTransform* rt = root.rectTransform()) {
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0.5f, 0.5f};
        rt->sizeDelta = size;
        rt->anchoredPosition = size / 2;
    }
    return n;
}

std::uint64_t NextPass() {
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace

RectLayout::RectLayout() : pass_(NextPass()) {}

void RectLayout::Clear() {
    // A new pass number makes this layout's earlier stamps stale at once, without visiting the
    // objects.
    pass_ = NextPass();
    nodes_.clear();
    placed_.clear();
    byObject_.clear();
    mapped_ = false;
}

void RectLayout::Keep(const GameObject& obj, const Node& node) {
    if (obj.layoutPass_ == pass_) {
        nodes_[obj.layoutIndex_] = node;
        return;
    }
    obj.layoutPass_ = pass_;
    obj.layoutIndex_ = std::uint32_t(nodes_.size());
    nodes_.push_back(node);
    placed_.push_back(&obj);
    if (mapped_) {
        byObject_.clear();
        mapped_ = false;
    }
}

void RectLayout::AddDriver(Driver driver) { Drivers().push_back(std::move(driver)); }

const std::vector<RectLayout::Driver>& RectLayout::AllDrivers() { return Drivers(); }

float RectLayout::ScaleFactor(const CanvasScaler* scaler, Vector2 screen) {
    if (!scaler) return 1;
    if (scaler->uiScaleMode == CanvasScaler::ScaleMode::ConstantPixelSize)
        return scaler->scaleFactor > 0 ? scaler->scaleFactor : 1;
    Vector2 ref = scaler->referenceResolution;
    if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float match = Mathf::Clamp01(scaler->matchWidthOrHeight);
    float logW = std::log2(screen.x / ref.x);
    float logH = std::log2(screen.y / ref.y);
    // Blending logarithms lets a doubled and a halved side cancel out at 0.5. Ratios of 1 and 2
    // with match 0.5 give 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * match);
}

RectLayout::Node RectLayout::Place(const GameObject& child, const Node& parent) {
    Node n;
    n.scaleFactor = parent.scaleFactor;
    n.canvasRoot = parent.canvasRoot;
    Vector3 ls = child.transform()->localScale();
    n.scale = Vector2::Scale(parent.scale, {ls.x, ls.y});
    const Rect& P = parent.local;
    if (const RectTransform* rt = child.rectTransform()) {
        Vector2 amin = P.min() + Vector2::Scale(rt->anchorMin, P.size());
        Vector2 amax = P.min() + Vector2::Scale(rt->anchorMax, P.size());
        Vector2 size = Vector2::Scale(rt->anchorMax - rt->anchorMin, P.size()) + rt->sizeDelta;
        // The pivot in the parent's local units. On a 1920 by 1080 canvas, anchors at (0, 1) and
        // position (60, -40) give (-900, 500), which the canvas origin (960, 540) turns into (60,
        // 1040). The child's own scale does not move its pivot.
        Vector2 pivotPos = Vector2::Lerp(amin, amax, 0) + Vector2::Scale(amax - amin, rt->pivot) + rt->anchoredPosition;
        n.origin = parent.origin + Vector2::Scale(pivotPos, parent.scale);
        n.local = Rect(-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y);
    } else {
        // A world object passes on a rectangle of no size at its position
        // (children anchor to that point).
        Vector3 lp = child.transform()->localPosition();
        n.origin = parent.origin + Vector2::Scale(Vector2(lp.x, lp.y), parent.scale);
        n.local = Rect(0, 0, 0, 0);
    }
    Finish(n);
    return n;
}

void RectLayout::Compute(Vector2 screen) {
    Clear();
    Scene* scene = Scene::Active();
    if (!scene) return;
    scene->hiddenRoot()->Walk(true, [&](const GameObject* o) {
        // A canvas inside another is no root: Visit reaches it through its parent and places it
        // like other objects.
        if (o != scene->hiddenRoot() && o->GetComponent<Canvas>() && !Get(o) &&
            CanvasRootOf(o) == o) {
            ComputeCanvas(*const_cast<GameObject*>(o), screen);
        }
        return true;
    });
}

void RectLayout::ComputeCanvas(GameObject& root, Vector2 screen) { Visit(root, CanvasNode(root, screen)); }

RectLayout::Node RectLayout::RootNode(const GameObject& root, Vector2 screen) { return CanvasNode(root, screen); }

void RectLayout::Visit(GameObject& obj, const Node& node) {
    Keep(obj, node);
    for (auto& d : Drivers()) d(obj, node, *this);
    // Drivers change rect values only, never the tree.
    for (size_t i = 0; i < obj.children_.size(); ++i) {
        GameObject* c = obj.children_[i].get();
        if (c->IsAlive()) Visit(*c, Place(*c, node));
    }
}

// The pointer holds until the next placement or Clear, as nodes_ may move. The stamp fails to
// match once another layout has placed the object; the map then still finds this layout's node.
const RectLayout::Node* RectLayout::Get(const GameObject* obj) const {
    if (!obj) return nullptr;
    if (obj->layoutPass_ == pass_) return &nodes_[obj->layoutIndex_];
    if (placed_.empty()) return nullptr;
    if (!mapped_) {
        // Later placements win, as they overwrote earlier ones.
        for (std::size_t i = 0; i < placed_.size(); ++i) byObject_[placed_[i]] = i;
        mapped_ = true;
    }
    auto it = byObject_.find(obj);
    return it == byObject_.end() ? nullptr : &nodes_[it->second];
}

GameObject* RectLayout::CanvasRootOf(const GameObject* obj) {
    GameObject* found = nullptr;
    // The walk goes on past the first canvas found, so the topmost one wins.
    for (const GameObject* o = obj; o; o = o->parent())
        if (o->GetComponent<Canvas>()) found = const_cast<GameObject*>(o);
    return found;
}

std::optional<RectLayout::Node> RectLayout::Of(const GameObject* obj, Vector2 screen) {
    if (!obj) return std::nullopt;
    GameObject* root = CanvasRootOf(obj);
    if (!root) return std::nullopt;
    std::vector<const GameObject*> chain;
    for (const GameObject* o = obj; o != root; o = o->parent()) chain.push_back(o);
    Node n = CanvasNode(*root, screen);
    RectLayout scratch;
    // Drivers run at each level because a group may rewrite the rect values of the next object in
    // the chain; the call can therefore change the tree's rect values. This function keeps nothing
    // in scratch, so it leaves the stamps of other layouts in place.
    for (auto& d : Drivers()) d(*root, n, scratch);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        n = Place(**it, n);
        for (auto& d : Drivers()) d(*const_cast<GameObject*>(*it), n, scratch);
    }
    return n;
}

std::optional<RectLayout::Node> RectLayout::Of(const GameObject* obj) {
    return Of(obj, Vector2(float(Screen::width()), float(Screen::height())));
}

}  // namespace engine
