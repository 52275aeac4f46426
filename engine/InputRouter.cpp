#include "engine/InputRouter.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiParts.h"

namespace engine {

void InputRouter::PointerDown(Vector2 p, GameObject* forced) {
    // Whether a target was forced is stored apart from the handle, so that an aimed object that
    // has since gone is not mistaken for an ordinary press.
    queue_.push_back({Queued::Down, p, Handle<GameObject>(forced), forced != nullptr});
}
void InputRouter::PointerMove(Vector2 p) { queue_.push_back({Queued::Move, p, {}, false}); }
void InputRouter::PointerUp(Vector2 p, GameObject* forced) {
    queue_.push_back({Queued::Up, p, Handle<GameObject>(forced), forced != nullptr});
}
void InputRouter::KeyDown(KeyCode key) {
    Queued q{Queued::KeyDown, {}, {}, false};
    q.key = key;
    queue_.push_back(q);
}
void InputRouter::KeyUp(KeyCode key) {
    Queued q{Queued::KeyUp, {}, {}, false};
    q.key = key;
    queue_.push_back(q);
}

void InputRouter::Process() {
    std::vector<Queued> q;
    // Swapped out first, so events queued by a callback wait for the next Process and do not
    // disturb this loop.
    q.swap(queue_);
    for (const Queued& e : q) Deliver(e);
}

void InputRouter::EndFrame() { Input::EndFrame(); }

GameObject* InputRouter::HandlerOf(GameObject* hit, PointerKind kind) {
    for (GameObject* o = hit; o; o = o->parent()) {
        // An inactive object is passed over and does not end the search, since its parents may
        // still be active.
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (c->IsAlive() && c->isActiveAndEnabled() && c->Handles(kind)) return o;
    }
    return nullptr;
}

void InputRouter::Send(GameObject* target, PointerKind kind) {
    if (!target || !target->activeInHierarchy()) return;
    // Components added by a callback wait for the next event.
    size_t n = target->components().size();
    // The second bound covers a callback that shrinks the component list.
    for (size_t i = 0; i < n && i < target->components().size(); ++i) {
        Component* c = target->components()[i].get();
        if (c->IsAlive() && c->isActiveAndEnabled() && c->Handles(kind)) c->SendPointer(kind, data_);
        // A callback may have switched off or destroyed the target; its remaining components then
        // get nothing.
        if (!target->activeInHierarchy()) break;
    }
}

// An explicitly excluded object takes precedence over the dragged one. Leaving out the dragged
// object lets the ray reach what lies beneath it.
const GameObject* InputRouter::Skipped() const {
    if (GameObject* e = excluded.get()) return e;
    if (excludeDragTarget && dragging_) return drag_.get();
    return nullptr;
}

namespace {

// The hit test of one canvas, made as the canvas is laid out: objects come in
// drawing order, so a later hit lies above an earlier one.
struct UiHit {
    Vector2 point;
    const GameObject* skip;
    GameObject* top = nullptr;

    // What an object hands its children: whether they may be hit at all
    // (active, not excluded, under no group that lets hits through) and
    // whether a mask above them leaves the point out.
    struct Reach {
        bool open = true;
        bool clipped = false;
    };

