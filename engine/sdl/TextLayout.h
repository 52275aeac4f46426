#pragma once
#include <string>
#include <vector>

#include "engine/sdl/RichText.h"

namespace engine::sdl {

class Fonts;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct LayoutOptions {
    float width = 0;   // the rect the text is laid out in, pixels
    float height = 0;
    HAlign h = HAlign::Left;
    VAlign v = VAlign::Top;
    bool wrap = true;  // false: lines break only at '\n' and may overflow
    float lineSpacing = 1.0f;
};

// One stretch of text on one line in one style, placed relative to the
// rect's top-left corner.
struct TextSegment {
    std::string text;
    TextStyle style;
    float x = 0, y = 0, w = 0, h = 0;
    int line = 0;
};

struct TextLayout {
    std::vector<TextSegment> segments;
    int lines = 0;
    float width = 0;   // widest line
    float height = 0;  // all lines
};

// True for characters a line may break before or after without a space:
// CJK ideographs, kana, hangul, CJK and fullwidth punctuation.
bool IsBreakAnywhere(char32_t c);

// Lays the runs out: greedy wrapping inside options.width, breaking at
// spaces in Latin text and between any two Chinese characters (a word too
// long for a line is broken between letters), '\n' always breaking; lines
// share a baseline per line; alignment inside the rect.
TextLayout LayOutText(const std::vector<TextRun>& runs, const LayoutOptions& options, Fonts& fonts);

}  // namespace engine::sdl
