#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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
//
// FieldKeys is the keys of one component entry, listed once when a template
// is first built (in file order, so the first of a repeated key answers, as
// a lookup in the entry does); the reader then finds a key without walking
// the JSON object.
struct FieldKeys {
    struct Entry {
        std::string_view key;
        json::Node value;
        mutable std::optional<Color> color;  // the value read as a colour, once it was
    };
    std::vector<Entry> entries;
    std::uint64_t lengths = 0;  // bit (length % 64) set for each key's length

    explicit FieldKeys(json::Node data);
    const Entry* Find(std::string_view key) const {
        if (!(lengths >> (key.size() % 64) & 1)) return nullptr;
        for (const Entry& e : entries)
            if (e.key == key) return &e;
        return nullptr;
    }
};

class FieldReader {
public:
    // The names are used in log lines and must outlive the reader; keys,
    // when given, are data's keys (FieldKeys of the same entry).
    FieldReader(json::Node data, GameObject* templateRoot, std::string_view templateName,
                std::string_view componentType, const FieldKeys* keys = nullptr);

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
    std::string_view template_;
    std::string_view type_;
    const FieldKeys* keys_;
};

}  // namespace engine
