#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 text handled one way everywhere: a malformed sequence counts as one
// U+FFFD wherever text is checked, measured, cut, drawn or written.
namespace engine::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// True for well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValid(std::string_view text);

// The length of the well-formed sequence that starts with the byte at p (a
// byte of 0x80 or more), or 0 when it is malformed; left counts the bytes
// from p to the end of the text.
inline std::size_t SequenceLength(const unsigned char* p, std::size_t left) {
    const unsigned c = p[0];
    // The second byte's range depends on the lead byte (no overlong forms,
    // no surrogates, nothing past U+10FFFF); later ones are 80..BF.
    std::size_t length;
    unsigned low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (left < length || p[1] < low || p[1] > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((p[k] & 0xC0) != 0x80) return 0;
    return length;
}

// Malformed sequences become U+FFFD; true when anything was replaced.
bool Repair(std::string& text);
std::string Repaired(std::string_view text);

// The code point starting at text[i] (U+FFFD for a malformed sequence, which
// is skipped as a whole); i moves past it. i must be < text.size().
char32_t Next(std::string_view text, std::size_t& i);

// Number of code points.
std::size_t Length(std::string_view text);

// The first `count` code points.
std::string Prefix(std::string_view text, std::size_t count);

// Drops the last code point (nothing on empty text).
void PopBack(std::string& text);

void Append(std::string& out, char32_t cp);

}  // namespace engine::utf8
