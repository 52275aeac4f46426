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

// A stretch of text in one style, ready to draw.
struct TextRun {
    std::string text;
    TextStyle style;
};

// The engine's rich-text runs (engine/RichText.h) with the base style filled
// in where a run sets nothing; neighbours of equal style are merged. Italic
// is drawn upright. With rich == false the whole text is one run.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base, bool rich = true);

}  // namespace engine::sdl
