#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class Component;
class InputRouter;

// The scene: the tree of objects, the frame loop, routines and pointer input.
// One scene is active at a time (the app makes one; tests make their own).
class Scene {
public:
    Scene();   // becomes the active scene
    ~Scene();  // frees every object; the previous active scene is restored
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* Active();

    // The root objects, in order.
    std::vector<GameObject*> Roots() const;
    // The hidden object whose children are the root objects.
    GameObject* hiddenRoot() const { return root_.get(); }

    // One whole frame with the given frame time:
    //   time advances; delayed destroys fall due; queued pointer input is
    //   delivered; Start for components new since the last frame; Update;
    //   routines waiting a frame / seconds / a condition; LateUpdate; the
    //   render hook; routines waiting for the end of the frame; destroyed
    //   objects and components are freed (children first); key presses of
    //   the frame are cleared.
    void Step(float dt);
    using Hook = std::function<void()>;
    void SetRenderHook(Hook hook) { render_ = std::move(hook); }

    // Frees everything destroyed so far (the end-of-frame step; tests may
    // call it directly).
    void FlushDestroyed();

    InputRouter& input() { return *input_; }

    // Routine bookkeeping (Component::StartCoroutine uses these).
    RoutineId StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Component* owner);
    size_t RoutineCount() const;

    // Number of live objects (tests, benchmarks).
    size_t ObjectCount() const;

private:
    friend class GameObject;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    friend void Destroy(GameObject*, float);

    struct RoutineEntry {
        Handle<Component> owner;
        std::unique_ptr<RoutineState> state;
    };
    void ResumeRoutines(bool endOfFrame);
    void Resume(RoutineEntry& e);
    void CleanupRoutines();
    // The enabled components with frame callbacks, in tree order: those not
    // started yet, those with an Update and those with a LateUpdate.
    struct FrameLists {
        std::vector<Component*> start, update, late;
    };
    void CollectComponents(FrameLists& out) const;

    Scene* previous_;
    std::unique_ptr<GameObject> root_;
    std::vector<GameObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
    struct Delayed {
        Handle<GameObject> target;
        float secondsLeft;
    };
    std::vector<Delayed> delayed_;
    std::vector<RoutineEntry> routines_;
    unsigned long long nextRoutineId_ = 1;
    bool resuming_ = false;
    FrameLists lists_;
    unsigned long long collectedAt_ = 0;  // the tree generation lists_ were made at
    bool stepping_ = false;               // inside the frame callbacks of Step
    std::unique_ptr<InputRouter> input_;
    Hook render_;
};

// The first live, enabled component of type T on an active object (tree
// order), or nullptr.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    Scene* s = Scene::Active();
    return s ? s->hiddenRoot()->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    Scene* s = Scene::Active();
    return s ? s->hiddenRoot()->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace engine
