#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/json/Json.h"

namespace engine {

// Hands a component the values written for it in a template.  Each call
// fills one member when the key is present and has the right kind of value;
// otherwise the member keeps its value (a wrong kind also logs a line).
// Object references are paths relative to the template's root object ("" is
// the root itself, "center/Image/Text" a descendant).
class FieldReader {
public:
    FieldReader(json::Node data, GameObject* templateRoot, std::string templateName, std::string componentType);

    bool Has(const char* key) const;
    // The value written under the key, for fields of a shape of their own.
    std::optional<json::Node> Raw(const char* key) const;

    bool operator()(const char* key, bool& out);
    bool operator()(const char* key, int& out);
    bool operator()(const char* key, float& out);
    bool operator()(const char* key, double& out);
    bool operator()(const char* key, std::string& out);
    bool operator()(const char* key, Vector2& out);
    bool operator()(const char* key, Vector3& out);
    bool operator()(const char* key, Color& out);
    bool operator()(const char* key, std::vector<std::string>& out);
    bool operator()(const char* key, std::vector<int>& out);
    bool operator()(const char* key, std::vector<float>& out);
    bool operator()(const char* key, GameObject*& out);
    bool operator()(const char* key, Handle<GameObject>& out);
    bool operator()(const char* key, std::vector<GameObject*>& out);
    bool operator()(const char* key, std::vector<Handle<GameObject>>& out);
    // A component on the object at the path.
    template <class T>
        requires std::is_base_of_v<Component, T>
    bool operator()(const char* key, T*& out) {
        GameObject* obj = nullptr;
        if (!(*this)(key, obj)) return false;
        T* c = obj ? obj->GetComponent<T>() : nullptr;
        if (obj && !c) Problem(key, "names an object without that component");
        if (c) out = c;
        return c != nullptr;
    }
    template <class T>
        requires std::is_base_of_v<Component, T>
    bool operator()(const char* key, Handle<T>& out) {
        T* c = nullptr;
        if (!(*this)(key, c)) return false;
        out = c;
        return true;
    }

    // The object at a path relative to the template root (nullptr + log when missing).
    GameObject* Resolve(const std::string& path, const char* key);
    GameObject* templateRoot() const { return root_; }
    void Problem(const char* key, const char* what);

private:
    json::Node data_;
    GameObject* root_;
    std::string template_;
    std::string type_;
};

}  // namespace engine
