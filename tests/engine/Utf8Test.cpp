#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/Utf8.h"
#include "engine/json/Json.h"
#include "engine/ui/InputField.h"

using namespace engine;

namespace {

struct Malformed {
    const char* name;
    std::string bytes;
    std::string repaired;
};

const std::string R = "\xEF\xBF\xBD";  // U+FFFD

// A broken sequence counts once together with the continuation bytes it claimed, while stray
// continuation bytes and invalid lead bytes count one each: E8 8B gives one U+FFFD, 80 80 gives
// two. The first literal is split before "b" because a hex escape would otherwise take the b as
// another digit.
const Malformed kMalformed[] = {
    {"overlong slash", "a\xC0\xAF" "b", "a" + R + "b"},
    {"surrogate", "\xED\xA0\x80", R},
    {"cut short at the end", "英\xE8\x8B", "英" + R},
    {"cut short before a letter", "\xE8\x8Bx", R + "x"},
    {"past U+10FFFF", "\xF4\x90\x80\x80", R},
    {"stray continuation bytes", "\x80\x80", R + R},
    {"invalid lead byte", "\xFFz", R + "z"},
    {"invalid lead byte before a continuation byte", "\xFF\x80", R + R},
};

}  // namespace

TEST(Utf8, WellFormedTextPassesThrough) {
    for (std::string text : {"plain", "英雄榜 \xF0\x9F\x98\x80", ""}) {
        EXPECT_TRUE(utf8::IsValid(text)) << text;
        EXPECT_EQ(utf8::Repaired(text), text);
        EXPECT_FALSE(utf8::Repair(text));
    }
    // Counts characters, not bytes: two Chinese characters, a space and two letters make 5, though
    // they take 9 bytes.
    EXPECT_EQ(utf8::Length("英雄 ab"), 5u);
    EXPECT_EQ(utf8::Prefix("英雄 ab", 2), "英雄");
    std::string s = "a英\xF0\x9F\x98\x80";
    // Must remove all four bytes of the emoji, not only the last one.
    utf8::PopBack(s);
    EXPECT_EQ(s, "a英");
}

// Every place that reads text counts a malformed sequence as one U+FFFD:
// the check, the repair, measuring, cutting, the JSON writer and an input
// field.
TEST(Utf8, MalformedTextCountsTheSameEverywhere) {
    Scene scene;
    for (const Malformed& c : kMalformed) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(utf8::IsValid(c.bytes));
        EXPECT_EQ(utf8::Repaired(c.bytes), c.repaired);
        EXPECT_TRUE(utf8::IsValid(c.repaired));
        const size_t length = utf8::Length(c.repaired);
        EXPECT_EQ(utf8::Length(c.bytes), length);
        EXPECT_EQ(utf8::Prefix(c.bytes, length), c.repaired);

        // Removing the last character of the raw bytes must take away exactly what shows as one
        // U+FFFD in the repaired text.
        std::string popped = c.bytes, repairedPopped = c.repaired;
        utf8::PopBack(popped);
        utf8::PopBack(repairedPopped);
        EXPECT_EQ(utf8::Repaired(popped), repairedPopped);

        std::string written;
        json::AppendString(written, c.bytes);
        EXPECT_EQ(written, "\"" + c.repaired + "\"");

        GameObject* go = GameObject::CreateUI("field");
        auto* field = go->AddComponent<InputField>();
        field->SetText(c.bytes);
        EXPECT_EQ(field->text(), c.repaired);
        Destroy(go);
    }
}

// The check reads plain ASCII sixteen bytes at a time: a malformed sequence
// is found wherever it stands, and well-formed text around long ASCII runs passes.
TEST(Utf8, IsValidFindsMalformedBytesAnywhereInALongText) {
    for (size_t lead = 0; lead < 34; ++lead) {
        const std::string before(lead, 'a'), after(lead % 19, 'z');
        EXPECT_TRUE(utf8::IsValid(before + "英雄\xF0\x9F\x98\x80" + after)) << lead;
        for (const Malformed& c : kMalformed) EXPECT_FALSE(utf8::IsValid(before + c.bytes + after)) << lead << " " << c.name;
    }
}
