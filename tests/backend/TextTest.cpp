/*
 * Checks the way from marked-up text to placed lines: ParseRichText splits a string into styled
 * runs, Fonts supplies a font for a size and weight, and LayOutText turns the runs into segments
 * with a line number and a position. The Layout tests measure their widths with the same shared
 * fonts the layout uses, so they state limits in characters rather than fixed pixels. The shared
 * fonts must be ready before anything is laid out, which the fixture checks first.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <SDL_ttf.h>

#include "engine/sdl/FontFile.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/RichText.h"
#include "engine/sdl/TextLayout.h"

using namespace engine::sdl;

// Each case lists the runs expected in order. Nested tags add up, so the styled case carries size,
// colour and weight together, and a closing tag brings back the style around it. An eight-digit
// colour ends with its alpha. A "<" that opens no tag stays text.
TEST(RichText, EngineRunsTakeTheBaseStyle) {
    TextStyle base;
    base.size = 20;
    base.color = {10, 20, 30, 255};
    TextStyle bold = base;
    bold.bold = true;
    TextStyle red = base;
    red.color = {255, 0, 0, 255};
    TextStyle big = base;
    big.size = 40;
    TextStyle styled = big;
    styled.color = {0x12, 0x34, 0x56, 0x78};
    styled.bold = true;
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, TextStyle>> runs;
    };
    const Case cases[] = {
        {"普通", {{"普通", base}}},
        {"a<b>粗</b>c", {{"a", base}, {"粗", bold}, {"c", base}}},
        {"<color=red>红</color>字", {{"红", red}, {"字", base}}},
        {"<size=40><color=#12345678><b>大</b></color></size>", {{"大", styled}}},
        {"<size=40>大</size>", {{"大", big}}},
        {"<i>斜</i>体", {{"斜体", base}}},  // drawn upright: one run
        {"1 < 2", {{"1 < 2", base}}},
    };
    for (const auto& c : cases) {
        auto runs = ParseRichText(c.text, base);
        // Stops here on a wrong count, since the loop below indexes both lists by the same number.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].first) << c.text;
            EXPECT_EQ(runs[i].style, c.runs[i].second) << c.text << " run " << i;
        }
    }
    // With the last argument false the tags are kept as ordinary text.
    EXPECT_EQ(ParseRichText("<b>x</b>", base, false)[0].text, "<b>x</b>");
    // Bold set in the base style must hold without any tag.
    TextStyle boldBase = base;
    boldBase.bold = true;
    EXPECT_TRUE(ParseRichText("x", boldBase)[0].style.bold);
}

TEST(Font, TheCollectionIsFound) {
    const FontFile& f = FontFile::Find();
    ASSERT_FALSE(f.path.empty()) << f.error;
    EXPECT_EQ(f.index, 0);
    ASSERT_TRUE(Fonts::Shared().Ready()) << Fonts::Shared().Error();
    TTF_Font* font = Fonts::Shared().Get(24, false);
    ASSERT_TRUE(font);
    // A font that opens but has no Chinese glyphs would fail here, not later as odd widths.
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, U'战'));
}

// The sizes open the face from the mapped file: their glyphs must be the
// ones the file opened by its path gives, plain and bold, small and large.
TEST(Font, SizesOpenedFromTheMappedFileDrawAsTheFileItself) {
    ASSERT_TRUE(Fonts::Shared().Ready()) << Fonts::Shared().Error();
    const FontFile& f = FontFile::Find();
    struct Case {
        int size;
        bool bold;
        const char* text;
    } cases[] = {{12, false, "战斗 Attack 123"}, {42, true, "继续游戏"}, {150, false, "QUORBANT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TTF_Font* shared = Fonts::Shared().Get(c.size, c.bold);
        TTF_Font* own = TTF_OpenFontIndex(f.path.c_str(), c.size, f.index);
        ASSERT_TRUE(shared && own);
        // A freshly opened font is plain, so the bold style has to be set by hand to match the
        // shared one.
        if (c.bold) TTF_SetFontStyle(own, TTF_STYLE_BOLD);
        SDL_Surface* a = TTF_RenderUTF8_Blended(shared, c.text, SDL_Color{255, 255, 255, 255});
        SDL_Surface* b = TTF_RenderUTF8_Blended(own, c.text, SDL_Color{255, 255, 255, 255});
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->w, b->w);
        ASSERT_EQ(a->h, b->h);
        // Compared row by row over the visible width, four bytes a pixel, so that padding at the
        // end of a row can't cause a difference.
        bool same = true;
        for (int y = 0; y < a->h && same; ++y)
            same = std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                               static_cast<const char*>(b->pixels) + y * b->pitch, static_cast<size_t>(a->w) * 4) == 0;
        EXPECT_TRUE(same);
        // Equal pixels aren't enough: the ascent sets where the baseline falls, as
        // RunsOfOneLineShareABaseline relies on.
        EXPECT_EQ(TTF_FontAscent(shared), TTF_FontAscent(own));
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
        // Only the font opened here is closed; the shared one is asked for again by other tests.
        TTF_CloseFont(own);
    }
}

class Layout : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test measures with a null
    // font.
    void SetUp() override { ASSERT_TRUE(Fonts::Shared().Ready()) << Fonts::Shared().Error(); }
    // The size of 20 must stay the one CharWidth measures, or the widths the tests compute no
    // longer fit the text.
    TextLayout Lay(const std::string& text, float width, HAlign h = HAlign::Left, bool wrap = true) {
        TextStyle s;
        s.size = 20;
        LayoutOptions o;
        o.width = width;
        o.height = 200;
        o.h = h;
        o.wrap = wrap;
        return LayOutText(ParseRichText(text, s), o, Fonts::Shared());
    }
    // The text of each line, joined from its segments.
    static std::vector<std::string> Lines(const TextLayout& l) {
        // Sized by the line count, so each segment's line number has to be below it. Segments are
        // joined in the order they are stored.
        std::vector<std::string> out(l.lines);
        for (const auto& s : l.segments) out[s.line] += s.text;
        return out;
    }
    // The advance of one Chinese character; the tests take the others to be equally wide.
    float CharWidth() {
        int w = 0, h = 0;
        TTF_SizeUTF8(Fonts::Shared().Get(20, false), "字", &w, &h);
        return static_cast<float>(w);
    }
};

TEST_F(Layout, ChineseBreaksBetweenAnyTwoCharacters) {
    float cw = CharWidth();
    // The extra pixel leaves room for rounding but not for a fourth character, so seven characters
    // fall into 3, 3 and 1.
    auto l = Lay("一二三四五六七", cw * 3 + 1);
    EXPECT_EQ(Lines(l), (std::vector<std::string>{"一二三", "四五六", "七"}));
    for (const auto& s : l.segments) EXPECT_LE(s.x + s.w, cw * 3 + 1.5f);
}

TEST_F(Layout, LatinBreaksAtSpacesAndLongWordsBetweenLetters) {
    int w = 0, h = 0;
    TTF_SizeUTF8(Fonts::Shared().Get(20, false), "attack ", &w, &h);
    // Measured with its trailing space and widened by 1.6, the rect takes "attack the" but not
    // "goblin" after it.
    auto l = Lay("attack the goblin now", static_cast<float>(w) * 1.6f);
    auto lines = Lines(l);
    ASSERT_GE(lines.size(), 2u);
    for (const auto& line : lines) {
        EXPECT_NE(line.front(), ' ');
        EXPECT_NE(line.back(), ' ');
    }
    EXPECT_EQ(lines[0], "attack the");
    // Words are never split while they fit on a line of their own.
    for (const auto& line : lines) EXPECT_TRUE(line.find("gob") == std::string::npos || line.find("goblin") != std::string::npos);
    // A word wider than the rect is broken between letters.
    auto longWord = Lay("supercalifragilistic", static_cast<float>(w));
    EXPECT_GE(longWord.lines, 2);
    std::string joined;
    for (const auto& s : Lines(longWord)) joined += s;
    // Nothing may be lost or added at a break inside a word, a hyphen included.
    EXPECT_EQ(joined, "supercalifragilistic");
}

TEST_F(Layout, ChinesePunctuationNeverStartsOrEndsALineWrongly) {
    const float cw = CharWidth();
    // In the first case three characters fill the line and the comma may not start the next, so 三
    // moves down with it: 一二, then 三，四. In 他说“你好” the opening quote may not end line one, and 好
    // goes down to stay with its closing quote.
    struct Case {
        const char* text;
        float chars;  // the rect's width in Chinese characters
        std::vector<std::string> lines;  // empty: only the rules are checked
    } cases[] = {
        {"一二三，四五六", 3, {"一二", "三，四", "五六"}},
        {"一二三。四五六", 3, {"一二", "三。四", "五六"}},
        {"甲乙、丙丁", 2, {"甲", "乙、", "丙丁"}},
        {"他说“你好”", 3, {"他说", "“你", "好”"}},
        {"一二（三）", 3, {"一二", "（三）"}},
        {"一二三（四）", 4, {"一二三", "（四）"}},
        {"一二三“四”", 4, {"一二三", "“四”"}},
        {"造成10点伤害（火焰），然后hello world。", 5, {}},
        {"使用fireball造成“灼烧”，持续3回合。", 4, {}},
        {"<color=#FF0000>伤害</color>，<b>“暴击”</b>（加倍）。", 3, {}},
    };
    // Each mark is several bytes in UTF-8, so they are kept as strings and matched as prefixes and
    // suffixes, not as single chars.
    const std::string noStart[] = {"，", "。", "、", "”", "）"};
    const std::string noEnd[] = {"“", "（"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto l = Lay(c.text, cw * c.chars + 1);
        auto lines = Lines(l);
        if (!c.lines.empty()) {
            EXPECT_EQ(lines, c.lines);
        }
        std::string joined;
        for (size_t i = 0; i < lines.size(); ++i) {
            // The first line is exempt from the start rule and the last from the end rule, as no
            // break lies there.
            const std::string& line = lines[i];
            joined += line;
            for (const std::string& p : noStart)
                EXPECT_FALSE(i > 0 && line.rfind(p, 0) == 0) << "line " << i << " starts with " << p;
            for (const std::string& p : noEnd)
                EXPECT_FALSE(i + 1 < lines.size() && line.size() >= p.size() &&
                             line.compare(line.size() - p.size(), p.size(), p) == 0)
                    << "line " << i << " ends with " << p;
        }
        // Latin words stay whole, and only blanks at a break are dropped.
        std::string plain;
        // Parsed again just to strip the tags, so the default style does no harm. All blanks are
        // then removed, which means the one in "hello world" has to fall at a break for the texts
        // to match.
        for (const auto& run : ParseRichText(c.text, TextStyle{})) plain += run.text;
        std::string withoutBlanks;
        for (char ch : plain)
            if (ch != ' ') withoutBlanks += ch;
        EXPECT_EQ(joined, withoutBlanks);
        for (const std::string& line : lines) {
            EXPECT_TRUE(line.find("fire") == std::string::npos || line.find("fireball") != std::string::npos);
            EXPECT_TRUE(line.find("hel") == std::string::npos || line.find("hello") != std::string::npos);
        }
    }
}

TEST_F(Layout, MixedScriptsNewlinesAndNoWrap) {
    float cw = CharWidth();
    // Five Chinese characters and "10" can't fit in four widths, so the first part takes at least
    // two lines and the newline adds a third.
    auto l = Lay("造成10点伤害\n下一行", cw * 4);
    auto lines = Lines(l);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.back(), "下一行");
    // "10" stays whole.
    bool whole = false;
    for (const auto& line : lines) whole |= line.find("10") != std::string::npos;
    EXPECT_TRUE(whole);
    // Without wrapping, seven characters stay on one line and the reported width runs past the
    // rect instead of being cut to it.
    auto nowrap = Lay("一二三四五六七", cw * 2, HAlign::Left, false);
    EXPECT_EQ(nowrap.lines, 1);
    EXPECT_GT(nowrap.width, cw * 2);
}

TEST_F(Layout, AlignmentPlacesLinesInsideTheRect) {
    float cw = CharWidth();
    const float width = cw * 10;
    auto left = Lay("一二", width, HAlign::Left);
    auto center = Lay("一二", width, HAlign::Center);
    auto right = Lay("一二", width, HAlign::Right);
    // One pixel of tolerance allows for rounding. Two characters in a rect of ten start near 0, 4
    // and 8 character widths.
    EXPECT_NEAR(left.segments[0].x, 0, 1);
    EXPECT_NEAR(center.segments[0].x, (width - center.segments[0].w) / 2, 1);
    EXPECT_NEAR(right.segments[0].x + right.segments[0].w, width, 1);
}

TEST_F(Layout, RunsOfOneLineShareABaseline) {
    TextStyle s;
    s.size = 20;
    LayoutOptions o;
    // Wide enough for the three runs, so no wrapping disturbs the comparison.
    o.width = 1000;
    auto l = LayOutText(ParseRichText("小<size=40>大</size><b>粗</b>", s), o, Fonts::Shared());
    ASSERT_EQ(l.segments.size(), 3u);
    EXPECT_EQ(l.lines, 1);
    TTF_Font* small = Fonts::Shared().Get(20, false);
    TTF_Font* big = Fonts::Shared().Get(40, false);
    // A segment's y is its top edge, and adding the ascent gives the baseline. The smaller text
    // must therefore sit lower by the difference of the two ascents.
    EXPECT_NEAR(l.segments[0].y + TTF_FontAscent(small), l.segments[1].y + TTF_FontAscent(big), 1);
    EXPECT_GT(l.segments[1].x, l.segments[0].x);
    EXPECT_GT(l.segments[2].x, l.segments[1].x);
    EXPECT_TRUE(l.segments[2].style.bold);
}
