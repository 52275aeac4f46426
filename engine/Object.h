#pragma once
#include <memory>
#include <type_traits>

namespace engine {

// Base of everything that lives in the scene (objects and components).  An
// object is alive until it is destroyed; destruction marks it dead at once and
// the scene frees it at the end of the frame.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // False from the moment Destroy was called on it (or on an ancestor).
    bool IsAlive() const { return !dead_; }

    // Shared flag that a handle keeps: true while the object is alive.
    const std::shared_ptr<bool>& LifeToken() const;

    // A number that moves on whenever the scene trees change in a way a
    // lookup could see: an object or component made, attached, moved,
    // switched on or off, or destroyed.  Answers cached against it (a
    // widget's canvas groups, the frame's component list) stay right while
    // it holds.
    static unsigned long long TreeGeneration() { return treeGeneration_; }
    static void NoteTreeChange() { ++treeGeneration_; }

protected:
    void MarkDead();

private:
    bool dead_ = false;
    mutable std::shared_ptr<bool> life_;
    static inline unsigned long long treeGeneration_ = 1;
};

// A weak reference to an object or component: get() answers the target while
// it is alive and nullptr once it has been destroyed (even before it is freed).
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) {
        reset(other.get());
    }

    void reset(T* target = nullptr) {
        ptr_ = target;
        life_ = target ? static_cast<const Object*>(target)->LifeToken() : nullptr;
    }
    T* get() const { return (ptr_ && life_ && *life_) ? ptr_ : nullptr; }
    bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    Handle& operator=(T* target) {
        reset(target);
        return *this;
    }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<bool> life_;
};

// True when p is a live object (nullptr and destroyed objects answer false).
inline bool IsAlive(const Object* p) { return p && p->IsAlive(); }

}  // namespace engine
