#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/PointerEvent.h"
#include "engine/Routine.h"

namespace engine {

class FieldReader;
class Routine;
class GameObject;
template <class T>
constexpr unsigned PointerMaskOf();
template <class T>
constexpr unsigned FrameMaskOf();
void Destroy(GameObject*);
void Destroy(Component*);
void Destroy(GameObject*, float);

// Base of all components.  The engine calls, in tree order:
//   Awake      once, when the component first sits on an active object
//              (inside AddComponent / Instantiate / SetActive, before they return)
//   OnEnable   each time it becomes enabled on an active object
//   Start      once, in the frame loop before its first Update
//   Update     each frame; LateUpdate after every Update and the routines
//   OnDisable  each time it stops being enabled (also before OnDestroy)
//   OnDestroy  when it is freed at the end of the frame it was destroyed in
// Pointer callbacks reach the components of the object that takes the event
// (the object hit, or its nearest ancestor with a component overriding that
// callback).
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return go_; }
    Transform* transform() const { return go_->transform(); }
    RectTransform* rectTransform() const { return go_->rectTransform(); }
    const std::string& name() const { return go_->name; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabledState_; }

    template <class T>
    T* GetComponent() const { return go_->GetComponent<T>(); }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return go_->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return go_->GetComponentsInChildren<T>(includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const { return go_->GetComponentInParent<T>(); }

    // The registered type name ("Image", "LoginScene"), else the C++ name.
    std::string TypeName() const;
    // TypeName, found once per class.
    const std::string& ClassName() const;
    // The number of its own class (see ComponentClassIdOf).
    int ClassId() const {
        if (classId_ < 0) classId_ = ComponentClassIdOf(typeid(*this));
        return classId_;
    }
    // The class number of T itself, found once.
    template <class T>
    static int ClassIdOf() {
        static const int id = ComponentClassIdOf(typeid(T));
        return id;
    }

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Pointer callbacks.
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    // True when this component's class overrides the callback of that kind
    // (found at compile time by AddComponent<T> and the type registry; an
    // override must be public to be seen, otherwise it counts as handling).
    bool Handles(PointerKind kind) const;

    // Makes a component of type T with its pointer callbacks noted.
    template <class T, class... Args>
    static std::unique_ptr<T> Make(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        c->pointerMask_ = PointerMaskOf<T>();
        c->frameMask_ = FrameMaskOf<T>();
        c->classId_ = ClassIdOf<T>();
        return c;
    }
    // Sends the callback of that kind.
    void SendPointer(PointerKind kind, PointerEventData& data);

    // Template fields: called once after the template's objects exist and
    // before Awake; the reader fills members from the template's JSON.
    virtual void Fields(FieldReader&) {}

    // Calls a method registered by name for this component's type (button
    // listeners in templates use it).  False when no such method exists.
    bool Invoke(std::string_view method);

    // Routines (see Routine.h): started at once, run until their first
    // wait, then resumed by the frame loop; they end with the component.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

private:
    friend class GameObject;
    friend class Scene;
    friend class TemplateLoader;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    friend void Destroy(GameObject*, float);
    // Runs Awake / OnEnable / OnDisable as the component's state demands.
    void Sync();

    GameObject* go_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledState_ = false;
    bool destroyQueued_ = false;
    bool destroyedCalled_ = false;
    unsigned pointerMask_ = ~0u;  // the callbacks its class overrides
    unsigned frameMask_ = ~0u;    // of Start, Update and LateUpdate (FrameMaskOf)
    mutable int classId_ = -1;    // found on first use
};

// The pointer callbacks that T overrides (one bit per PointerKind).
template <class T>
constexpr unsigned PointerMaskOf() {
    unsigned m = 0;
#define ENGINE_POINTER_BIT(fn, kind)                                                              \
    if constexpr (requires { &T::fn; }) {                                                        \
        if constexpr (!std::is_same_v<decltype(&T::fn), void (Component::*)(PointerEventData&)>) \
            m |= unsigned(PointerKind::kind);                                                     \
    } else {                                                                                      \
        m |= unsigned(PointerKind::kind);                                                         \
    }
    ENGINE_POINTER_BIT(OnPointerDown, Down)
    ENGINE_POINTER_BIT(OnPointerUp, Up)
    ENGINE_POINTER_BIT(OnPointerClick, Click)
    ENGINE_POINTER_BIT(OnPointerEnter, Enter)
    ENGINE_POINTER_BIT(OnPointerExit, Exit)
    ENGINE_POINTER_BIT(OnBeginDrag, BeginDrag)
    ENGINE_POINTER_BIT(OnDrag, Drag)
    ENGINE_POINTER_BIT(OnEndDrag, EndDrag)
#undef ENGINE_POINTER_BIT
    return m;
}

// The frame callbacks that T overrides: bit 0 Start, bit 1 Update, bit 2
// LateUpdate.  The frame loop steps only components whose class overrides one
// of them (an override that is not public counts as one).
enum FrameBit : unsigned { kFrameStart = 1, kFrameUpdate = 2, kFrameLateUpdate = 4 };
template <class T>
constexpr unsigned FrameMaskOf() {
    unsigned m = 0;
#define ENGINE_FRAME_BIT(fn, bit)                                                      \
    if constexpr (requires { &T::fn; }) {                                              \
        if constexpr (!std::is_same_v<decltype(&T::fn), void (Component::*)()>) m |= bit; \
    } else {                                                                           \
        m |= bit;                                                                      \
    }
    ENGINE_FRAME_BIT(Start, kFrameStart)
    ENGINE_FRAME_BIT(Update, kFrameUpdate)
    ENGINE_FRAME_BIT(LateUpdate, kFrameLateUpdate)
#undef ENGINE_FRAME_BIT
    return m;
}

}  // namespace engine
