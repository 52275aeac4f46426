#include "engine/FieldReader.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace engine {

using nlohmann::json;

FieldReader::FieldReader(const json& data, GameObject* templateRoot, std::string templateName,
                         std::string componentType)
    : data_(data), root_(templateRoot), template_(std::move(templateName)), type_(std::move(componentType)) {}

const json* FieldReader::Raw(const char* key) const {
    if (!data_.is_object()) return nullptr;
    auto it = data_.find(key);
    return it == data_.end() ? nullptr : &*it;
}

bool FieldReader::Has(const char* key) const { return Raw(key) != nullptr; }

void FieldReader::Problem(const char* key, const char* what) {
    Log::Error("template " + template_ + ": " + type_ + "." + key + " " + what);
}

bool FieldReader::operator()(const char* key, bool& out) {
    const json* v = Raw(key);
    if (!v) return false;
    if (!v->is_boolean()) return Problem(key, "is not true or false"), false;
    out = v->get<bool>();
    return true;
}

bool FieldReader::operator()(const char* key, int& out) {
    const json* v = Raw(key);
    if (!v) return false;
    if (!v->is_number()) return Problem(key, "is not a number"), false;
    out = v->is_number_integer() ? v->get<int>() : int(v->get<double>());
    return true;
}

bool FieldReader::operator()(const char* key, float& out) {
    const json* v = Raw(key);
    if (!v) return false;
    if (!v->is_number()) return Problem(key, "is not a number"), false;
    out = v->get<float>();
    return true;
}

bool FieldReader::operator()(const char* key, double& out) {
    const json* v = Raw(key);
    if (!v) return false;
    if (!v->is_number()) return Problem(key, "is not a number"), false;
    out = v->get<double>();
    return true;
}

bool FieldReader::operator()(const char* key, std::string& out) {
    const json* v = Raw(key);
    if (!v) return false;
    if (!v->is_string()) return Problem(key, "is not text"), false;
    out = v->get<std::string>();
    return true;
}

namespace {
bool FloatList(const json& v, float* out, size_t n) {
    if (!v.is_array() || v.size() < 2 || v.size() > n) return false;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}
}  // namespace

bool FieldReader::operator()(const char* key, Vector2& out) {
    const json* v = Raw(key);
    if (!v) return false;
    float f[2] = {out.x, out.y};
    if (!FloatList(*v, f, 2)) return Problem(key, "is not [x, y]"), false;
    out = {f[0], f[1]};
    return true;
}

bool FieldReader::operator()(const char* key, Vector3& out) {
    const json* v = Raw(key);
    if (!v) return false;
    float f[3] = {out.x, out.y, out.z};
    if (!FloatList(*v, f, 3)) return Problem(key, "is not [x, y, z]"), false;
    out = {f[0], f[1], f[2]};
    return true;
}

bool FieldReader::operator()(const char* key, Color& out) {
    const json* v = Raw(key);
    if (!v) return false;
    if (v->is_string()) {
        if (Color::Parse(v->get<std::string>(), out)) return true;
    } else {
        float f[4] = {1, 1, 1, 1};
        if (FloatList(*v, f, 4) && v->size() >= 3) {
            out = {f[0], f[1], f[2], v->size() == 4 ? f[3] : 1.0f};
            return true;
        }
    }
    Problem(key, "is not a colour (\"#RRGGBB\", \"#RRGGBBAA\", a name or [r, g, b, a])");
    return false;
}

bool FieldReader::operator()(const char* key, std::vector<std::string>& out) {
    const json* v = Raw(key);
    if (!v) return false;
    if (!v->is_array()) return Problem(key, "is not a list of texts"), false;
    std::vector<std::string> r;
    for (auto& e : *v) {
        if (!e.is_string()) return Problem(key, "is not a list of texts"), false;
        r.push_back(e.get<std::string>());
    }
    out = std::move(r);
    return true;
}

bool FieldReader::operator()(const char* key, std::vector<int>& out) {
    const json* v = Raw(key);
    if (!v) return false;
    if (!v->is_array()) return Problem(key, "is not a list of numbers"), false;
    std::vector<int> r;
    for (auto& e : *v) {
        if (!e.is_number()) return Problem(key, "is not a list of numbers"), false;
        r.push_back(e.is_number_integer() ? e.get<int>() : int(e.get<double>()));
    }
    out = std::move(r);
    return true;
}

bool FieldReader::operator()(const char* key, std::vector<float>& out) {
    const json* v = Raw(key);
    if (!v) return false;
    if (!v->is_array()) return Problem(key, "is not a list of numbers"), false;
    std::vector<float> r;
    for (auto& e : *v) {
        if (!e.is_number()) return Problem(key, "is not a list of numbers"), false;
        r.push_back(e.get<float>());
    }
    out = std::move(r);
    return true;
}

GameObject* FieldReader::Resolve(const std::string& path, const char* key) {
    GameObject* obj = root_ ? root_->FindChild(path) : nullptr;
    if (!obj) Log::Error("template " + template_ + ": " + type_ + "." + key + " names no object \"" + path + "\"");
    return obj;
}

bool FieldReader::operator()(const char* key, GameObject*& out) {
    const json* v = Raw(key);
    if (!v) return false;
    if (v->is_null()) {
        out = nullptr;
        return true;
    }
    if (!v->is_string()) return Problem(key, "is not an object path"), false;
    GameObject* obj = Resolve(v->get<std::string>(), key);
    if (!obj) return false;
    out = obj;
    return true;
}

bool FieldReader::operator()(const char* key, Handle<GameObject>& out) {
    GameObject* obj = nullptr;
    if (!(*this)(key, obj)) return false;
    out = obj;
    return true;
}

bool FieldReader::operator()(const char* key, std::vector<GameObject*>& out) {
    const json* v = Raw(key);
    if (!v) return false;
    if (!v->is_array()) return Problem(key, "is not a list of object paths"), false;
    std::vector<GameObject*> r;
    for (auto& e : *v) {
        if (!e.is_string()) return Problem(key, "is not a list of object paths"), false;
        r.push_back(Resolve(e.get<std::string>(), key));
    }
    out = std::move(r);
    return true;
}

bool FieldReader::operator()(const char* key, std::vector<Handle<GameObject>>& out) {
    std::vector<GameObject*> raw;
    if (!(*this)(key, raw)) return false;
    out.assign(raw.begin(), raw.end());
    return true;
}

}  // namespace engine
