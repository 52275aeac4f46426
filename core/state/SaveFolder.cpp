#include "core/state/SaveFolder.h"

#include <ctime>
#include <filesystem>

#include "engine/Files.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

std::string SaveFolder::PathOf(const std::string& name) { return engine::Files::DataDir() + name; }

std::optional<std::string> SaveFolder::ReadFile(const std::string& name) {
    const std::string path = PathOf(name);
    if (!engine::Files::Exists(path)) return std::nullopt;
    return engine::Files::ReadText(path);
}

std::string SaveFolder::MoveAside(const std::string& name, const std::string& reason) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "broken-%Y%m%d-%H%M%S", &local);
    const fs::path folder = fs::path(engine::Files::DataDir()) / stamp;
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::path target = folder / name;
    for (int n = 2; fs::exists(target, ec); ++n) target = folder / (name + "." + std::to_string(n));
    fs::rename(PathOf(name), target, ec);
    if (ec) {
        engine::Log::Error("save file " + name + " is unreadable (" + reason + ") and could not be moved aside: " +
                           ec.message());
        return std::string();
    }
    engine::Log::Error("save file " + name + " is unreadable (" + reason + "); kept aside as " + target.string());
    return target.string();
}

bool SaveFolder::IsValidUtf8(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len = 0;
        unsigned int cp = 0;
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + static_cast<size_t>(len) > n) return false;
        for (int k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += static_cast<size_t>(len);
    }
    return true;
}

namespace {

bool IsWhiteCodePoint(unsigned int cp) {
    switch (cp) {
        case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
        case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029:
        case 0x202F: case 0x205F: case 0x3000:
            return true;
        default:
            return cp >= 0x2000 && cp <= 0x200A;
    }
}

}  // namespace

std::string SaveFolder::StripWhitespace(std::string_view text) {
    // Expects valid UTF-8 (checked by the callers first).
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
        if (i + len > text.size()) len = text.size() - i;
        unsigned int cp = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
        for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        if (!IsWhiteCodePoint(cp)) out.append(text.substr(i, len));
        i += len;
    }
    return out;
}
