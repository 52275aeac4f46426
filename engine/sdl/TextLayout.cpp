#include "engine/sdl/TextLayout.h"

#include <SDL_ttf.h>

#include <linebreak.h>

#include <algorithm>
#include <cmath>

#include "engine/Utf8.h"
#include "engine/sdl/Fonts.h"

namespace engine::sdl {
namespace {

enum class Kind { Word, Space, Newline };

// The smallest unit of layout: a word, one CJK character, a space, or a
// line break. `glued` means no break is allowed before it.
struct Piece {
    std::string text;
    int run = 0;
    Kind kind = Kind::Word;
    bool glued = false;
    float w = 0;
};

float Measure(TTF_Font* font, const std::string& text) {
    if (!font || text.empty()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return static_cast<float>(w);
}

// Cuts the runs into pieces where the Unicode line-breaking rules (with the
// Chinese rules for punctuation: no "，" "。" "、" "”" "）" starting a line,
// no "“" "（" ending one) allow a break. The runs are read as one text so
// the rules see across style changes; a piece of another run that may not
// be broken from the one before it is glued to it.
std::vector<Piece> Split(const std::vector<TextRun>& runs) {
    static const bool initialised = [] {
        init_linebreak();
        return true;
    }();
    (void)initialised;
    std::string all;
    std::vector<int> runOf;  // the run of each byte of `all`
    for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
        std::string text = utf8::Repaired(runs[r].text);
        all += text;
        runOf.insert(runOf.end(), text.size(), r);
    }
    std::vector<char> breaks(all.size());
    if (!all.empty())
        set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(all.data()), all.size(), "zh", breaks.data());

    std::vector<Piece> pieces;
    bool breakBefore = true;  // a line may break before the next character
    for (size_t i = 0; i < all.size();) {
        const size_t start = i;
        const char32_t cp = utf8::Next(all, i);
        const int r = runOf[start];
        const char after = breaks[i - 1];
        const std::string ch = all.substr(start, i - start);
        if (cp == '\n') {
            pieces.push_back({"", r, Kind::Newline});
        } else if (cp == '\r') {
            // dropped; "\r\n" is one line break
        } else if (cp == ' ' || cp == '\t' || cp == 0x3000) {
            pieces.push_back({cp == '\t' ? std::string(" ") : ch, r, Kind::Space});
        } else if (!breakBefore && !pieces.empty() && pieces.back().kind == Kind::Word) {
            if (pieces.back().run == r) pieces.back().text += ch;
            else pieces.push_back({ch, r, Kind::Word, true});
        } else {
            pieces.push_back({ch, r, Kind::Word});
        }
        breakBefore = after == LINEBREAK_ALLOWBREAK || after == LINEBREAK_MUSTBREAK;
    }
    return pieces;
}

struct Line {
    std::vector<Piece> pieces;
    int run = 0;  // the style an empty line takes its height from
};

}  // namespace

