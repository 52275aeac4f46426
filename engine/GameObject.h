#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class Component;
class Scene;
template <class T>
constexpr unsigned PointerMaskOf();
template <class T>
constexpr unsigned FrameMaskOf();

// The class number of a component's own (most derived) class: small numbers
// handed out on first use, one per class.
int ComponentClassIdOf(const std::type_info& type);

// c as a T, or nullptr when its class does not derive from T: the same answer
// as dynamic_cast, found once per (class of c, T) and then read from a table
// indexed by c's class number.
template <class T, class C>
T* ComponentCast(C* c) {
    static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN, kNot = PTRDIFF_MIN + 1;
    static std::vector<std::ptrdiff_t> offsets;  // by class number
    const size_t id = size_t(c->ClassId());
    if (id >= offsets.size()) offsets.resize(id + 1, kUnknown);
    std::ptrdiff_t& at = offsets[id];
    if (at == kUnknown) {
        T* t = dynamic_cast<T*>(c);
        at = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : kNot;
    }
    if (at == kNot) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + at);
}

// A node of the scene tree.  The tree owns its objects (a parent owns its
// children) and each object owns its components.  Objects are made with
// Create (or by instantiating a template) and removed with Destroy.
class GameObject final : public Object {
public:
    // Makes an object as the last child of parent (a root object when parent
    // is nullptr) in the active scene.  CreateUI gives it a rect transform.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    static GameObject* CreateUI(std::string name, GameObject* parent = nullptr);

    ~GameObject() override;

    std::string name;
    std::string tag;
    bool CompareTag(std::string_view t) const { return tag == t; }

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    // The rect values of a UI object; nullptr for a world object.
    RectTransform* rectTransform() const { return hasRect_ ? &rect_ : nullptr; }
    RectTransform* AddRectTransform();

    // Active flags: activeSelf is the object's own switch; activeInHierarchy
    // also needs every ancestor active (and the object alive).
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_ && IsAlive(); }
    void SetActive(bool active);

    // Tree.  parent() is nullptr for a root object.
    GameObject* parent() const;
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    GameObject* GetChild(int index) const;
    // A copy of the child list (safe to iterate while the tree changes).
    std::vector<GameObject*> Children() const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const GameObject* ancestor) const;  // true for itself too
    // The names from the root down to this object, joined by '/'.
    std::string Path() const;

    // Finds a live descendant by path "a/b/c" below this object (inactive
    // objects included; names may hold blanks and brackets).  The empty path
    // answers the object itself.
    GameObject* FindChild(std::string_view path) const;

    // Global finds in the active scene, live and active objects only.  A name
    // with '/' is a path from a root object ("Canvas/start scene/btn2").
    static GameObject* Find(std::string_view nameOrPath, bool includeInactive = false);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        SetClassId(*raw, T::template ClassIdOf<T>());
        AttachComponent(std::move(c), PointerMaskOf<T>(), FrameMaskOf<T>());
        return raw;
    }
    // By registered type name; nullptr (and a log line) for an unknown name.
    Component* AddComponent(std::string_view typeName);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && t->IsAlive()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && t->IsAlive()) out.push_back(t);
        return out;
    }
    // Searches this object and its descendants in tree order (only active
    // ones unless includeInactive).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Walk(includeInactive, [&](const GameObject* o) {
            found = o->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Walk(includeInactive, [&](const GameObject* o) {
            for (T* t : o->GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent())
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    Component* GetComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Visits this object and its live descendants in tree order (pre-order);
    // the visitor returns false to stop.  Inactive subtrees are skipped unless
    // includeInactive.
    template <class F>
    bool Walk(bool includeInactive, F&& visit) const {
        if (!IsAlive() || (!includeInactive && !activeInHierarchy())) return true;
        if (!visit(this)) return false;
        for (size_t i = 0; i < children_.size(); ++i)
            if (!children_[i]->Walk(includeInactive, visit)) return false;
        return true;
    }

private:
    friend class Scene;
    friend class Component;
    friend class TemplateLoader;
    friend class RectLayout;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    friend void Destroy(GameObject*, float);
    struct RootTag {};
    GameObject(std::string name, Scene* scene);

    void AttachComponent(std::unique_ptr<Component> c, unsigned pointerMask, unsigned frameMask);
    static void SetClassId(Component& c, int id);
    void AttachComponent(std::unique_ptr<Component> c);  // masks already set
    void RefreshActive();           // recomputes activeInHierarchy for the subtree
    void SyncComponents();          // runs enable/disable callbacks for the subtree
    void MarkDeadTree();

    Scene* scene_;
    GameObject* parent_ = nullptr;  // the scene's hidden root for root objects
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_{this};
    mutable RectTransform rect_;  // held in place; there only when hasRect_
    bool hasRect_ = false;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyQueued_ = false;
    // Where the last rect layout pass that placed this object keeps its node.
    mutable std::uint64_t layoutPass_ = 0;
    mutable std::uint32_t layoutIndex_ = 0;
};

// Marks the object (with its subtree) or the component dead at once; the
// scene frees it at the end of the frame.  nullptr and dead targets are ignored.
void Destroy(GameObject* obj);
void Destroy(Component* component);
// Destroys after the given seconds of frame time.
void Destroy(GameObject* obj, float delaySeconds);

// Compatibility no-op: the game never switches scenes.
inline void DontDestroyOnLoad(GameObject*) {}

}  // namespace engine
