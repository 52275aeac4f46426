/*
 * Keeps the preferences in one static store, read from disk on first use and again after Reload or
 * when the path changes. Getters look a key up through Data and fall back to the caller's default;
 * setters change the map and then rewrite the whole file through Save. When an unreadable file
 * cannot be moved aside the store is held: changes then live in memory only and Save refuses to
 * write.
 */
#include "engine/PlayerPrefs.h"

#include <cstdint>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/json/Json.h"

namespace engine {
namespace {

// One stored value: a text, a whole number, a number, or any other JSON
// value kept as its text (written back as it was read).
struct PrefValue {
    enum class Kind { Text, Int, Float, Other } kind = Kind::Other;
    std::string text;  // Text; the JSON text for Other
    std::int64_t i = 0;
    double d = 0;
};

// Accepts every value, so one odd entry does not make the whole file unreadable. An integer that
// GetInt cannot deliver falls through to Other and keeps its JSON text.
bool QbJsonRead(json::Node n, PrefValue& out, json::ReadContext&) {
    out = {};
    if (const std::string* s = n.GetString()) {
        out.kind = PrefValue::Kind::Text;
        out.text = *s;
    } else if (n.kind() == json::Node::Kind::Integer && n.GetInt(out.i)) {
        out.kind = PrefValue::Kind::Int;
    } else if (n.kind() == json::Node::Kind::Float && n.GetNumber(out.d)) {
        out.kind = PrefValue::Kind::Float;
    } else {
        out.text = n.Dump();
    }
    return true;
}

void QbJsonWrite(std::string& out, const PrefValue& v) {
    switch (v.kind) {
        case PrefValue::Kind::Text: json::AppendString(out, v.text); break;
        case PrefValue::Kind::Int: json::AppendInt(out, v.i); break;
        case PrefValue::Kind::Float: json::AppendDouble(out, v.d); break;
        // A default-made value has no text; null keeps the written file valid JSON.
        case PrefValue::Kind::Other: out.append(v.text.empty() ? "null" : v.text); break;
    }
}

using Values = OrderedMap<std::string, PrefValue>;

constexpr const char* kFile = "prefs.json";

struct Store {
    bool loaded = false;
    // A file there that could be neither read nor kept aside: never written over.
    bool held = false;
    std::string path;
    Values data;
};

Store& S() {
    static Store s;
    return s;
}

// Every access goes through here, so callers need no separate load step. The returned reference is
// to the store's own map, and changes made through it reach the file only with Save.
Values& Data() {
    Store& s = S();
    std::string path = PlayerPrefs::Path();
    if (s.loaded && s.path == path) return s.data;
    // Set before reading, so a missing or broken file is not tried and logged again on each call.
    s.loaded = true;
    s.path = path;
    s.held = false;
    s.data = {};
    if (!Files::Exists(path)) return s.data;
    std::string reason;
    auto text = Files::ReadText(path, Files::kReadLimit, &reason);
    // Parsed into a separate map, so a file that fails halfway leaves the preferences empty rather
    // than partly filled.
    Values read;
    std::optional<json::Error> error;
    if (text) error = json::Read(*text, read, path);
    if (!text || error) {
        // Kept aside like a broken save file, so that its settings can be
        // brought back by hand; the preferences start empty.
        if (error) reason = error->ToString();
        std::string why;
        const std::string kept = Files::KeepAside(kFile, "broken", why);
        if (kept.empty()) {
            // The broken file is still in place, and this flag makes Save leave it alone.
            s.held = true;
            Log::Error("preferences file " + path + " is unreadable (" + reason +
                       ") and could not be moved aside (" + why + "); it is not written over");
        } else {
            Log::Error("preferences file prefs.json is unreadable (" + reason + "); kept aside as " + kept);
        }
        return s.data;
    }
    s.data = std::move(read);
    return s.data;
}

void Write() { PlayerPrefs::Save(); }

void Set(const std::string& key, PrefValue value) {
    // Data loads the store before the change, so the Save that follows finds it loaded and does
    // not read the old file over the new value.
    Data().Set(key, std::move(value));
    Write();
}

}  // namespace

std::string PlayerPrefs::Path() { return Files::DataDir() + kFile; }

// Only drops the flag; the old map stays until the next Data call replaces it, which also clears
// held and tries the file afresh.
void PlayerPrefs::Reload() { S().loaded = false; }

bool PlayerPrefs::Save() {
    // Must come before the held check, because loading is what sets held and path.
    Values& d = Data();
    if (S().held) {
        Log::Error("preferences not saved: " + S().path + " could not be read or kept aside");
        return false;
    }
    if (!Files::WriteAtomic(S().path, json::Write(d))) {
        // The map keeps the change after a failed write, so a later successful Save still includes
        // it.
        Log::Error("preferences not saved: " + S().path);
        return false;
    }
    return true;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Set(key, {PrefValue::Kind::Text, value, 0, 0});
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, {PrefValue::Kind::Int, {}, value, 0}); }

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Set(key, {PrefValue::Kind::Float, {}, 0, double(value)});
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
    const PrefValue* v = Data().Get(key);
    return v && v->kind == PrefValue::Kind::Text ? v->text : def;
}

int PlayerPrefs::GetInt(const std::string& key, int def) {
    const PrefValue* v = Data().Get(key);
    return v && v->kind == PrefValue::Kind::Int ? static_cast<int>(v->i) : def;
}

// Whole numbers are accepted too: after SetInt with 3 this answers 3.0, while GetInt on a key set
// to 2.5 by SetFloat answers its default.
float PlayerPrefs::GetFloat(const std::string& key, float def) {
    const PrefValue* v = Data().Get(key);
    if (!v) return def;
    if (v->kind == PrefValue::Kind::Int) return static_cast<float>(v->i);
    if (v->kind == PrefValue::Kind::Float) return static_cast<float>(v->d);
    return def;
}

// True for a value of any kind, even one for which every getter answers its default.
bool PlayerPrefs::HasKey(const std::string& key) { return Data().contains(key); }

void PlayerPrefs::DeleteKey(const std::string& key) {
    // Deleting a key that is not there leaves the file untouched.
    if (Data().erase(key)) Write();
}

void PlayerPrefs::DeleteAll() {
    Data() = {};
    Write();
}

}  // namespace engine
