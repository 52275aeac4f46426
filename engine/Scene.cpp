/*
 * Runs the frame loop of a scene over objects hung under one hidden root. Work that would pull
 * memory from under a running callback is put off: destroyed objects and components wait in
 * pending lists for FlushDestroyed, and stopped routines are only marked done until
 * CleanupRoutines frees their coroutine frames. Step ties these together by walking component
 * lists cached against the tree generation and resuming routines at two points of the frame.
 * Scenes form a chain through previous_, a plain pointer, so they must end in the reverse order of
 * their making.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/InputRouter.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {
Scene* g_active = nullptr;
}

// g_active still names the previous scene while root_ and input_ are built; this scene takes over
// once both exist.
Scene::Scene() : previous_(g_active) {
    root_ = std::unique_ptr<GameObject>(new GameObject("<root>", this));
    input_ = std::make_unique<InputRouter>(*this);
    g_active = this;
}

Scene::~Scene() {
    // Routine frames first: they may hold handles into the tree.
    for (auto& e : routines_)
        if (e.state && e.state->top) e.state->top.destroy();
    routines_.clear();
    input_.reset();
    root_.reset();
    if (g_active == this) g_active = previous_;
}

Scene* Scene::Active() { return g_active; }

std::vector<GameObject*> Scene::Roots() const { return root_->Children(); }

size_t Scene::ObjectCount() const {
    size_t n = 0;
    root_->Walk(true, [&](const GameObject*) {
        ++n;
        return true;
    });
    // The walk counts the hidden root too: with three objects in the scene n is 4 and the result
    // 3.
    return n - 1;
}

void Scene::CollectComponents(FrameLists& out) const {
    out.start.clear();
    out.update.clear();
    out.late.clear();
    root_->Walk(false, [&](const GameObject* o) {
        // A component is stepped only for the frame callbacks its class has.
        for (const auto& c : o->components_) {
            Component* k = c.get();
            if (!k->enabledState_ || k->frameMask_ == 0) continue;
            // Goes in even without kFrameStart: Step sets started_ from this list, and Update and
            // LateUpdate are held back until that flag is set.
            if (!k->started_) out.start.push_back(k);
            if (k->frameMask_ & kFrameUpdate) out.update.push_back(k);
            if (k->frameMask_ & kFrameLateUpdate) out.late.push_back(k);
        }
        return true;
    });
}

void Scene::Step(float dt) {
    Time::Advance(dt);

    // Delayed destroys.
    if (!delayed_.empty()) {
        float d = Time::deltaTime();
        // Gathered first and destroyed after the loop, so nothing Destroy does to delayed_ can
        // upset the iterator.
        std::vector<Delayed> due;
        for (auto it = delayed_.begin(); it != delayed_.end();) {
            it->secondsLeft -= d;
            if (!it->target) {
                it = delayed_.erase(it);
            } else if (it->secondsLeft <= 1e-5f) {
                // The tolerance absorbs rounding: a delay of 0.3 at 0.1 a frame falls due on the
                // third frame even if a tiny rest above zero is left.
                due.push_back(*it);
                it = delayed_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& d2 : due) Destroy(d2.target.get());
    }

    input_->Process();

    // The lists are made again only after the trees changed.  Their pointers
    // stay valid for the whole frame: nothing is freed before FlushDestroyed.
    // A callback that steps a scene itself walks lists of its own.
    FrameLists nested;
    FrameLists* lists = &lists_;
    if (stepping_) {
        CollectComponents(nested);
        lists = &nested;
    } else if (collectedAt_ != Object::TreeGeneration()) {
        CollectComponents(lists_);
        collectedAt_ = Object::TreeGeneration();
    }
    // A nested Step leaves stepping_ set, so lists_ stays reserved for the outer loops still
    // walking it.
    const bool outer = !stepping_;
    stepping_ = true;
    for (Component* c : lists->start) {
        // Checked again at its turn, because an earlier callback may have disabled or destroyed
        // the component, or a nested Step may have started it.
        if (!c->started_ && c->enabledState_ && c->IsAlive()) {
            // Set before the call, so a Step made from inside Start does not start the component
            // twice.
            c->started_ = true;
            if (c->frameMask_ & kFrameStart) c->Start();
        }
    }
    for (Component* c : lists->update)
        if (c->started_ && c->enabledState_ && c->IsAlive()) c->Update();
    ResumeRoutines(false);
    for (Component* c : lists->late)
        if (c->started_ && c->enabledState_ && c->IsAlive()) c->LateUpdate();
    if (outer) stepping_ = false;
    if (render_) render_();
    ResumeRoutines(true);
    // Coroutine frames go before the objects, and both after the last routines have run, so what
    // those destroy is still freed in this frame.
    CleanupRoutines();
    FlushDestroyed();
    input_->EndFrame();
}

// Each round runs the callbacks of a batch before freeing that batch. The cap of 64 rounds ends
// the loop when callbacks keep destroying more; the rest stays queued for the next flush.
void Scene::FlushDestroyed() {
    // Callbacks may destroy more; keep going until nothing is left.
    for (int round = 0; round < 64 && (!pendingObjects_.empty() || !pendingComponents_.empty()); ++round) {
        std::vector<Component*> comps;
        // Swapped out because the callbacks below may add to the pending list while this batch is
        // being walked.
        comps.swap(pendingComponents_);
        for (Component* c : comps) {
            GameObject* go = c->gameObject();
            if (go->destroyQueued_ || !go->IsAlive()) continue;  // goes with its object
            if (c->enabledState_) {
                c->enabledState_ = false;
                Object::NoteTreeChange();
                StopRoutinesOf(c);
                c->OnDisable();
            }
            if (c->awoken_ && !c->destroyedCalled_) {
                c->destroyedCalled_ = true;
                c->OnDestroy();
            }
        }
        for (Component* c : comps) {
            GameObject* go = c->gameObject();
            // Tested again: a callback in the loop above may have queued the whole object, which
            // then takes the component with it.
            if (go->destroyQueued_ || !go->IsAlive()) continue;
            auto& v = go->components_;
            v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.get() == c; }), v.end());
        }

        std::vector<GameObject*> objs;
        objs.swap(pendingObjects_);
        // Only the topmost destroyed objects; their subtrees go with them.
        std::vector<GameObject*> tops;
        for (GameObject* o : objs) {
            bool covered = false;
            // With a parent and its child both queued, the child finds the parent's flag here and
            // only the parent enters tops.
            for (GameObject* p = o->parent_; p; p = p->parent_)
                if (p->destroyQueued_) covered = true;
            if (!covered && std::find(tops.begin(), tops.end(), o) == tops.end()) tops.push_back(o);
        }
        // Disable and destruction callbacks, children first.
        std::function<void(GameObject*)> finish = [&](GameObject* o) {
            // Indexes and a fresh size() each turn, since a callback may add children or
            // components and move the vector's storage.
            for (size_t i = 0; i < o->children_.size(); ++i) finish(o->children_[i].get());
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                if (c->enabledState_) {
                    c->enabledState_ = false;
                Object::NoteTreeChange();
                    StopRoutinesOf(c);
                    c->OnDisable();
                }
                if (c->awoken_ && !c->destroyedCalled_) {
                    c->destroyedCalled_ = true;
                    c->OnDestroy();
                }
            }
        };
        for (GameObject* o : tops) finish(o);
        for (GameObject* o : tops) {
            GameObject* parent = o->parent_;
            auto& v = parent->children_;
            auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == o; });
            if (it == v.end()) continue;
            // Taken out of children_ before it is freed, so the parent's list no longer holds it
            // while destructors run.
            std::unique_ptr<GameObject> doomed = std::move(*it);
            v.erase(it);
            doomed.reset();
        }
    }
    CleanupRoutines();
}

// ---- routines ----------------------------------------------------------

RoutineId Scene::StartRoutine(Component* owner, Routine routine) {
    RoutineEntry e;
    e.owner = owner;
    e.state = std::make_unique<RoutineState>();
    e.state->id = nextRoutineId_++;
    e.state->top = routine.release();
    e.state->leaf = e.state->top;
    e.state->top.promise().runner = e.state.get();
    RoutineId id{e.state->id};
    // Kept because e is moved from below, and because the first resume may start another routine
    // and make routines_ grow. The state is on the heap and stays put, which also keeps the runner
    // pointer valid.
    RoutineState* st = e.state.get();
    routines_.push_back(std::move(e));
    // Runs at once up to the first wait.
    st->leaf.resume();
    return id;
}

// Only marks the entry. A routine may stop itself, and a coroutine frame must not be destroyed
// while it is running.
void Scene::StopRoutine(RoutineId id) {
    for (auto& e : routines_)
        if (e.state && e.state->id == id.id) e.state->done = true;
}

void Scene::StopRoutinesOf(const Component* owner) {
    for (auto& e : routines_)
        if (e.state && e.owner.get() == owner) e.state->done = true;
    // Dead owners no longer answer through their handle; they are caught in Resume.
}

size_t Scene::RoutineCount() const {
    size_t n = 0;
    for (auto& e : routines_)
        if (e.state && !e.state->done && e.owner) ++n;
    return n;
}

void Scene::Resume(RoutineEntry& e) {
    RoutineState& st = *e.state;
    Component* owner = e.owner.get();
    // An inactive object ends the routine for good; it does not pause it.
    if (!owner || !owner->gameObject()->activeInHierarchy()) {
        st.done = true;
        return;
    }
    // Cleared before resuming, as the body sets its next wait while it runs.
    st.wait = WaitKind::None;
    st.until = nullptr;
    st.leaf.resume();
}

void Scene::ResumeRoutines(bool endOfFrame) {
    // Routines started during this pass wait for the next one.
    size_t count = routines_.size();
    int frame = Time::frameCount();
    // Goes by index, since a resumed routine may start others and so move the entries.
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& e = routines_[i];
        if (!e.state || e.state->done) continue;
        RoutineState& st = *e.state;
        if (!e.owner) {
            st.done = true;
            continue;
        }
        switch (st.wait) {
            case WaitKind::EndOfFrame:
                if (endOfFrame) Resume(routines_[i]);
                break;
            case WaitKind::Frame:
                if (!endOfFrame && st.waitFrame < frame) Resume(routines_[i]);
                break;
            case WaitKind::Seconds:
                // The count begins in the frame after the wait was set. A wait of 0.25 at 0.1 a
                // frame leaves 0.15, then 0.05, and resumes on the third.
                if (!endOfFrame && st.waitFrame < frame) {
                    st.secondsLeft -= Time::deltaTime();
                    if (st.secondsLeft <= 1e-5f) Resume(routines_[i]);
                }
                break;
            case WaitKind::Until:
                if (!endOfFrame && st.waitFrame < frame && (!st.until || st.until())) Resume(routines_[i]);
                break;
            case WaitKind::None:
                break;
        }
    }
}

void Scene::CleanupRoutines() {
    for (auto& e : routines_) {
        if (e.state && (e.state->done || !e.owner)) {
            if (e.state->top) e.state->top.destroy();
            e.state.reset();
        }
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& e) { return !e.state; }),
                    routines_.end());
}

}  // namespace engine
