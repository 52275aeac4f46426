#pragma once
// Base of persistent single-instance components: the first GetMe() makes an
// object named after the type with the component on it and calls OnWake once;
// once that instance has been destroyed, GetMe() answers nothing for good.
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeindex>

#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

template <class T>
class MonoSingleton : public engine::Component {
public:
    static T* GetMe() {
        if (isDelete) return nullptr;
        if (!instance) {
            engine::GameObject* obj = engine::GameObject::Create(TypeName());
            instance = obj->AddComponent<T>();
            instance->OnWake();
        }
        return instance;
    }

    // Called once, right after the instance is made; keeps it across scene changes.
    virtual void OnWake() { engine::DontDestroyOnLoad(gameObject()); }
    void OnDestroy() override { isDelete = true; }

    // Raw on purpose: a destroyed instance is still handed out until the end
    // of its frame, after which isDelete stops GetMe.
    static inline T* instance = nullptr;
    static inline bool isDelete = false;

private:
    static std::string TypeName() {
        std::string name = engine::ComponentRegistry::NameOf(std::type_index(typeid(T)));
        if (!name.empty()) return name;
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        name = (status == 0 && demangled) ? demangled : typeid(T).name();
        std::free(demangled);
        return name;
    }
};
