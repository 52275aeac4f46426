#include "core/state/SaveFolder.h"

#include <ctime>
#include <filesystem>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Utf8.h"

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
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        if (!IsWhiteCodePoint(engine::utf8::Next(text, i))) out.append(text.substr(start, i - start));
    }
    return out;
}
