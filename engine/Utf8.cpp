#include "engine/Utf8.h"

#include <utf8.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace engine::utf8 {
namespace {

bool IsTrail(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Length of the well-formed sequence at text[i], or 0 when it is malformed.
std::size_t ValidLength(std::string_view text, std::size_t i) {
    auto it = text.begin() + static_cast<std::ptrdiff_t>(i);
    auto window = it + static_cast<std::ptrdiff_t>(std::min<std::size_t>(4, text.size() - i));
    if (::utf8::find_invalid(it, window) == it) return 0;
    auto next = it;
    ::utf8::unchecked::next(next);
    return static_cast<std::size_t>(next - it);
}

// The bytes one replacement stands for, as the library's repair counts
// them: a byte that cannot start a sequence (a stray continuation byte,
// 0xF8-0xFF) alone, otherwise the lead byte with the continuation bytes after it.
std::size_t MalformedLength(std::string_view text, std::size_t i) {
    if (IsTrail(text[i]) || static_cast<unsigned char>(text[i]) >= 0xF8) return 1;
    std::size_t n = 1;
    while (i + n < text.size() && IsTrail(text[i + n])) ++n;
    return n;
}

}  // namespace

bool IsValid(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    while (p < end) {
        // Plain ASCII goes sixteen bytes at a time.
        while (end - p >= 16) {
            std::uint64_t a, b;
            std::memcpy(&a, p, 8);
            std::memcpy(&b, p + 8, 8);
            if ((a | b) & kHighBits) break;
            p += 16;
        }
        if (p == end) break;
        const unsigned c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        const std::size_t length = SequenceLength(p, static_cast<std::size_t>(end - p));
        if (length == 0) return false;
        p += length;
    }
    return true;
}

bool Repair(std::string& text) {
    if (IsValid(text)) return false;
    text = Repaired(text);
    return true;
}

std::string Repaired(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    ::utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(out), std::uint32_t(kReplacement));
    return out;
}

char32_t Next(std::string_view text, std::size_t& i) {
    if (std::size_t n = ValidLength(text, i)) {
        auto it = text.begin() + static_cast<std::ptrdiff_t>(i);
        i += n;
        return static_cast<char32_t>(::utf8::unchecked::next(it));
    }
    i += MalformedLength(text, i);
    return kReplacement;
}

std::size_t Length(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++n) Next(text, i);
    return n;
}

std::string Prefix(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (; count > 0 && i < text.size(); --count) Next(text, i);
    return Repaired(text.substr(0, i));
}

void PopBack(std::string& text) {
    // Walked from the start, so a malformed tail goes as the one character it counts as.
    std::size_t last = 0;
    for (std::size_t i = 0; i < text.size();) {
        last = i;
        Next(text, i);
    }
    text.resize(last);
}

void Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    ::utf8::append(static_cast<std::uint32_t>(cp), std::back_inserter(out));
}

}  // namespace engine::utf8
