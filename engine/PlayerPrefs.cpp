#include "engine/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {
namespace {

using nlohmann::ordered_json;

struct Store {
    bool loaded = false;
    std::string path;
    ordered_json data = ordered_json::object();
};

Store& S() {
    static Store s;
    return s;
}

ordered_json& Data() {
    Store& s = S();
    std::string path = PlayerPrefs::Path();
    if (s.loaded && s.path == path) return s.data;
    s.loaded = true;
    s.path = path;
    s.data = ordered_json::object();
    if (!Files::Exists(path)) return s.data;
    auto text = Files::ReadText(path);
    ordered_json doc = text ? ordered_json::parse(*text, nullptr, false) : ordered_json();
    if (!text || doc.is_discarded() || !doc.is_object()) {
        Log::Error("preferences unreadable, starting empty: " + path);
        return s.data;
    }
    s.data = std::move(doc);
    return s.data;
}

void Write() { PlayerPrefs::Save(); }

}  // namespace

std::string PlayerPrefs::Path() { return Files::DataDir() + "prefs.json"; }

void PlayerPrefs::Reload() { S().loaded = false; }

bool PlayerPrefs::Save() {
    ordered_json& d = Data();
    if (!Files::WriteAtomic(S().path, d.dump())) {
        Log::Error("preferences not saved: " + S().path);
        return false;
    }
    return true;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Data()[key] = value;
    Write();
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Data()[key] = value;
    Write();
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Data()[key] = double(value);
    Write();
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
    auto& d = Data();
    auto it = d.find(key);
    return it != d.end() && it->is_string() ? it->get<std::string>() : def;
}

int PlayerPrefs::GetInt(const std::string& key, int def) {
    auto& d = Data();
    auto it = d.find(key);
    return it != d.end() && it->is_number_integer() ? it->get<int>() : def;
}

float PlayerPrefs::GetFloat(const std::string& key, float def) {
    auto& d = Data();
    auto it = d.find(key);
    return it != d.end() && it->is_number() ? it->get<float>() : def;
}

bool PlayerPrefs::HasKey(const std::string& key) { return Data().contains(key); }

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (Data().erase(key)) Write();
}

void PlayerPrefs::DeleteAll() {
    Data() = ordered_json::object();
    Write();
}

}  // namespace engine
