/*
 * Checks that markup is split into styled runs, that unknown or malformed tags remain visible
 * text, and that the Text widget follows its rich text switch. Parse yields the runs, and the
 * tests compare them in full, so text, size, colour and weight must all agree.
 */
#include <gtest/gtest.h>

#include "engine/RichText.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
// Size 0 and an empty colour mean that no tag set them, which differs from an explicit white.
TextRun R(std::string t, int size = 0, std::optional<Color> c = std::nullopt, bool bold = false) {
    TextRun r;
    r.text = std::move(t);
    r.size = size;
    r.color = c;
    r.bold = bold;
    return r;
}
const Color kRed(1, 0, 0, 1);
const Color kWhite(1, 1, 1, 1);
}  // namespace

// Size and colour are tracked separately: after the inner colour closes, "d" is red again but
// still has size 20. A rejected opening tag leaves its closing tag unmatched, so both stay as text
// and in a single run.
TEST(RichText, ParsesTagsIntoRuns) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    } cases[] = {
        {"plain", {R("plain")}},
        {"", {}},
        {"<size=40>大</size>小", {R("大", 40), R("小")}},
        {"<color=#FF0000>火</color>", {R("火", 0, kRed)}},
        {"<color='#ff0000'>火</color>", {R("火", 0, kRed)}},
        {"<color=\"#ff0000\">火</color>", {R("火", 0, kRed)}},
        {"<color=#FF000080>a</color>", {R("a", 0, Color(1, 0, 0, 128 / 255.0f))}},
        {"<color=white>白</color>", {R("白", 0, kWhite)}},
        {"<b>粗</b>细", {R("粗", 0, {}, true), R("细")}},
        // Nesting: the inner tag wins until it closes.
        {"<color=red>a<size=20>b<color=white>c</color>d</size>e</color>",
         {R("a", 0, kRed), R("b", 20, kRed), R("c", 20, kWhite), R("d", 20, kRed), R("e", 0, kRed)}},
        // Not tags: kept as written.
        {"a < b > c", {R("a < b > c")}},
        {"<size=x>1</size>", {R("<size=x>1</size>")}},
        {"<color=#12>1", {R("<color=#12>1")}},
        {"x</b>y", {R("x</b>y")}},
        {"<u>x</u>", {R("<u>x</u>")}},
        // Never closed: lasts to the end.
        {"<b>open", {R("open", 0, {}, true)}},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.text), c.runs) << c.text;
}

TEST(RichText, StripAndTextWidget) {
    EXPECT_EQ(RichText::Strip("<size=30><color=#ffcc00>+12</color></size> 伤害"), "+12 伤害");
    // The widget stands alone without a game object, so PlainText and Runs may not rely on one.
    Text t;
    t.text = "<b>x</b>";
    EXPECT_EQ(t.PlainText(), "x");
    t.supportRichText = false;
    EXPECT_EQ(t.PlainText(), "<b>x</b>");
    EXPECT_EQ(t.Runs().size(), 1u);
}
