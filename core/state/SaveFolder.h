#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Json.h"

// The save files' folder: paths, reading, decoding with a reason on failure,
// and keeping broken files aside.
class SaveFolder {
public:
    SaveFolder() = delete;

    // Data folder + name.
    static std::string PathOf(const std::string& name);
    // The file's text, or nothing when it does not exist or cannot be read.
    static std::optional<std::string> ReadFile(const std::string& name);

    // Moves a broken file out of the way into a dated folder of the data
    // folder ("broken-YYYYMMDD-HHMMSS") and logs the name and the reason.
    // Returns the new path (empty when the move failed; that is logged too).
    static std::string MoveAside(const std::string& name, const std::string& reason);

    // The text without any white space (ASCII and Unicode), also inside strings.
    static std::string StripWhitespace(std::string_view text);

    // Compact JSON text of a value, keys in declaration order.
    template <class T>
    static std::string Encode(const T& value);
    // Parses text into out; on failure out is untouched and error says why.
    template <class T>
    static bool Decode(std::string_view text, T& out, std::string& error);
};

template <class T>
std::string SaveFolder::Encode(const T& value) {
    return json::Write(value);
}

template <class T>
bool SaveFolder::Decode(std::string_view text, T& out, std::string& error) {
    if (std::optional<json::Error> e = json::Read(text, out)) {
        error = e->ToString();
        return false;
    }
    return true;
}