TextLayout LayOutText(const std::vector<TextRun>& runs, const LayoutOptions& options, Fonts& fonts) {
    TextLayout out;
    if (runs.empty()) return out;
    std::vector<TTF_Font*> runFonts;
    for (const auto& r : runs) runFonts.push_back(fonts.Get(r.style.size, r.style.bold));

    std::vector<Piece> pieces = Split(runs);
    for (auto& p : pieces)
        if (p.kind != Kind::Newline) p.w = Measure(runFonts[p.run], p.text);

    // Greedy line filling.
    const bool wrap = options.wrap && options.width > 0;
    const float limit = options.width + 0.5f;  // half a pixel of slack for rounding
    std::vector<Line> lines(1);
    float x = 0;
    auto newLine = [&](int run) {
        while (!lines.back().pieces.empty() && lines.back().pieces.back().kind == Kind::Space)
            lines.back().pieces.pop_back();
        lines.emplace_back();
        lines.back().run = run;
        x = 0;
    };
    for (size_t k = 0; k < pieces.size(); ++k) {
        Piece p = pieces[k];
        if (p.kind == Kind::Newline) {
            if (lines.back().pieces.empty()) lines.back().run = p.run;
            newLine(p.run);
            continue;
        }
        if (p.kind == Kind::Space) {
            if (wrap && lines.back().pieces.empty() && lines.size() > 1) continue;  // no leading space after a wrap
            lines.back().pieces.push_back(p);
            x += p.w;
            continue;
        }
        // A word together with the pieces glued to it moves as one.
        float groupW = p.w;
        for (size_t j = k + 1; j < pieces.size() && pieces[j].glued; ++j) groupW += pieces[j].w;
        if (wrap && x > 0 && x + groupW > limit && !p.glued) newLine(p.run);
        if (wrap && x == 0 && p.w > limit) {
            // Longer than a whole line: break between its letters.
            TTF_Font* font = runFonts[p.run];
            std::string part;
            size_t i = 0;
            while (i < p.text.size()) {
                size_t start = i;
                utf8::Next(p.text, i);
                std::string next = part + p.text.substr(start, i - start);
                if (!part.empty() && Measure(font, next) > limit) {
                    Piece head = p;
                    head.text = part;
                    head.w = Measure(font, part);
                    lines.back().pieces.push_back(head);
                    newLine(p.run);
                    part = p.text.substr(start, i - start);
                } else {
                    part = next;
                }
            }
            p.text = part;
            p.w = Measure(font, part);
        }
        lines.back().pieces.push_back(p);
        x += p.w;
    }
    while (!lines.back().pieces.empty() && lines.back().pieces.back().kind == Kind::Space) lines.back().pieces.pop_back();

    // Merge neighbours of one run into segments and place the lines.
    float y = 0;
    std::vector<float> lineWidths;
    size_t firstOfLine = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        int ascent = 0, descent = 0, skip = 0;
        auto account = [&](TTF_Font* f) {
            if (!f) return;
            ascent = std::max(ascent, TTF_FontAscent(f));
            descent = std::min(descent, TTF_FontDescent(f));
            skip = std::max(skip, TTF_FontLineSkip(f));
        };
        // An empty line takes the height of the style it sits in.
        if (line.pieces.empty()) account(runFonts[line.run]);
        firstOfLine = out.segments.size();
        float lx = 0;
        for (const Piece& p : line.pieces) {
            account(runFonts[p.run]);
            if (!out.segments.empty() && out.segments.size() > firstOfLine &&
                out.segments.back().style == runs[p.run].style) {
                out.segments.back().text += p.text;
            } else {
                TextSegment seg;
                seg.text = p.text;
                seg.style = runs[p.run].style;
                seg.line = static_cast<int>(li);
                out.segments.push_back(seg);
            }
        }
        for (size_t s = firstOfLine; s < out.segments.size(); ++s) {
            TextSegment& seg = out.segments[s];
            TTF_Font* f = fonts.Get(seg.style.size, seg.style.bold);
            seg.w = Measure(f, seg.text);
            seg.h = f ? static_cast<float>(TTF_FontHeight(f)) : 0;
            seg.x = lx;
            seg.y = y + static_cast<float>(ascent - (f ? TTF_FontAscent(f) : 0));
            lx += seg.w;
        }
        lineWidths.push_back(lx);
        out.width = std::max(out.width, lx);
        float lineH = static_cast<float>(std::max(skip, ascent - descent));
        y += li + 1 < lines.size() ? lineH * options.lineSpacing : static_cast<float>(ascent - descent);
    }
    out.lines = static_cast<int>(lines.size());
    out.height = y;

    // Alignment inside the rect.
    float dy = 0;
    if (options.v == VAlign::Middle) dy = (options.height - out.height) * 0.5f;
    if (options.v == VAlign::Bottom) dy = options.height - out.height;
    for (auto& seg : out.segments) {
        float free = options.width - lineWidths[seg.line];
        float dx = options.h == HAlign::Center ? free * 0.5f : options.h == HAlign::Right ? free : 0;
        seg.x = std::floor(seg.x + dx);
        seg.y = std::floor(seg.y + dy);
    }
    return out;
}

}  // namespace engine::sdl
