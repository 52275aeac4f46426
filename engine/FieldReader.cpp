/*
 * Turns the JSON values written for a component into typed C++ fields, leaving a field as it was
 * when its key is absent or its value does not fit. The overloads look the key up through Raw,
 * which uses the prepared FieldKeys index when there is one and the JSON object otherwise, then
 * check the kind, convert and assign. Mismatches go through Problem, so the log line names the
 * template, component and key. Object paths are resolved under the template root, which must
 * therefore already hold the objects named. The only state written back to the shared index is the
 * parsed colour.
 */
#include "engine/FieldReader.h"

#include "engine/FloatToInt.h"
#include "engine/Log.h"

namespace engine {

using json::Node;

namespace {

// A whole number as it is, any other number cut toward zero; false for a
// number outside the int range.
bool AsInt(Node v, int& out) {
    std::int64_t i = 0;
    // An integer GetInt cannot deliver falls through to the double path below, where the range
    // check still applies.
    if (v.kind() == Node::Kind::Integer && v.GetInt(i)) {
        // 3000000000 fits in 64 bits but not in an int, so it is refused here instead of being
        // changed by the cast.
        if (i < INT_MIN || i > INT_MAX) return false;
        out = static_cast<int>(i);
        return true;
    }
    double d = 0;
    return v.GetNumber(d) && DoubleToIntChecked(d, out);
}

// A number as a float; false for one beyond the float range.
bool AsFloat(Node v, float& out) {
    double d = 0;
    return v.GetNumber(d) && DoubleToFloatChecked(d, out);
}

constexpr const char* kOutOfRange = "is out of range (the value is kept)";

}  // namespace

FieldKeys::FieldKeys(Node data) {
    // Data that is not an object leaves no entries and a zero mask, so Find answers nullptr for
    // any key.
    if (!data.IsObject()) return;
    const std::size_t n = data.size();
    entries.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& k = data.keyAt(i);
        // The entry keeps a view of the key text, not a copy, so the parsed JSON must outlive this
        // index.
        entries.push_back({k, data.at(i), std::nullopt});
        // A key of 5 characters sets bit 5, and so does one of 69. A clear bit proves a key absent
        // without comparing strings; a set bit only means the entries must be searched.
        lengths |= std::uint64_t(1) << (k.size() % 64);
    }
}

FieldReader::FieldReader(Node data, GameObject* templateRoot, std::string_view templateName,
                         std::string_view componentType, const FieldKeys* keys)
    : data_(data), root_(templateRoot), template_(templateName), type_(componentType), keys_(keys) {}

// A key written with a JSON null still counts as present, which lets the object reference overload
// tell "clear it" from "not mentioned".
std::optional<Node> FieldReader::Raw(const char* key) const {
    if (keys_) {
        const FieldKeys::Entry* e = keys_->Find(key);
        return e ? std::optional<Node>(e->value) : std::nullopt;
    }
    if (!data_.IsObject()) return std::nullopt;
    return data_.find(key);
}

bool FieldReader::Has(const char* key) const { return Raw(key).has_value(); }

void FieldReader::Problem(const char* key, const char* what) {
    Log::Error("template " + std::string(template_) + ": " + std::string(type_) + "." + key + " " + what);
}

bool FieldReader::operator()(const char* key, bool& out) {
    const auto v = Raw(key);
    if (!v) return false;
    // The comma runs Problem first and then yields false, so logging and refusing fit in one
    // return.
    if (!v->GetBool(out)) return Problem(key, "is not true or false"), false;
    return true;
}

bool FieldReader::operator()(const char* key, int& out) {
    const auto v = Raw(key);
    if (!v) return false;
    if (!v->IsNumber()) return Problem(key, "is not a number"), false;
    // Converted into a local, so a refused number cannot disturb the caller's value.
    int n = 0;
    if (!AsInt(*v, n)) return Problem(key, kOutOfRange), false;
    out = n;
    return true;
}

bool FieldReader::operator()(const char* key, float& out) {
    const auto v = Raw(key);
    if (!v) return false;
    if (!v->IsNumber()) return Problem(key, "is not a number"), false;
    float f = 0;
    if (!AsFloat(*v, f)) return Problem(key, kOutOfRange), false;
    out = f;
    return true;
}

bool FieldReader::operator()(const char* key, double& out) {
    const auto v = Raw(key);
    if (!v) return false;
    // No narrowing happens here, so there is no range check as for int and float.
    if (!v->GetNumber(out)) return Problem(key, "is not a number"), false;
    return true;
}

bool FieldReader::operator()(const char* key, std::string& out) {
    const auto v = Raw(key);
    if (!v) return false;
    const std::string* text = v->GetString();
    if (!text) return Problem(key, "is not text"), false;
    out = *text;
    return true;
}

namespace {
// Accepts from 2 to n numbers and leaves the rest of out alone. Elements before a bad one are
// already written when it fails, so callers pass a scratch array.
bool FloatList(Node v, float* out, size_t n) {
    if (!v.IsArray() || v.size() < 2 || v.size() > n) return false;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v.at(i).IsNumber() || !AsFloat(v.at(i), out[i])) return false;
    }
    return true;
}
}  // namespace

