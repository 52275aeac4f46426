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
