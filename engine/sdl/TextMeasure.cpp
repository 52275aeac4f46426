/*
 * Measures a text by running the full layout once per distinct input and remembering the resulting
 * size under a byte key built from the text and the options that affect it.
 */
#include "engine/sdl/TextMeasure.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/sdl/Fonts.h"
#include "engine/sdl/RichText.h"
#include "engine/sdl/TextLayout.h"
#include "engine/ui/Text.h"

namespace engine::sdl {

Vector2 MeasureText(const Text& t, float width, bool wrap) {
    static std::unordered_map<std::string, Vector2> cache;
    Fonts& fonts = Fonts::Shared();
    // Returning before the cache is consulted keeps a (0, 0) from being stored while the fonts are
    // not ready.
    if (t.text.empty() || !fonts.Ready()) return {0, 0};
    const bool bold = t.fontStyle == Text::FontStyle::Bold || t.fontStyle == Text::FontStyle::BoldAndItalic;
    // The text, then the options as fixed-size numbers, in a buffer kept
    // between lookups.
    static std::string key;
    // Width is keyed in hundredths (120.5 becomes 12050) and line spacing in thousandths, so
    // smaller differences can share an entry. A new option that changes the size must be added
    // here.
    const std::int32_t fields[] = {t.fontSize, bold, t.supportRichText, static_cast<std::int32_t>(std::lround(width * 100)),
                                   wrap, static_cast<std::int32_t>(std::lround(t.lineSpacing * 1000))};
    key.assign(t.text);
    key.push_back('\x1f');
    key.append(reinterpret_cast<const char*>(fields), sizeof fields);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    TextStyle base;
    base.size = t.fontSize;
    base.bold = bold;
    LayoutOptions o;
    o.width = width;
    o.wrap = wrap && width > 0;
    o.lineSpacing = t.lineSpacing;
    TextLayout l = LayOutText(ParseRichText(t.text, base, t.supportRichText), o, fonts);
    Vector2 size{l.width, l.height};
    // Dropping everything bounds the memory; current texts are laid out again on their next call.
    if (cache.size() > 4000) cache.clear();
    cache.emplace(key, size);
    return size;
}

}  // namespace engine::sdl
