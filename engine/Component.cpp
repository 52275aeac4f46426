/*
 * Turns changes of a component's state into lifecycle callbacks, and gives components class
 * numbers, names, pointer dispatch and routines. SetEnabled only records the wish; Sync compares
 * it with the object's state and fires whatever is due. Routines are handed to the active scene
 * with the component as owner.
 */
#include "engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeindex>
#include <unordered_map>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace engine {

Component::~Component() = default;

int ComponentClassIdOf(const std::type_info& type) {
    // The size is read before the insertion, so the first class gets 0, the next 1, and a known
    // class keeps its number. ClassName relies on these dense numbers to index its vector.
    static std::unordered_map<std::type_index, int> ids;
    return ids.try_emplace(std::type_index(type), int(ids.size())).first->second;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Sync();
}

void Component::Sync() {
    if (!go_) return;
    bool objectActive = IsAlive() && go_->activeInHierarchy();
    // Awake does not depend on enabled_: a switched-off component on an active object still wakes,
    // but gets no OnEnable.
    if (objectActive && !awoken_) {
        awoken_ = true;
        Awake();
        // Awake may have destroyed the component or deactivated its object, so the state is read
        // again before OnEnable is considered.
        objectActive = IsAlive() && go_->activeInHierarchy();
    }
    bool want = objectActive && enabled_;
    if (want && !enabledState_) {
        // The flag changes before the callback, so a nested Sync from inside OnEnable does not
        // fire it a second time.
        enabledState_ = true;
        NoteTreeChange();
        OnEnable();
    } else if (!want && enabledState_) {
        enabledState_ = false;
        NoteTreeChange();
        // Routines stop with their object (not when the component alone is switched off).
        if (!objectActive) {
            if (Scene* s = Scene::Active()) s->StopRoutinesOf(this);
        }
        OnDisable();
    }
}

const std::string& Component::ClassName() const {
    static std::vector<std::string> names;  // by class number; "" not yet found
    const size_t id = size_t(ClassId());
    if (id >= names.size()) names.resize(id + 1);
    if (names[id].empty()) names[id] = TypeName();
    return names[id];
}

std::string Component::TypeName() const {
    std::string name = ComponentRegistry::NameOf(typeid(*this));
    if (!name.empty()) return name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    if (status == 0 && demangled) {
        name = demangled;
        std::free(demangled);
    } else {
        name = typeid(*this).name();
    }
    // Drops the namespaces: "game::LoginScene" becomes "LoginScene".
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

namespace {

using PointerMember = void (Component::*)(PointerEventData&);

// Indexed by IndexOf, so the order here must match the bit order of PointerKind.
constexpr PointerMember kMembers[] = {
    &Component::OnPointerDown, &Component::OnPointerUp,  &Component::OnPointerClick, &Component::OnPointerEnter,
    &Component::OnPointerExit, &Component::OnBeginDrag, &Component::OnDrag,         &Component::OnEndDrag,
};

// Position of the highest set bit: 4 is shifted twice to reach 1, giving 2, the slot of
// OnPointerClick.
int IndexOf(PointerKind kind) {
    unsigned v = unsigned(kind);
    int i = 0;
    while (v > 1) {
        v >>= 1;
        ++i;
    }
    return i;
}

}  // namespace

bool Component::Handles(PointerKind kind) const { return (pointerMask_ & unsigned(kind)) != 0; }

void Component::SendPointer(PointerKind kind, PointerEventData& data) {
    (this->*kMembers[IndexOf(kind)])(data);
}

bool Component::Invoke(std::string_view method) { return ComponentRegistry::Invoke(*this, method); }

RoutineId Component::StartCoroutine(Routine routine) {
    Scene* scene = Scene::Active();
    if (!scene || !routine.valid()) return {};
    // An inactive object is refused here because Sync stops routines only at the moment of
    // deactivation.
    if (!IsAlive() || !go_->activeInHierarchy()) {
        Log::Error("routine not started: object " + go_->name + " is inactive");
        return {};
    }
    return scene->StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
    if (Scene* s = Scene::Active()) s->StopRoutine(id);
}

void Component::StopAllCoroutines() {
    if (Scene* s = Scene::Active()) s->StopRoutinesOf(this);
}

}  // namespace engine
