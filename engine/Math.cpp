/*
 * Converts colours between text and float channels. Parsing goes through one packed value, with
 * red in the top byte and alpha in the lowest, which FromRgba() spreads over [0, 1]; ToHex() goes
 * the other way.
 */
#include "engine/Math.h"

#include <cstdio>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Lets Parse() tell a bad character from the digit 0.
    return -1;
}

struct Named {
    const char* name;
    uint32_t rgba;
};

constexpr Named kNamed[] = {
    {"white", 0xFFFFFFFF},     {"black", 0x000000FF},   {"red", 0xFF0000FF},
    {"green", 0x008000FF},     {"blue", 0x0000FFFF},    {"yellow", 0xFFFF00FF},
    {"cyan", 0x00FFFFFF},      {"aqua", 0x00FFFFFF},    {"magenta", 0xFF00FFFF},
    {"fuchsia", 0xFF00FFFF},   {"grey", 0x808080FF},    {"gray", 0x808080FF},
    {"orange", 0xFFA500FF},    {"purple", 0x800080FF},  {"brown", 0xA52A2AFF},
    {"lime", 0x00FF00FF},      {"maroon", 0x800000FF},  {"navy", 0x000080FF},
    {"olive", 0x808000FF},     {"silver", 0xC0C0C0FF},  {"teal", 0x008080FF},
    {"darkblue", 0x0000A0FF},  {"lightblue", 0xADD8E6FF}, {"clear", 0x00000000},
};

Color FromRgba(uint32_t v) {
    return Color(((v >> 24) & 0xFF) / 255.0f, ((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f,
                 (v & 0xFF) / 255.0f);
}

}  // namespace

bool Color::Parse(std::string_view text, Color& out) {
    if (text.empty()) return false;
    if (text[0] == '#') {
        // With a '#', the name table is skipped, so "#red" fails.
        text.remove_prefix(1);
    } else {
        std::string lower(text);
        // Names match in either case; only ASCII letters are folded.
        for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        for (const Named& n : kNamed) {
            if (lower == n.name) {
                out = FromRgba(n.rgba);
                return true;
            }
        }
    }
    if (text.size() != 6 && text.size() != 8) return false;
    uint32_t v = 0;
    for (char c : text) {
        int d = HexDigit(c);
        if (d < 0) return false;
        // Each digit shifts in four bits: "1a" gives 1, then 0x1A.
        v = (v << 4) | uint32_t(d);
    }
    // Six digits mean opaque: 0x1A2B3C becomes 0x1A2B3CFF.
    if (text.size() == 6) v = (v << 8) | 0xFF;
    out = FromRgba(v);
    return true;
}

std::string Color::ToHex() const {
    // Clamps first so the result fits two hex digits, then rounds to nearest: 0.5 gives 127.5 +
    // 0.5 = 128, printed as 80.
    auto byte = [](float f) { return unsigned(Mathf::Clamp01(f) * 255.0f + 0.5f); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return buf;
}

}  // namespace engine