bool FieldReader::operator()(const char* key, Vector2& out) {
    const auto v = Raw(key);
    if (!v) return false;
    float f[2] = {out.x, out.y};
    if (!FloatList(*v, f, 2)) return Problem(key, "is not [x, y]"), false;
    out = {f[0], f[1]};
    return true;
}

bool FieldReader::operator()(const char* key, Vector3& out) {
    const auto v = Raw(key);
    if (!v) return false;
    // Starting from the current value makes a short list partial: [5, 6] read over (1, 2, 3) gives
    // (5, 6, 3).
    float f[3] = {out.x, out.y, out.z};
    if (!FloatList(*v, f, 3)) return Problem(key, "is not [x, y, z]"), false;
    out = {f[0], f[1], f[2]};
    return true;
}

bool FieldReader::operator()(const char* key, Color& out) {
    // A template's colour is read once: later instances take the value read.
    const FieldKeys::Entry* entry = keys_ ? keys_->Find(key) : nullptr;
    if (entry && entry->color) {
        out = *entry->color;
        return true;
    }
    const auto v = entry ? std::optional<Node>(entry->value) : Raw(key);
    if (!v) return false;
    if (const std::string* text = v->GetString()) {
        if (Color::Parse(*text, out)) {
            // Stored only on success, so a bad colour is parsed and logged again at the next read.
            if (entry) entry->color = out;
            return true;
        }
    } else {
        float f[4] = {1, 1, 1, 1};
        // FloatList lets two numbers through, hence the extra size test. [1, 0, 0] becomes opaque
        // red, as a missing alpha counts as 1.
        if (FloatList(*v, f, 4) && v->size() >= 3) {
            out = {f[0], f[1], f[2], v->size() == 4 ? f[3] : 1.0f};
            if (entry) entry->color = out;
            return true;
        }
    }
    Problem(key, "is not a colour (\"#RRGGBB\", \"#RRGGBBAA\", a name or [r, g, b, a])");
    return false;
}

bool FieldReader::operator()(const char* key, std::vector<std::string>& out) {
    const auto v = Raw(key);
    if (!v) return false;
    if (!v->IsArray()) return Problem(key, "is not a list of texts"), false;
    std::vector<std::string> r;
    for (size_t i = 0; i < v->size(); ++i) {
        const std::string* e = v->at(i).GetString();
        if (!e) return Problem(key, "is not a list of texts"), false;
        r.push_back(*e);
    }
    // Replaced only once the whole list has been read: one bad element keeps the old list, while
    // an empty list empties it.
    out = std::move(r);
    return true;
}

bool FieldReader::operator()(const char* key, std::vector<int>& out) {
    const auto v = Raw(key);
    if (!v) return false;
    if (!v->IsArray()) return Problem(key, "is not a list of numbers"), false;
    std::vector<int> r;
    for (size_t i = 0; i < v->size(); ++i) {
        if (!v->at(i).IsNumber()) return Problem(key, "is not a list of numbers"), false;
        int n = 0;
        if (!AsInt(v->at(i), n)) return Problem(key, kOutOfRange), false;
        r.push_back(n);
    }
    out = std::move(r);
    return true;
}

bool FieldReader::operator()(const char* key, std::vector<float>& out) {
    const auto v = Raw(key);
    if (!v) return false;
    if (!v->IsArray()) return Problem(key, "is not a list of numbers"), false;
    std::vector<float> r;
    for (size_t i = 0; i < v->size(); ++i) {
        if (!v->at(i).IsNumber()) return Problem(key, "is not a list of numbers"), false;
        float f = 0;
        if (!AsFloat(v->at(i), f)) return Problem(key, kOutOfRange), false;
        r.push_back(f);
    }
    out = std::move(r);
    return true;
}

GameObject* FieldReader::Resolve(const std::string& path, const char* key) {
    // Without a template root no path resolves, and the same line is logged.
    GameObject* obj = root_ ? root_->FindChild(path) : nullptr;
    if (!obj)
        Log::Error("template " + std::string(template_) + ": " + std::string(type_) + "." + key + " names no object \"" +
                   path + "\"");
    return obj;
}

bool FieldReader::operator()(const char* key, GameObject*& out) {
    const auto v = Raw(key);
    if (!v) return false;
    if (v->IsNull()) {
        out = nullptr;
        return true;
    }
    const std::string* path = v->GetString();
    if (!path) return Problem(key, "is not an object path"), false;
    GameObject* obj = Resolve(*path, key);
    // Resolve has already logged the missing object, so the old reference simply stays.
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
    const auto v = Raw(key);
    if (!v) return false;
    if (!v->IsArray()) return Problem(key, "is not a list of object paths"), false;
    std::vector<GameObject*> r;
    for (size_t i = 0; i < v->size(); ++i) {
        const std::string* e = v->at(i).GetString();
        if (!e) return Problem(key, "is not a list of object paths"), false;
        // A path that names nothing adds a nullptr and the read still succeeds, so positions match
        // the written list and users of it must expect nulls.
        r.push_back(Resolve(*e, key));
    }
    out = std::move(r);
    return true;
}

bool FieldReader::operator()(const char* key, std::vector<Handle<GameObject>>& out) {
    std::vector<GameObject*> raw;
    if (!(*this)(key, raw)) return false;
    // Converts pointer by pointer, so the nulls keep their places here too.
    out.assign(raw.begin(), raw.end());
    return true;
}

}  // namespace engine