    Reach Visit(GameObject& obj, const RectLayout::Node& n, Reach from) {
        GameObject* o = &obj;
        if (!from.open || !o->activeInHierarchy() || o == skip) return {false, false};
        // One look at the components: the first live canvas group and mask,
        // and whether a live graphic takes hits.
        const CanvasGroup* group = nullptr;
        const RectMask2D* mask = nullptr;
        bool target = false;
        for (const auto& c : o->components()) {
            Component* k = c.get();
            if (!k->IsAlive()) continue;
            const unsigned parts = UiPartsOf(k);
            if (!(parts & (kCanvasGroupPart | kRectMaskPart | kGraphicPart))) continue;
            if (!group && (parts & kCanvasGroupPart)) group = ComponentCast<CanvasGroup>(k);
            if (!mask && (parts & kRectMaskPart)) mask = ComponentCast<RectMask2D>(k);
            if (!target && (parts & kGraphicPart)) {
                const Graphic* gr = ComponentCast<Graphic>(k);
                target = gr->isActiveAndEnabled() && gr->raycastTarget;
            }
        }
        if (group && group->isActiveAndEnabled() && !group->blocksRaycasts) return {false, false};
        const bool inside = n.screen.Contains(point);
        // A mask that does not hold the point hides its whole subtree from the hit.
        bool clipped = from.clipped || (mask && mask->isActiveAndEnabled() && !inside);
        if (!clipped && target && inside) top = o;
        return {true, clipped};
    }
};

}  // namespace

namespace {
// The live, active objects below root (root itself left out) that hold a
// live canvas, in tree order: what a walk of the active tree finds, taken
// from the canvases made instead of looking at every object.
void ActiveCanvasObjects(GameObject* root, std::vector<GameObject*>& out) {
    struct Found {
        std::vector<int> at;  // sibling indices from root down
        GameObject* obj;
    };
    std::vector<Found> found;
    out.clear();
    if (!root->activeInHierarchy()) return;
    for (Canvas* c : Canvas::Made()) {
        GameObject* o = c->gameObject();
        if (!o || o == root || !c->IsAlive() || !o->activeInHierarchy()) continue;
        // In this scene's tree, every object on the way up alive and active.
        std::vector<int> at;
        const GameObject* top = o;
        bool open = true;
        for (const GameObject* p = o; p && open; p = p->parent()) {
            open = p->activeInHierarchy();
            at.push_back(p->GetSiblingIndex());
            top = p;
        }
        if (!open) continue;
        // The topmost one (parent() nullptr) must be a child of this root.
        const int index = at.back();
        if (index < 0 || index >= root->childCount() || root->GetChild(index) != top) continue;
        std::reverse(at.begin(), at.end());
        bool known = false;
        for (const Found& f : found) known = known || f.obj == o;
        if (!known) found.push_back({std::move(at), o});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.at < b.at; });
    for (const Found& f : found) out.push_back(f.obj);
}
}  // namespace

GameObject* InputRouter::RaycastUI(Vector2 p) const {
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    GameObject* root = scene_.hiddenRoot();
    // The active objects holding a canvas, in tree order, found again only
    // after the trees changed; which of them are canvas roots and their
    // sorting orders are read now.
    if (canvasesAt_ != Object::TreeGeneration()) {
        ActiveCanvasObjects(root, canvasObjects_);
        canvasesAt_ = Object::TreeGeneration();
    }
    std::vector<std::pair<int, GameObject*>> canvases;
    for (GameObject* o : canvasObjects_)
        if (const Canvas* c = o->GetComponent<Canvas>(); c && RectLayout::CanvasRootOf(o) == o)
            canvases.push_back({c->sortingOrder, o});
    std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
    GameObject* top = nullptr;
    const GameObject* skip = Skipped();
    for (auto& [order, canvas] : canvases) {
        UiHit hit{p, skip};
        RectLayout::Pass(*canvas, screen, UiHit::Reach{},
                         [&](GameObject& o, const RectLayout::Node& n, UiHit::Reach from) { return hit.Visit(o, n, from); });
        if (hit.top) top = hit.top;
    }
    return top;
}

GameObject* InputRouter::RaycastWorld(Vector2 p) const {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    Vector3 w = cam->ScreenToWorldPoint({p.x, p.y, 0});
    GameObject* best = nullptr;
    int bestOrder = 0;
    const GameObject* skip = Skipped();
    GameObject* root = scene_.hiddenRoot();
    root->Walk(false, [&](const GameObject* o) {
        if (o == skip) return true;
        // Returning true from the visitor still descends, and false would end the whole walk, so
        // each descendant of the skipped object has to be turned away here.
        if (skip && o->IsChildOf(skip)) return true;
        for (PickArea* a : o->GetComponents<PickArea>()) {
            // On equal order the later object in the tree wins. The test for no best yet lets a
            // first hit with a negative order count, although bestOrder starts at 0.
            if (a->isActiveAndEnabled() && a->Contains({w.x, w.y}) && (!best || a->order >= bestOrder)) {
                best = const_cast<GameObject*>(o);
                bestOrder = a->order;
            }
        }
        return true;
    });
    return best;
}

GameObject* InputRouter::Raycast(Vector2 p) const {
    // Any UI hit hides the world behind it, whether or not the UI object handles the event.
    if (GameObject* ui = RaycastUI(p)) return ui;
    return RaycastWorld(p);
}

// Sends Exit and Enter only where the two ancestor chains differ. Going from A/B/C to A/D, C and
// then B get Exit, D gets Enter, and A hears nothing because the pointer never left it.
void InputRouter::UpdateHover(GameObject* now) {
    GameObject* old = hover_.get();
    if (old == now) return;
    // Exit the old chain up to the common ancestor, enter the new one.
    std::vector<GameObject*> oldChain, newChain;
    for (GameObject* o = old; o; o = o->parent()) oldChain.push_back(o);
    for (GameObject* o = now; o; o = o->parent()) newChain.push_back(o);
    auto inChain = [](const std::vector<GameObject*>& chain, GameObject* o) {
        return std::find(chain.begin(), chain.end(), o) != chain.end();
    };
    // Updated before the callbacks, so they already see the new hover target.
    hover_ = now;
    data_.pointerEnter = now;
    for (GameObject* o : oldChain)
        if (!inChain(newChain, o)) Send(o, PointerKind::Exit);
    // Runs in reverse so that parents are entered before their children.
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
        if (!inChain(oldChain, *it)) Send(*it, PointerKind::Enter);
}

