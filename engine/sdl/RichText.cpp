#include "engine/sdl/RichText.h"

#include <charconv>

namespace engine::sdl {
namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Tag {
    enum Kind { None, Bold, Italic, Size, Color } kind = None;
    bool closing = false;
    int size = 0;
    Rgba color;
    size_t length = 0;  // characters the tag spans, brackets included
};

// Reads the tag starting at text[0] == '<'.
Tag ReadTag(std::string_view text) {
    Tag t;
    size_t end = text.find('>');
    if (end == std::string_view::npos || end > 64) return t;
    std::string_view body = text.substr(1, end - 1);
    t.length = end + 1;
    if (!body.empty() && body[0] == '/') {
        t.closing = true;
        body.remove_prefix(1);
    }
    auto eq = body.find('=');
    std::string_view name = body.substr(0, eq);
    std::string_view value = eq == std::string_view::npos ? std::string_view() : body.substr(eq + 1);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (name == "b" && value.empty()) {
        t.kind = Tag::Bold;
    } else if (name == "i" && value.empty()) {
        t.kind = Tag::Italic;
    } else if (name == "size") {
        if (t.closing) {
            if (value.empty()) t.kind = Tag::Size;
        } else {
            int n = 0;
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (ec == std::errc() && p == value.data() + value.size() && n > 0 && n <= 500) {
                t.kind = Tag::Size;
                t.size = n;
            }
        }
    } else if (name == "color") {
        if (t.closing) {
            if (value.empty()) t.kind = Tag::Color;
        } else if (ParseColor(value, t.color)) {
            t.kind = Tag::Color;
        }
    }
    if (t.closing && eq != std::string_view::npos) t.kind = Tag::None;
    return t;
}

}  // namespace

bool ParseColor(std::string_view s, Rgba& out) {
    struct Named {
        const char* name;
        Rgba c;
    };
    static const Named names[] = {
        {"red", {255, 0, 0, 255}},      {"green", {0, 128, 0, 255}},    {"blue", {0, 0, 255, 255}},
        {"yellow", {255, 255, 0, 255}}, {"white", {255, 255, 255, 255}}, {"black", {0, 0, 0, 255}},
        {"grey", {128, 128, 128, 255}}, {"gray", {128, 128, 128, 255}}, {"orange", {255, 165, 0, 255}},
        {"purple", {128, 0, 128, 255}}, {"cyan", {0, 255, 255, 255}},   {"magenta", {255, 0, 255, 255}},
        {"lime", {0, 255, 0, 255}},
    };
    if (s.empty()) return false;
    if (s[0] != '#') {
        for (const auto& n : names)
            if (s == n.name) {
                out = n.c;
                return true;
            }
        return false;
    }
    s.remove_prefix(1);
    for (char c : s)
        if (Hex(c) < 0) return false;
    auto byte = [&](size_t i) { return static_cast<std::uint8_t>(Hex(s[i]) * 16 + Hex(s[i + 1])); };
    if (s.size() == 3) {
        out = {static_cast<std::uint8_t>(Hex(s[0]) * 17), static_cast<std::uint8_t>(Hex(s[1]) * 17),
               static_cast<std::uint8_t>(Hex(s[2]) * 17), 255};
        return true;
    }
    if (s.size() == 6 || s.size() == 8) {
        out = {byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : std::uint8_t{255}};
        return true;
    }
    return false;
}

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base, bool rich) {
    std::vector<TextRun> runs;
    if (!rich) {
        if (!text.empty()) runs.push_back({std::string(text), base});
        return runs;
    }
    std::vector<TextStyle> stack{base};
    std::vector<Tag::Kind> open;
    std::string current;
    auto flush = [&] {
        if (current.empty()) return;
        if (!runs.empty() && runs.back().style == stack.back())
            runs.back().text += current;
        else
            runs.push_back({current, stack.back()});
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            Tag t = ReadTag(text.substr(i));
            bool applied = false;
            if (t.kind != Tag::None) {
                if (t.closing) {
                    if (!open.empty() && open.back() == t.kind) {
                        flush();
                        open.pop_back();
                        stack.pop_back();
                        applied = true;
                    }
                } else {
                    flush();
                    TextStyle s = stack.back();
                    if (t.kind == Tag::Bold) s.bold = true;
                    if (t.kind == Tag::Size) s.size = t.size;
                    if (t.kind == Tag::Color) s.color = t.color;
                    stack.push_back(s);
                    open.push_back(t.kind);
                    applied = true;
                }
            }
            if (applied) {
                i += t.length;
                continue;
            }
        }
        current.push_back(text[i]);
        ++i;
    }
    flush();
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const auto& run : ParseRichText(text, TextStyle{})) out += run.text;
    return out;
}

}  // namespace engine::sdl
