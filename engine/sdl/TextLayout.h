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

// Lays the runs out: greedy wrapping inside options.width where the Unicode
// line-breaking rules allow a break, with the Chinese rules for punctuation
// (so at spaces in Latin text and between Chinese characters, but never
// with "，" or "。" starting a line or "“" ending one; a word too long for a
// line is broken between letters), '\n' always breaking; lines share a
// baseline per line; alignment inside the rect.
TextLayout LayOutText(const std::vector<TextRun>& runs, const LayoutOptions& options, Fonts& fonts);

}  // namespace engine::sdl
