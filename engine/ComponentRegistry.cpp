/*
 * Keeps the process-wide tables that map names to component factories, types to names, and types
 * to their callable methods. Registration fills them, and templates and Component look things up
 * in them.
 */
#include "engine/ComponentRegistry.h"

#include <cxxabi.h>

#include <map>
#include <unordered_map>

#include "engine/Component.h"

namespace engine {
namespace {

struct Registry {
    std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    // The same factories by name for lookups (views of the map's own keys).
    std::unordered_map<std::string_view, const ComponentRegistry::Factory*> byName;
    std::unordered_map<std::type_index, std::string> names;
    std::unordered_map<std::type_index, std::map<std::string, ComponentRegistry::Method, std::less<>>> methods;
};

// Built on first use, so registrars running as static initialisers in other .cpp files find it
// ready whatever their order.
Registry& R() {
    static Registry r;
    return r;
}

}  // namespace

void ComponentRegistry::Register(std::string name, std::type_index type, Factory factory) {
    // Must copy the name before it is moved into the map below. A type registered under two names
    // reports the later one, while both names still create it.
    R().names[type] = name;
    auto& slot = R().factories[std::move(name)];
    slot = std::move(factory);
    // The key view and the slot pointer stay valid because std::map nodes do not move; registering
    // a name again assigns into the same slot.
    R().byName[R().factories.find(R().names[type])->first] = &slot;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = R().byName.find(name);
    if (it == R().byName.end()) return nullptr;
    return (*it->second)();
}

const ComponentRegistry::Factory* ComponentRegistry::FactoryOf(std::string_view name) {
    auto it = R().byName.find(name);
    return it == R().byName.end() ? nullptr : it->second;
}

std::size_t ComponentRegistry::Count() { return R().factories.size(); }

bool ComponentRegistry::Has(std::string_view name) { return R().byName.count(name) != 0; }

std::string ComponentRegistry::NameOf(std::type_index type) {
    auto it = R().names.find(type);
    return it == R().names.end() ? std::string() : it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, f] : R().factories) out.push_back(name);
    return out;
}

void ComponentRegistry::RegisterMethod(std::type_index type, std::string name, Method method) {
    R().methods[type][std::move(name)] = std::move(method);
}

bool ComponentRegistry::Invoke(Component& target, std::string_view method) {
    // Looks up the exact dynamic type, so a method registered for a base class is not found
    // through a derived one.
    auto it = R().methods.find(typeid(target));
    if (it == R().methods.end()) return false;
    auto m = it->second.find(method);
    if (m == it->second.end()) return false;
    m->second(target);
    return true;
}

}  // namespace engine
