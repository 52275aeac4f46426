#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

struct Rgba {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Rgba&) const = default;
};

struct TextStyle {
    int size = 28;  // pixel height of the font
    Rgba color;
    bool bold = false;
    bool operator==(const TextStyle&) const = default;
};

// A stretch of text in one style.
struct TextRun {
    std::string text;
    TextStyle style;
};

// Splits marked-up text into runs. Understood tags: <b>…</b>, <i>…</i> (shown
// upright), <size=N>…</size>, <color=#RRGGBB>, <color=#RRGGBBAA> or a colour
// name (red, green, blue, yellow, white, black, grey, orange, purple, cyan,
// magenta) …</color>. Anything else, unbalanced closers included, is text.
// With rich == false the whole text is one run.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base, bool rich = true);

// The text without its tags.
std::string StripRichText(std::string_view text);

// Parses "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name.
bool ParseColor(std::string_view text, Rgba& out);

}  // namespace engine::sdl
