#include "core/state/SaveFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Utf8.h"

namespace fs = std::filesystem;

std::string SaveFolder::PathOf(const std::string& name) { return engine::Files::DataDir() + name; }

bool SaveFolder::Present(const std::string& name) {
    std::error_code ec;
    return fs::symlink_status(PathOf(name), ec).type() != fs::file_type::not_found && !ec;
}

std::optional<std::string> SaveFolder::ReadFile(const std::string& name, size_t limit, std::string& reason) {
    reason.clear();
    if (!Present(name)) return std::nullopt;
    return engine::Files::ReadText(PathOf(name), limit, &reason);
}

std::string SaveFolder::KeepAside(const std::string& name, const std::string& folderPrefix, std::string& why) {
    return engine::Files::KeepAside(name, folderPrefix, why);
}

std::string SaveFolder::MoveAside(const std::string& name, const std::string& reason) {
    std::string why;
    const std::string target = KeepAside(name, "broken", why);
    if (target.empty()) {
        engine::Log::Error("save file " + name + " is unreadable (" + reason + ") and could not be moved aside: " + why);
        return target;
    }
    engine::Log::Error("save file " + name + " is unreadable (" + reason + "); kept aside as " + target);
    return target;
}

std::string SaveFolder::UnreadableFile() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(engine::Files::DataDir(), ec)) {
        if (!entry.is_regular_file(ec) || entry.path().filename() == "log.txt") continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            continue;
        }
        const int err = errno;
        if (err == EACCES || err == EPERM)
            return "save file " + entry.path().string() + " cannot be read (" + std::strerror(err) +
                   "); fix its permissions and start again (nothing was changed)";
    }
    return {};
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

std::string SaveFolder::EscapeWhitespace(std::string_view compactJson) {
    static const char* kHex = "0123456789abcdef";
    std::string out;
    out.reserve(compactJson.size());
    bool inString = false;
    for (size_t i = 0; i < compactJson.size();) {
        const char c = compactJson[i];
        if (inString && c == '\\') {
            // An escape already: copied as it is, with the character it escapes.
            out.append(compactJson.substr(i, std::min<size_t>(2, compactJson.size() - i)));
            i += 2;
            continue;
        }
        if (c == '"') inString = !inString;
        const size_t start = i;
        const unsigned int cp = engine::utf8::Next(compactJson, i);
        if (inString && IsWhiteCodePoint(cp)) {
            out.append("\\u");
            for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(cp >> shift) & 15]);
        } else {
            out.append(compactJson.substr(start, i - start));
        }
    }
    return out;
}
