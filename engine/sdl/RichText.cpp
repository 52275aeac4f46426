/*
 * Converts the engine's parsed rich text into drawable runs with 8-bit colours, dropping empty
 * runs.
 */
#include "engine/sdl/RichText.h"

#include <algorithm>

#include "engine/RichText.h"

namespace engine::sdl {

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base, bool rich) {
    std::vector<TextRun> runs;
    if (!rich) {
        if (!text.empty()) runs.push_back({std::string(text), base});
        return runs;
    }
    // Rounds to nearest after clamping: 0.5 becomes 127.5 + 0.5 = 128.
    auto u8 = [](float f) { return static_cast<std::uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (const engine::TextRun& r : engine::RichText::Parse(text)) {
        if (r.text.empty()) continue;
        TextStyle s = base;
        if (r.size > 0) s.size = r.size;
        if (r.color) s.color = {u8(r.color->r), u8(r.color->g), u8(r.color->b), u8(r.color->a)};
        // A run can add bold but cannot take away the base style's bold.
        s.bold = base.bold || r.bold;
        // Comparing the filled-in styles also merges runs that differed just in markup.
        if (!runs.empty() && runs.back().style == s)
            runs.back().text += r.text;
        else
            runs.push_back({r.text, s});
    }
    return runs;
}

}  // namespace engine::sdl
