#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/Component.h"

namespace engine {

class Component;

// Component types by name, so that templates can name them ("Image",
// "LoginScene"), plus methods by name that template button listeners call.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static void Register(std::string name, std::type_index type, Factory factory);
    static std::unique_ptr<Component> Create(std::string_view name);
    // The factory of a name (it stays valid, and follows a later
    // registration of the same name), or nullptr.
    static const Factory* FactoryOf(std::string_view name);
    // How many names are registered (a name registered later changes it).
    static std::size_t Count();
    static bool Has(std::string_view name);
    // The registered name of a type, or "" when it is not registered.
    static std::string NameOf(std::type_index type);
    static std::vector<std::string> Names();

    using Method = std::function<void(Component&)>;
    static void RegisterMethod(std::type_index type, std::string name, Method method);
    // Calls the method named for the component's type; false when unknown.
    static bool Invoke(Component& target, std::string_view method);
};

template <class T>
struct ComponentRegistrar {
    explicit ComponentRegistrar(const char* name) {
        ComponentRegistry::Register(name, typeid(T), [] { return Component::Make<T>(); });
    }
};

template <class T>
struct MethodRegistrar {
    MethodRegistrar(const char* name, void (T::*method)()) {
        ComponentRegistry::RegisterMethod(typeid(T), name,
                                          [method](Component& c) { (static_cast<T&>(c).*method)(); });
    }
};

}  // namespace engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)

// In a .cpp file: ENGINE_REGISTER_COMPONENT(LoginScene); the type name is the
// name templates use.
#define ENGINE_REGISTER_COMPONENT(Type) \
    static const ::engine::ComponentRegistrar<Type> ENGINE_CONCAT(engine_component_, __COUNTER__)(#Type)
// Same with an explicit name (for a type inside a namespace).
#define ENGINE_REGISTER_COMPONENT_AS(Type, Name) \
    static const ::engine::ComponentRegistrar<Type> ENGINE_CONCAT(engine_component_, __COUNTER__)(Name)
// A parameterless method that template listeners may call by name:
// ENGINE_REGISTER_METHOD(LoginScene, OnStartButton);
#define ENGINE_REGISTER_METHOD(Type, Method)                                                         \
    static const ::engine::MethodRegistrar<Type> ENGINE_CONCAT(engine_method_, __COUNTER__)(#Method, \
                                                                                           &Type::Method)