void InputRouter::Deliver(const Queued& q) {
    switch (q.kind) {
        case Queued::KeyDown:
            Input::SetKey(q.key, true);
            return;
        case Queued::KeyUp:
            Input::SetKey(q.key, false);
            return;
        default:
            break;
    }
    Vector2 last = data_.position;
    data_.delta = q.pos - last;
    data_.position = q.pos;
    if (q.kind == Queued::Down) {
        Input::SetPointer(q.pos, true);
        GameObject* hit = q.hasForced ? q.forced.get() : Raycast(q.pos);
        if (q.hasForced && !hit) return;  // the aimed object is gone
        data_.delta = {0, 0};
        data_.pressPosition = q.pos;
        data_.dragging = false;
        data_.pointerCurrentRaycast = hit;
        // Hover moves first, so Enter comes before Down even when no Move preceded the press, as
        // with touch.
        UpdateHover(hit);
        pressed_ = true;
        dragging_ = false;
        clickCancelled_ = false;
        GameObject* target = HandlerOf(hit, PointerKind::Down);
        if (!target) target = HandlerOf(hit, PointerKind::Click);
        press_ = target;
        data_.pointerPress = target;
        // Chosen apart from the press target, so a press on one object can drag an ancestor of it.
        GameObject* drag = HandlerOf(hit, PointerKind::Drag);
        if (!drag) drag = HandlerOf(hit, PointerKind::BeginDrag);
        drag_ = drag;
        data_.pointerDrag = drag;
        // A target found only through Click does not handle Down itself and is sent none.
        if (target && HandlerOf(target, PointerKind::Down) == target) Send(target, PointerKind::Down);
        return;
    }
    if (q.kind == Queued::Move) {
        Input::SetPointerPosition(q.pos);
        // Measured from the press point and not from the last move, so slow movement adds up. From
        // (100, 100) to (106, 108) is a distance of 10, which starts a drag if dragThreshold is 10
        // or less.
        if (pressed_ && drag_ && !dragging_ && Vector2::Distance(q.pos, data_.pressPosition) >= dragThreshold) {
            // Set before the ray cast below, so Skipped can already leave out the dragged object
            // on this same move.
            dragging_ = true;
            data_.dragging = true;
            // Dragging a different object gives up the click; an object that is both pressed and
            // dragged can still be clicked.
            if (drag_.get() != press_.get()) clickCancelled_ = true;
            data_.pointerCurrentRaycast = hover_;
            Send(drag_.get(), PointerKind::BeginDrag);
        }
        // Hover follows the pointer during a drag too (the dragged object may be excluded).
        GameObject* hit = Raycast(q.pos);
        data_.pointerCurrentRaycast = hit;
        UpdateHover(hit);
        if (dragging_ && drag_) Send(drag_.get(), PointerKind::Drag);
        return;
    }
    // Up.
    Input::SetPointer(q.pos, false);
    // Without an accepted press, a release changes only the Input state and the pointer position.
    if (!pressed_) return;
    GameObject* hit = q.hasForced ? q.forced.get() : Raycast(q.pos);
    data_.pointerCurrentRaycast = hit;
    GameObject* press = press_.get();
    if (press && HandlerOf(press, PointerKind::Up) == press) Send(press, PointerKind::Up);
    GameObject* clickHandler = HandlerOf(hit, PointerKind::Click);
    // A click needs the nearest Click handler at the release point to be the pressed object, so
    // releasing elsewhere gives Up without Click.
    if (press && clickHandler == press && !clickCancelled_) Send(press, PointerKind::Click);
    if (dragging_ && drag_) Send(drag_.get(), PointerKind::EndDrag);
    pressed_ = false;
    dragging_ = false;
    data_.dragging = false;
    // Cleared only after Up, Click and EndDrag, so those callbacks can still read the press and
    // drag targets from data_.
    press_.reset();
    drag_.reset();
    data_.pointerPress.reset();
    data_.pointerDrag.reset();
    // A forced hit need not lie under the pointer, so hover is then taken from a new ray cast at
    // the real position.
    UpdateHover(q.hasForced ? Raycast(q.pos) : hit);
}

}  // namespace engine
