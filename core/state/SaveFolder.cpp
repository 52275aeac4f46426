/*
 * Finds, reads and sets aside files of the data folder, and strips or escapes the white space in
 * their text. A read without a result leaves reason empty when the file is absent and filled when
 * it cannot be used. The strip calls share one in-place pass that jumps over plain runs in blocks
 * and looks closely only at bytes that may start white space. EscapeWhitespace is the counterpart
 * for writing: what it escapes inside strings comes through a later strip unharmed.
 */
#include "core/state/SaveFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Utf8.h"

namespace fs = std::filesystem;

std::string SaveFolder::PathOf(const std::string& name) { return engine::Files::DataDir() + name; }

// symlink_status looks at the name itself and not at a link's target, so a broken link counts as
// present. A lookup that fails for some other cause sets ec and counts as absent.
bool SaveFolder::Present(const std::string& name) {
    std::error_code ec;
    return fs::symlink_status(PathOf(name), ec).type() != fs::file_type::not_found && !ec;
}

std::optional<std::string> SaveFolder::ReadFile(const std::string& name, size_t limit, std::string& reason) {
    // Cleared first, so that text left from an earlier call cannot make an absent file look like
    // an unusable one.
    reason.clear();
    if (!Present(name)) return std::nullopt;
    return engine::Files::ReadText(PathOf(name), limit, &reason);
}

std::optional<engine::Files::Bytes> SaveFolder::ReadBytes(const std::string& name, size_t limit, std::string& reason) {
    reason.clear();
    if (!Present(name)) return std::nullopt;
    return engine::Files::ReadBytes(PathOf(name), limit, &reason);
}

std::string SaveFolder::KeepAside(const std::string& name, const std::string& folderPrefix, std::string& why) {
    return engine::Files::KeepAside(name, folderPrefix, why);
}

std::string SaveFolder::MoveAside(const std::string& name, const std::string& reason) {
    std::string why;
    const std::string target = KeepAside(name, "broken", why);
    if (target.empty()) {
        // Here reason tells what is wrong with the file and why tells what stopped the move, so
        // the line carries both.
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
        // Trying to open the file is the test, since permission bits alone do not settle access.
        // Failures other than the two kinds below are passed over.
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

// Must accept the same characters as WhiteLength below: one that is stripped there but not escaped
// here would vanish from a saved string.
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

namespace {

// The bytes of a white-space character starting at p (0 when none starts
// there). Past ASCII, every white-space character starts with C2, E1, E2 or E3.
size_t WhiteLength(const unsigned char* p, const unsigned char* end) {
    const unsigned c = *p;
    if (c < 0x80) return (c == 0x20 || (c >= 0x09 && c <= 0x0D)) ? 1 : 0;
    // The bytes left are checked before p[1] or p[2] is read, so a character cut off by the end of
    // the text gives 0. U+3000 is E3 80 80 and gives 3.
    const size_t left = static_cast<size_t>(end - p);
    switch (c) {
        case 0xC2: return left >= 2 && (p[1] == 0x85 || p[1] == 0xA0) ? 2 : 0;
        case 0xE1: return left >= 3 && p[1] == 0x9A && p[2] == 0x80 ? 3 : 0;
        case 0xE2:
            if (left < 3) return 0;
            if (p[1] == 0x80) return (p[2] >= 0x80 && p[2] <= 0x8A) || p[2] == 0xA8 || p[2] == 0xA9 || p[2] == 0xAF ? 3 : 0;
            return p[1] == 0x81 && p[2] == 0x9F ? 3 : 0;
        case 0xE3: return left >= 3 && p[1] == 0x80 && p[2] == 0x80 ? 3 : 0;
        default: return 0;
    }
}

// True when one of the eight bytes is below 0x21 or above 0x7F: only such a
// byte can start white space.
bool MayHoldWhite(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
    // For a byte below 0x80, taking away 0x21 sets the top bit just when the byte is smaller: 0x20
    // gives 0xFF, 0x41 gives 0x20. A borrow into the next byte starts only at a byte that already
    // counts, so the answer for the whole word stays right.
    return (((word - kOnes * 0x21) & ~word) | word) & kHigh;
}

}  // namespace

namespace {

// Strips white space in place; with check set, also false as soon as a byte
// sequence is not UTF-8 (the text is then of no use).
bool Strip(char* text, size_t& size, bool check) {
    // Writing never runs ahead of reading, so the text is its own target.
    auto* const begin = reinterpret_cast<unsigned char*>(text);
    const unsigned char* in = begin;
    const unsigned char* const end = begin + size;
    unsigned char* out = begin;
    while (in < end) {
#if defined(__SSE2__)
        // Sixteen bytes at a time up to the first that can start white space
        // (signed, bytes past ASCII count as below 0x21 too).
        if (end - in >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
            const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(v, _mm_set1_epi8(0x21))));
            // Bit n of the mask stands for byte n, so the trailing zeros give the length of the
            // plain run. With a space as the fifth byte, bit 4 is the lowest one set and four
            // bytes are copied.
            const size_t plain = mask == 0 ? 16 : static_cast<size_t>(__builtin_ctz(mask));
            if (out != in) std::memmove(out, in, plain);
            in += plain;
            out += plain;
            if (mask == 0) continue;
        }
#endif
        if (end - in >= 8) {
            std::uint64_t word;
            std::memcpy(&word, in, 8);
            if (!MayHoldWhite(word)) {
                if (out != in) std::memcpy(out, in, 8);
                in += 8;
                out += 8;
                continue;
            }
        }
        if (const size_t white = WhiteLength(in, end)) {
            in += white;
        } else if (check && *in >= 0x80) {
            const size_t length = engine::utf8::SequenceLength(in, static_cast<size_t>(end - in));
            // The front of the text may already be shifted here while size still holds the old
            // length, so the caller must drop the text.
            if (length == 0) return false;
            std::memmove(out, in, length);
            in += length;
            out += length;
        } else {
            *out++ = *in++;
        }
    }
    size = static_cast<size_t>(out - begin);
    return true;
}

template <class Text>
bool Strip(Text& text, bool check) {
    size_t size = text.size();
    const bool ok = Strip(text.data(), size, check);
    // The pass never lengthens the text, so this only cuts off the leftover tail.
    if (ok) text.resize(size);
    return ok;
}

}  // namespace

// Without the check, bytes that are not valid UTF-8 are copied through like other text.
void SaveFolder::StripWhitespaceInPlace(std::string& text) { Strip(text, false); }

bool SaveFolder::StripWhitespaceOfUtf8(std::string& text) { return Strip(text, true); }
bool SaveFolder::StripWhitespaceOfUtf8(engine::Files::Bytes& text) { return Strip(text, true); }

std::string SaveFolder::StripWhitespace(std::string_view text) {
    std::string out(text);
    StripWhitespaceInPlace(out);
    return out;
}

std::string SaveFolder::EscapeWhitespace(std::string_view compactJson) {
    static const char* kHex = "0123456789abcdef";
    std::string out;
    out.reserve(compactJson.size());
    bool inString = false;
    for (size_t i = 0; i < compactJson.size();) {
        const char c = compactJson[i];
        // Taking both characters at once keeps an escaped quote from reaching the toggle below and
        // ending the string too early.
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
            // Four hex digits are enough, as no white-space character lies above U+FFFF; 0x20
            // gives the digits 0, 0, 2, 0.
            for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(cp >> shift) & 15]);
        } else {
            out.append(compactJson.substr(start, i - start));
        }
    }
    return out;
}
