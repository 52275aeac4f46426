/*
 * Decides which of the registered screens may react when the Back key is released. Listeners sit
 * as handles in a function-local list. On a release, each live and enabled one gets a path of
 * sibling indices, and the greatest path wins because it is drawn last. The frame of the last
 * claimed release is kept beside the list, so a second claim in that frame is refused.
 */
#include "core/hub/BackKey.h"

#include <algorithm>
#include <vector>

#include "core/hub/SceneMgr.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Time.h"

namespace {

std::vector<engine::Handle<engine::Component>>& Listeners() {
    static std::vector<engine::Handle<engine::Component>> listeners;
    return listeners;
}

int& TakenFrame() {
    static int frame = -1;
    return frame;
}

// Sibling indices from the root down: a later path draws over an earlier one,
// and a child over its parent.
std::vector<int> DrawPath(const engine::GameObject* obj) {
    std::vector<int> path;
    for (const engine::GameObject* o = obj; o; o = o->parent()) path.push_back(o->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

void BackKey::Listen(engine::Component* screen) {
    if (!engine::IsAlive(screen)) return;
    auto& listeners = Listeners();
    // Only destroyed listeners are pruned; a disabled one stays listed, so it counts again once
    // re-enabled.
    std::erase_if(listeners, [](const auto& h) { return !h.alive(); });
    for (const auto& h : listeners)
        if (h.get() == screen) return;
    listeners.emplace_back(screen);
}

bool BackKey::Released(engine::Component* screen) {
    if (!engine::IsAlive(screen) || !engine::Input::GetKeyUp(engine::kBackKey)) return false;
    // Without this, a winner that disables itself in its handler would let the screen below win
    // the same release.
    if (TakenFrame() == engine::Time::frameCount()) return false;
    engine::Component* top = nullptr;
    std::vector<int> topPath;
    for (const auto& h : Listeners()) {
        engine::Component* c = h.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        std::vector<int> path = DrawPath(c->gameObject());
        // Vectors compare element by element: {0,3} beats {0,2,1}, and {0,2,1} beats its own
        // parent {0,2}.
        if (!top || path > topPath) {
            top = c;
            topPath = std::move(path);
        }
    }
    // A covered screen that asks first gets false and leaves the release unclaimed for the top
    // one.
    if (top != screen) return false;
    TakenFrame() = engine::Time::frameCount();
    return true;
}

bool BackKey::Uncovered(engine::Component* screen) {
    if (!engine::IsAlive(screen)) return false;
    // The screen's own object under the canvas (the screen itself, or the
    // screen it is nested in).
    const engine::GameObject* top = screen->gameObject();
    while (top->parent() && top->parent()->name != "Canvas") top = top->parent();
    const engine::GameObject* canvas = top->parent();
    if (!canvas) return true;
    bool after = false;
    for (const engine::GameObject* child : canvas->Children()) {
        if (child == top) {
            after = true;
            continue;
        }
        if (after && child->activeInHierarchy() && child->name != SceneMgr::kToastName) return false;
    }
    return true;
}

void BackKey::Reset() {
    Listeners().clear();
    TakenFrame() = -1;
}
