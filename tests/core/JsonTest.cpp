/*
 * Checks the JSON layer in both directions on small records declared here with QB_JSON_RECORD. The
 * writing tests compare number and text output with fixed strings, with a second statement of the
 * number rule and with what nlohmann::json writes. The reading tests give the same text to Read,
 * to ReadDirect and to a parsed tree walked by ReadValue, and want equal values or equal errors
 * from them. Read functions return an optional error, so ASSERT_FALSE around a call means that it
 * succeeded. The remaining tests cover storage size, types with their own text form and
 * CheckFieldList.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/json/Json.h"
#include "engine/json/JsonDirect.h"
#include "engine/Random.h"

namespace {

// Written as its number, so the values are part of the file format: onehand appears as 2.
// Reordering the names is harmless only while the numbers stay with them.
enum class Kind { none = 0, twohand = 1, onehand = 2 };

// The defaults 0.5 and 3 are not zero on purpose of the checks below: a missing key that keeps its
// default can be told from a field that was zeroed.
struct Inner {
    std::string name;
    float amount = 0.5f;
    int count = 3;
};
// The order of the names here is the order of the keys in the written text.
QB_JSON_RECORD(Inner, name, amount, count)

struct Outer {
    int version = 81;
    std::string title = "默认";
    bool flag = false;
    double big = 0;
    Kind kind = Kind::none;
    Inner inner;
    std::optional<Inner> maybe;
    std::vector<std::optional<Inner>> slots;
    std::vector<int> numbers;
    std::optional<std::vector<int>> maybeList;
    OrderedMap<std::string, float> stats;
    OrderedMap<int, std::string> byNumber;
    OrderedMap<std::string, Inner> nested;
};
// Covers the kinds of field a record can hold here: plain values, an enum, a nested record,
// optionals, lists, and maps with text or number keys. A member added to the struct must be added
// here too, or it is neither read nor written.
QB_JSON_RECORD(Outer, version, title, flag, big, kind, inner, maybe, slots, numbers, maybeList, stats, byNumber, nested)

struct Forgetful {
    // The gap lies between two listed fields, while TailForgotten lacks its last member, where no
    // listed field follows. CheckFieldList has to notice both.
    int a = 0;
    std::string forgotten;
    int b = 0;
};
QB_JSON_RECORD(Forgetful, a, b)

struct TailForgotten {
    std::string a;
    std::string b;
};
QB_JSON_RECORD(TailForgotten, a)

// A type with its own text form: a colour written as "#RRGGBB".
struct Colour {
    int rgb = 0;
};
// The reader uses this overload wherever a Colour stands, also inside lists. It reports only what
// it expected; the file and the path to the node come from the context.
bool QbJsonRead(json::Node n, Colour& out, json::ReadContext& ctx) {
    const std::string* s = n.GetString();
    // The null check comes first because GetString gives nothing for a node that is no text. Seven
    // characters with a leading # leave exactly six for the conversion: "#00a0ff" becomes
    // 0x00A0FF.
    if (!s || s->size() != 7 || (*s)[0] != '#') return ctx.Expected("a colour", n);
    out.rgb = std::stoi(s->substr(1), nullptr, 16);
    return true;
}
// Appends to the text written so far, so it must not assign to out, and it has to supply the
// quotes itself. Padding to six digits keeps leading zeros: 0x00A0FF gives #00A0FF and not #A0FF,
// which the reader would refuse for its length.
void QbJsonWrite(std::string& out, const Colour& c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "\"#%06X\"", c.rgb);
    out += buf;
}
struct Painted {
    std::string name;
    std::vector<Colour> colours;
};
QB_JSON_RECORD(Painted, name, colours)

TEST(JsonText, FloatsAreShortestRoundTripWithPointZero) {
    // 16777217 is 2^24 + 1, which no float can hold, so the literal itself is already 16777216.
    // Infinity and NaN have no JSON form and are written as 0.0, so they do not survive a round
    // trip.
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0.0"},
        {1.0f, "1.0"},
        {-2.0f, "-2.0"},
        {1.5f, "1.5"},
        {0.8f, "0.8"},
        {0.05f, "0.05"},
        {0.3f, "0.3"},
        {10.666667f, "10.666667"},
        {100000000.0f, "100000000.0"},
        {16777217.0f, "16777216.0"},
        {1e20f, "1e+20"},
        {1e-7f, "1e-07"},
        {std::numeric_limits<float>::infinity(), "0.0"},
        {-std::numeric_limits<float>::infinity(), "0.0"},
        {std::nanf(""), "0.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(json::FloatText(c.value), c.text) << c.text;
}

TEST(JsonText, DoublesAreShortestRoundTripWithPointZero) {
    // From 1e15 on, the shorter of the two notations wins: 1e15 becomes 1e+15, but
    // 4503599627370497 needs all its digits and stays in fixed form. 0.0001 turns into 1e-04 by
    // the same rule, being one character shorter.
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {-7.0, "-7.0"},
        {0.1, "0.1"},
        {0.0001, "1e-04"},
        {123.456, "123.456"},
        {1e300, "1e+300"},
        {-1e-300, "-1e-300"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {999999999999999.0, "999999999999999.0"},
        {1e15, "1e+15"},
        {4503599627370497.0, "4503599627370497.0"},
        {9007199254740993.0, "9007199254740992.0"},
        {std::numeric_limits<double>::quiet_NaN(), "0.0"},
    };
    for (const auto& c : cases) {
        std::string text;
        json::AppendDouble(text, c.value);
        EXPECT_EQ(text, c.text) << c.text;
    }
    // The text already there must survive, since the function appends. Negative zero keeps its
    // sign.
    std::string text = "x";
    json::AppendFloat(text, -0.0f);
    EXPECT_EQ(text, "x-0.0");
}

// The rule the writer follows for a number, as the standard library states
// it: whole values below 1e15 in fixed form, the rest in the shortest form,
// ".0" when the text has neither a point nor an exponent.
template <class F>
std::string ShortestRoundTrip(F value) {
    // Must come before the formatting below, as to_chars would give "inf" or "nan", which are not
    // JSON.
    if (!std::isfinite(value)) return "0.0";
    char buf[64];
    // Without the fixed form, a whole value such as 100000000 would come out as 1e+08, because
    // that is shorter.
    const bool plain = std::trunc(value) == value && std::fabs(value) < F(1e15);
    char* end = plain ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed).ptr
                      : std::to_chars(buf, buf + sizeof buf, value).ptr;
    std::string s(buf, end);
    // Marks the value as a fraction type: "1" becomes "1.0", while "1e+15" and "0.5" already
    // contain one of the two characters and stay as they are.
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

TEST(JsonText, EveryNumberIsWrittenByTheShortestRoundTripRule) {
    // One lambda serves both types, and the type of the argument picks the function. ASSERT_EQ in
    // here leaves only the lambda, so the loops go on after a mismatch.
    auto expect = [](auto value) {
        std::string text;
        if constexpr (std::is_same_v<decltype(value), float>)
            json::AppendFloat(text, value);
        else
            json::AppendDouble(text, value);
        ASSERT_EQ(text, ShortestRoundTrip(value)) << ShortestRoundTrip(value);
    };
    // Whole values: small ones, and both sides of where every whole number
    // stops being a float (2^23, 2^24) or a double (2^52, 2^53) of its own.
    for (int i = -70000; i <= 70000; ++i) {
        expect(static_cast<float>(i));
        expect(static_cast<double>(i));
    }
    // The steps around 1e15 cross the switch from the fixed to the shortest form. Around the
    // larger bases neighbouring whole numbers round to the same value, which tests the text of the
    // rounded one.
    for (double base : {8388608.0, 16777216.0, 4503599627370496.0, 9007199254740992.0, 1e15})
        for (int i = -3000; i <= 3000; ++i) {
            expect(static_cast<float>(base + i));
            expect(base + i);
            expect(-(base + i));
        }
    // Any bit pattern: fractions, huge and tiny exponents, subnormals.
    engine::Random::InitState(11);
    // Two draws are joined into 32 bits, and two more supply the lower half of the 64. The seed is
    // fixed, so a failing pattern comes back on the next run.
    for (int i = 0; i < 200000; ++i) {
        const auto word = [] { return static_cast<std::uint32_t>(engine::Random::Range(0, 65536)); };
        const std::uint32_t bits32 = word() << 16 | word();
        const std::uint64_t bits64 = std::uint64_t{bits32} << 32 | (word() << 16 | word());
        float f;
        double d;
        // Copying the bytes keeps the bit pattern, where a cast would convert the number. Patterns
        // for NaN and infinity turn up too and must give 0.0.
        std::memcpy(&f, &bits32, 4);
        std::memcpy(&d, &bits64, 8);
        expect(f);
        expect(d);
    }
}

TEST(JsonText, EveryFloatTextReadsBackAsTheSameFloat) {
    engine::Random::InitState(7);
    for (int i = 0; i < 2000; ++i) {
        // The power of ten spreads the values over many magnitudes, so short and long fractions
        // and exponents all occur.
        float f = engine::Random::Range(-1000.0f, 1000.0f) * std::pow(10.0f, static_cast<float>(engine::Random::Range(-6, 7)));
        std::vector<float> back;
        ASSERT_FALSE(json::Read("[" + json::FloatText(f) + "]", back));
        ASSERT_EQ(back.size(), 1u);
        uint32_t a, b;
        // Compared as bits, because == would accept 0.0 for -0.0.
        std::memcpy(&a, &f, 4);
        std::memcpy(&b, &back[0], 4);
        EXPECT_EQ(a, b) << json::FloatText(f);
    }
}

TEST(JsonText, RecordIsCompactWithEveryFieldInDeclarationOrder) {
    Outer o;
    // Nothing is left out for being empty: an absent optional is null, an empty list [] and an
    // empty map {}.
    EXPECT_EQ(json::Write(o),
              R"({"version":81,"title":"默认","flag":false,"big":0.0,"kind":0,)"
              R"("inner":{"name":"","amount":0.5,"count":3},"maybe":null,"slots":[],"numbers":[],)"
              R"("maybeList":null,"stats":{},"byNumber":{},"nested":{}})");
    o.kind = Kind::onehand;
    o.maybe = Inner{"a", 2.0f, 1};
    o.slots = {std::nullopt, Inner{"b", 0.05f, -4}};
    // An optional that holds an empty list is written as [], not as null, so a reader can tell the
    // two apart.
    o.maybeList = std::vector<int>{};
    o.stats["Strength"] = 0.8f;
    o.stats["Agility"] = 1.0f;
    // Number keys become texts, and the map writes them in the order they were added: 12 before
    // -3.
    o.byNumber[12] = "x";
    o.byNumber[-3] = "y";
    std::string text = json::Write(o);
    EXPECT_NE(text.find(R"("kind":2,)"), std::string::npos);
    EXPECT_NE(text.find(R"("slots":[null,{"name":"b","amount":0.05,"count":-4}])"), std::string::npos);
    EXPECT_NE(text.find(R"("maybeList":[],"stats":{"Strength":0.8,"Agility":1.0},"byNumber":{"12":"x","-3":"y"})"),
              std::string::npos);
}

TEST(JsonText, TextsAreEscapedAndBrokenBytesReplaced) {
    std::string s = std::string("引号\"斜杠\\换行\n\t\x01") + "\xff" + "末";
    EXPECT_EQ(json::Write(s), "\"引号\\\"斜杠\\\\换行\\n\\t\\u0001\xEF\xBF\xBD末\"");
    std::string back;
    ASSERT_FALSE(json::Read(json::Write(s), back));
    EXPECT_EQ(back, std::string("引号\"斜杠\\换行\n\t\x01") + "\xEF\xBF\xBD末");
}

// Has no float field, because the writer formats those by its own rule and the comparison with the
// library would fail.
struct Shapes {
    bool on = false;
    std::int64_t low = 0;
    std::uint64_t high = 0;
    std::string text;
    std::vector<std::optional<std::string>> names;
    std::vector<std::vector<int>> grid;
    OrderedMap<std::string, OrderedMap<std::string, int>> maps;
    OrderedMap<int, std::vector<int>> byNumber;
    std::optional<int> none;
};
QB_JSON_RECORD(Shapes, on, low, high, text, names, grid, maps, byNumber, none)

// Written here by hand with the library's own types, key for key.
nlohmann::ordered_json LibraryForm(const Shapes& v) {
    // The ordered form keeps keys as they are added, where the plain nlohmann type would sort
    // them. The assignments below therefore have to follow the field order of the record.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["on"] = v.on;
    j["low"] = v.low;
    j["high"] = v.high;
    j["text"] = v.text;
    // Started as an explicit list, since a value that nothing is pushed to would stay null and be
    // dumped as null instead of [].
    j["names"] = nlohmann::ordered_json::array();
    for (const auto& n : v.names) j["names"].push_back(n ? nlohmann::ordered_json(*n) : nlohmann::ordered_json());
    j["grid"] = nlohmann::ordered_json::array();
    for (const auto& row : v.grid) j["grid"].push_back(row);
    j["maps"] = nlohmann::ordered_json::object();
    for (const auto& [k, m] : v.maps) {
        // Set before the inner loop for the same reason: an inner map without entries has to come
        // out as {}.
        j["maps"][k] = nlohmann::ordered_json::object();
        for (const auto& [k2, x] : m) j["maps"][k][k2] = x;
    }
    j["byNumber"] = nlohmann::ordered_json::object();
    for (const auto& [k, list] : v.byNumber) j["byNumber"][std::to_string(k)] = list;
    j["none"] = v.none ? nlohmann::ordered_json(*v.none) : nlohmann::ordered_json();
    return j;
}

// Whole numbers, texts, true and false, null and nesting: the writer's text
// is the one the JSON library writes for the same value (floats and broken
// bytes it writes its own way: see the tests above).
TEST(JsonText, WholeNumbersTextsAndNestingAreWrittenAsTheLibraryWritesThem) {
    // Row 0 stays untouched and compares a record with nothing but defaults.
    std::vector<Shapes> table(5);
    table[1].on = true;
    table[1].low = std::numeric_limits<std::int64_t>::min();
    table[1].high = std::numeric_limits<std::uint64_t>::max();
    table[1].text = "英雄「剑圣」\"引号\" \\ / 换行\n回车\r\t\b\f\x01\x1f\x7f末";
    table[2].names = {"攻击", std::nullopt, "", "a\u3000b"};
    table[2].grid = {{}, {0, -1, 2147483647}, {}};
    table[3].maps["空"];
    table[3].maps["满"]["一"] = 1;
    table[3].maps["满"]["\"键\""] = -2;
    table[3].maps[""]["\n"] = 0;
    table[4].byNumber[-12] = {};
    table[4].byNumber[0] = {7};
    table[4].byNumber[2147483647] = {1, 2, 3};
    // A long plain run followed by a multi-byte character and three quotes in a row: the change
    // from copying to escaping falls late in the text.
    table[4].text = std::string(40, 'x') + "中" + std::string(3, '"');
    table[4].none = -5;
    // Called without an indent, dump gives the compact form, so the two texts can be compared byte
    // for byte.
    for (const Shapes& v : table) EXPECT_EQ(json::Write(v), LibraryForm(v).dump());
}

TEST(JsonRead, UnknownKeysIgnoredMissingKeysKeepDefaults) {
    Outer o;
    // The unknown key holds a list with an object in it, which must be skipped whole before flag
    // is read. The inner object names only count, and amount keeps its 0.5.
    ASSERT_FALSE(json::Read(R"({"unknown":[1,{"x":2}],"flag":true,"inner":{"count":9}})", o));
    EXPECT_EQ(o.version, 81);
    EXPECT_EQ(o.title, "默认");
    EXPECT_TRUE(o.flag);
    EXPECT_EQ(o.inner.count, 9);
    EXPECT_EQ(o.inner.amount, 0.5f);
}

TEST(JsonRead, MapsKeepFileOrderAndWriteItBack) {
    Outer o;
    // The number keys 30, 4, 17 are in neither rising nor falling order, so a sorting map would
    // fail here. The null under "a" still makes an entry, a record with its defaults.
    const char* text = R"({"stats":{"Speed":1,"Att":2.5,"Armor":0},"byNumber":{"30":"c","4":"a","17":"b"},)"
                       R"("nested":{"z":{"name":"n"},"a":null}})";
    ASSERT_FALSE(json::Read(text, o));
    std::vector<std::string> keys;
    for (const auto& [k, v] : o.stats) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"Speed", "Att", "Armor"}));
    std::vector<int> numbers;
    for (const auto& [k, v] : o.byNumber) numbers.push_back(k);
    EXPECT_EQ(numbers, (std::vector<int>{30, 4, 17}));
    ASSERT_NE(o.byNumber.Get(17), nullptr);
    EXPECT_EQ(*o.byNumber.Get(17), "b");
    std::string out = json::Write(o);
    EXPECT_NE(out.find(R"("stats":{"Speed":1.0,"Att":2.5,"Armor":0.0},"byNumber":{"30":"c","4":"a","17":"b"},)"
                       R"("nested":{"z":{"name":"n","amount":0.5,"count":3},"a":{"name":"","amount":0.5,"count":3}})"),
              std::string::npos)
        << out;
}

TEST(JsonRead, NullAndEmptyStayDistinct) {
    Outer o;
    ASSERT_FALSE(json::Read(R"({"maybe":null,"maybeList":[],"slots":[null,{"name":"q"},null]})", o));
    EXPECT_FALSE(o.maybe.has_value());
    ASSERT_TRUE(o.maybeList.has_value());
    EXPECT_TRUE(o.maybeList->empty());
    ASSERT_EQ(o.slots.size(), 3u);
    EXPECT_FALSE(o.slots[0]);
    EXPECT_EQ(o.slots[1]->name, "q");
    EXPECT_FALSE(o.slots[2]);
    Outer again;
    ASSERT_FALSE(json::Read(json::Write(o), again));
    EXPECT_EQ(json::Write(again), json::Write(o));
    // Read into the record already filled above: {} now gives a present record with its defaults,
    // and null takes away the list that was there.
    ASSERT_FALSE(json::Read(R"({"maybe":{},"maybeList":null})", o));
    ASSERT_TRUE(o.maybe.has_value());
    EXPECT_EQ(o.maybe->count, 3);
    EXPECT_FALSE(o.maybeList.has_value());
}

TEST(JsonRead, WholeNumbersAndRanges) {
    // A number counts as whole by its value and not its spelling: 3.0 is accepted, 3.5 is not.
    // 2147483648 is one above the largest int, and 18446744073709551615 would turn into -1 if it
    // were simply cut to 32 bits.
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"[3]", true, 3},          {"[3.0]", true, 3},          {"[-7]", true, -7},
        {"[3.5]", false, 0},       {"[\"3\"]", false, 0},       {"[true]", false, 0},
        {"[null]", false, 0},      {"[2147483648]", false, 0},  {"[18446744073709551615]", false, 0},
    };
    for (const auto& c : cases) {
        std::vector<int> v;
        auto e = json::Read(c.text, v);
        EXPECT_EQ(!e, c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v.at(0), c.value) << c.text;
        }
    }
}

TEST(JsonRead, WrongTypeNamesFileAndPath) {
    Outer o;
    // Differs from the default and from the 1 in the text. That 1 is valid and stands before the
    // error, so keeping 5 proves that a failed read does not leave half its values behind.
    o.version = 5;
    auto e = json::Read(R"({"version":1,"slots":[null,{"name":"a","amount":"much"}]})", o, "saves/x.json");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->file, "saves/x.json");
    EXPECT_EQ(e->path, "/slots/1/amount");
    EXPECT_EQ(e->message, "expected a number, found a text");
    EXPECT_EQ(o.version, 5) << "a failed read leaves the target unchanged";
    EXPECT_EQ(e->ToString(), "saves/x.json: at /slots/1/amount: expected a number, found a text");

    e = json::Read(R"({"byNumber":{"1":"a","x/y":"b"}})", o);
    ASSERT_TRUE(e);
    // The path is a JSON pointer, in which a slash inside a key is written as ~1. Otherwise x/y
    // would look like two levels.
    EXPECT_EQ(e->path, "/byNumber/x~1y");
    EXPECT_EQ(e->message, "map key is not a whole number");

    e = json::Read(R"({"stats":[1,2]})", o);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->path, "/stats");
    e = json::Read(R"([])", o);
    ASSERT_TRUE(e);
    // The error lies at the top value itself, and the pointer to that has no parts.
    EXPECT_EQ(e->path, "");
    EXPECT_EQ(e->message, "expected an object, found a list");
}

TEST(JsonRead, ParseErrorsComeBackWithTheParserMessageInPlainWords) {
    for (const char* text : {"", "{", "{\"version\":}", "[1,2", "{\"a\":1}x", "\"\xff\""}) {
        Outer o;
        auto e = json::Read(text, o, "bad.json");
        ASSERT_TRUE(e) << text;
        EXPECT_EQ(e->file, "bad.json");
        // "line 1, column 12: unexpected '}'; ...": where, then what, and
        // none of the library's own exception wording.
        EXPECT_EQ(e->message.rfind("line 1, column ", 0), 0u) << e->message;
        EXPECT_EQ(e->message.find("json.exception"), std::string::npos) << e->message;
        EXPECT_EQ(e->message.find("parse error"), std::string::npos) << e->message;
        EXPECT_EQ(e->message.find("syntax error while"), std::string::npos) << e->message;
    }
}

TEST(JsonRead, NestingDeeperThan64IsRefusedBeforeParsing) {
    // Gives depth opening brackets followed by as many closing ones: nested(2) is [[]].
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(json::NestingWithin(nested(64), 64));
    EXPECT_FALSE(json::NestingWithin(nested(65), 64));
    // The escaped quote must not end the text. If it did, the four brackets after it would count
    // and make 5 levels, over the limit of 2.
    EXPECT_TRUE(json::NestingWithin("[\"[[[[[[[[\\\"[[[[\"]", 2)) << "brackets inside texts do not count";
    json::Document doc;
    EXPECT_FALSE(doc.Parse(nested(64)));
    // Far past the limit, the depth still has to come back as an ordinary error.
    auto e = doc.Parse(nested(100000));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->message, "nesting deeper than 64 levels");
}

TEST(JsonRead, MemberOfTheTopObject) {
    std::vector<Inner> rows;
    ASSERT_FALSE(json::ReadMember(R"({"other":1,"rows":[{"name":"a"},{"name":"b","count":1}]})", "rows", rows));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].name, "b");
    EXPECT_EQ(rows[1].count, 1);
    // A missing member is no error, but the target does not keep its two old rows: it is emptied.
    ASSERT_FALSE(json::ReadMember(R"({"other":1})", "rows", rows));
    EXPECT_TRUE(rows.empty());
    // The path starts with the member's name, as it does when the whole object is read.
    auto e = json::ReadMember(R"({"rows":[{"name":5}]})", "rows", rows, "t.json");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->path, "/rows/0/name");
}

// Read streams the text into the target; ReadValue walks a parsed tree.  Both
// must agree on values and on errors.
// ReadDirect takes the plain texts straight into the target and leaves the
// rest to Read: either way the same value, or the same error with the
// target left as it was.
template <class T>
void ExpectReadDirectAsRead(const std::string& text) {
    SCOPED_TRACE(text);
    T read{};
    std::optional<json::Error> e1 = json::Read(text, read, "f.json");
    // Not empty before, so that a target changed by a failed read shows.
    std::vector<T> direct(1);
    std::optional<json::Error> e2 = json::ReadDirect(text, direct[0], "f.json");
    // The message is built only on a mismatch, when exactly one of the two holds an error, so the
    // one that is dereferenced exists.
    ASSERT_EQ(e1.has_value(), e2.has_value()) << (e1 ? e1->ToString() : e2->ToString());
    if (e1) {
        EXPECT_EQ(e1->ToString(), e2->ToString());
        // T{} stands for the target as it was before the call, so this fails if ReadDirect had
        // already stored a few fields when it met the error.
        EXPECT_EQ(json::Write(direct[0]), json::Write(T{}));
    } else {
        EXPECT_EQ(json::Write(direct[0]), json::Write(read));
    }
}

TEST(JsonRead, StreamingAndTreeReadsAgree) {
    const char* texts[] = {
        R"({"version":3,"title":null,"flag":true,"big":1e300,"kind":2,"inner":{"name":"x","count":3.0},)"
        R"("maybe":{"amount":1},"slots":[null,{},{"name":"y","junk":[[{"a":[1]}],{"b":{}}]}],"numbers":[1,-2],)"
        R"("maybeList":null,"stats":{"b":1,"a":2,"b":3},"byNumber":{"7":"q"},"nested":{"k":{"count":1}}})",
        R"({"inner":null,"slots":null,"stats":null,"maybe":null,"numbers":[]})",
        R"({"numbers":[1,"2"]})",
        R"({"nested":{"k":{"name":[]}}})",
        R"({"byNumber":{"1.5":"x"}})",
        R"({"maybe":[1]})",
        R"({"slots":[{"count":1e10}]})",
        R"({"kind":"two"})",
        R"({"flag":0})",
        R"({"title":5})",
        R"("text")",
        R"(null)",
        R"({"unknown":{"deep":[1,2,{"x":null}]},"version":4})",
    };
    for (const char* text : texts) {
        ExpectReadDirectAsRead<Outer>(text);
        Outer streamed;
        auto e1 = json::Read(text, streamed, "f.json");
        json::Document doc;
        // The texts here have to be well formed, since the tree must exist before it can be
        // walked. The errors compared are those of wrong types.
        ASSERT_FALSE(doc.Parse(text)) << text;
        Outer walked;
        json::ReadContext ctx("f.json");
        bool ok = json::ReadValue(doc.root(), walked, ctx);
        ASSERT_EQ(!e1, ok) << text;
        if (ok) {
            EXPECT_EQ(json::Write(streamed), json::Write(walked)) << text;
        } else {
            // ReadValue returns only true or false and leaves the error in the context, with the
            // file name given to it above.
            EXPECT_EQ(e1->ToString(), ctx.error()->ToString()) << text;
        }
    }
}

// A key given twice, the second time empty: both readers keep the list and
// the map in no room at all, as for any list they end.
TEST(JsonRead, AnEmptyRepeatOfAKeyKeepsNoRoom) {
    const std::string text = R"({"numbers":[1,2,3],"stats":{"a":1,"b":2},"numbers":[],"stats":{}})";
    Outer read, direct;
    ASSERT_FALSE(json::Read(text, read, "f.json"));
    ASSERT_FALSE(json::ReadDirect(text, direct, "f.json"));
    for (const Outer* o : {&read, &direct}) {
        // Clearing the first list would leave its room for three numbers behind, and the capacity
        // would not be 0.
        EXPECT_EQ(o->numbers.capacity(), 0u);
        EXPECT_EQ(o->stats.capacity(), 0u);
    }
}

// Read takes a text with the game's own parser, the tree with the JSON
// library's: the two take and refuse the same texts, with the same values
// and the same messages.
template <class T>
void ExpectReadAsTheLibraryReadsIt(const std::string& text) {
    // With this call each text goes through all three ways: Read, ReadDirect and the library's
    // tree.
    ExpectReadDirectAsRead<T>(text);
    SCOPED_TRACE(text);
    T streamed{};
    std::optional<json::Error> e1 = json::Read(text, streamed, "f.json");
    json::Document doc;
    std::optional<json::Error> e2 = doc.Parse(text, "f.json");
    T walked{};
    json::ReadContext ctx("f.json");
    // The tree is walked only when parsing succeeded. Otherwise e2 keeps the parse error, and that
    // is compared with Read's message.
    if (!e2 && !json::ReadValue(doc.root(), walked, ctx)) e2 = ctx.error();
    ASSERT_EQ(e1.has_value(), e2.has_value()) << (e1 ? e1->ToString() : e2->ToString());
    if (e1)
        EXPECT_EQ(e1->ToString(), e2->ToString());
    else
        EXPECT_EQ(json::Write(streamed), json::Write(walked));
}

TEST(JsonRead, TheGamesParserTakesWhatTheLibraryTakes) {
    // Kept as std::string, because two entries contain a zero byte and are built with an explicit
    // length. As plain character pointers they would end at that byte.
    const std::string texts[] = {
        // texts and escapes
        R"(["a\"b\\c\/d\b\f\n\r\t","\u00e9\u4E2D","\ud83d\ude00","\u0000x","",""])",
        "[\"英雄\xF0\x9F\x98\x80 and a long plain run past sixteen bytes\"]",
        R"(["\x"])", R"(["\ud800"])", R"(["\udc00"])", R"(["\ud800\u0041"])", R"(["\ud800\n"])", R"(["\u12"])",
        R"(["\u12G4"])", R"(["\U0041"])", "[\"a\tb\"]", "[\"a\x01\"]", "[\"a\x7F\"]", "[\"\xC0\xAF\"]",
        "[\"\xED\xA0\x80\"]", "[\"\xF4\x90\x80\x80\"]", "[\"\xE8\x8B\"]", "[\"\xE8\x8B", "[\"abc", "[\"abc\\",
        // numbers
        "[0,-0,0.5,-0.0,1e2,1E-2,1.5e+3,-7.25e-1,123456789012345678,12345678901234567890123,1e308,4.9e-324]",
        "[0.1,0.30000000000000004,9007199254740993,2.2250738585072014e-308,1.7976931348623157e308,0e99999]",
        "[123456789.123456789123456789,0.000000000000000000000000000001,1e22,1e23,5e-22,3.4028235e38]",
        "[1e-400]", "[1e309]", "[-1e309]", "[01]", "[1.]", "[.5]", "[-]", "[1e]", "[+1]", "[1e+]", "[-01]",
        "[0x10]", "[Infinity]", "[NaN]", "[1.5.2]", "[--1]",
        // structure and white space
        " \t\r\n[ 1 , 2 ]\n", "[1,\f2]", "[1]\x0B", "[1,]", "[,1]", "[1 2]", "[]]", "[[]", "", " ", "[", "]",
        "\xEF\xBB\xBF[1]", "\xEF\xBB[1]", std::string("[1]\0", 4), std::string("\0[1]", 4), "[nul]", "[truex]", "[true,false,null]",
    };
    for (const std::string& text : texts) {
        // The same text is read as numbers, as texts and as optional flags, so a list that suits
        // one type tests the wrong-type errors of the others.
        ExpectReadAsTheLibraryReadsIt<std::vector<double>>(text);
        ExpectReadAsTheLibraryReadsIt<std::vector<std::string>>(text);
        ExpectReadAsTheLibraryReadsIt<std::vector<std::optional<bool>>>(text);
    }
    // The values sit on both sides of the limits of the signed and the unsigned 64-bit type.
    // 9223372036854775808, for example, is one too large for the first and fits the second, so
    // each text is read as both.
    for (const char* text : {"[9223372036854775807,-9223372036854775808]", "[9223372036854775808]",
                             "[-9223372036854775809]", "[18446744073709551615]", "[18446744073709551616]",
                             "[3.0,-4e2]", "[1e19]"}) {
        ExpectReadAsTheLibraryReadsIt<std::vector<std::int64_t>>(text);
        ExpectReadAsTheLibraryReadsIt<std::vector<std::uint64_t>>(text);
    }
    // Keys: escaped ones, repeated ones (first place, last value), many of them.
    std::string many = "{\"stats\":{";
    // 7 and 101 have no common factor, so the 300 entries run through 101 different keys and
    // repeat them. k0 comes at 0, 101 and 202 and has to end in first place with the value 202.
    for (int i = 0; i < 300; ++i) many += "\"k" + std::to_string(i * 7 % 101) + "\":" + std::to_string(i) + ",";
    // Closes the list of keys without a trailing comma. The field after the map shows that the
    // reader is still in step.
    many += "\"last\":1},\"version\":2}";
    const std::string records[] = {
        R"({"ver\u0073ion":5,"stats":{"a\u0062":1,"ab":2,"\u0061b":3},"nested":{"x\ny":{"count":1}}})",
        R"({"stats":{"b":1,"a":2,"b":3,"":4,"":5}})",
        // keys of the game's own words: every byte of a Chinese key is over 0x7F
        R"({"stats":{"攻击":1,"防御":2,"攻击":3,"\u00ff":4,"ÿ":5}})",
        many,
        "{\"slots\":[" + std::string(62, '[') + std::string(62, ']') + "]}",
        "{\"slots\":[" + std::string(63, '[') + std::string(63, ']') + "]}",
        R"({"a":1,})", R"({"a" 1})", R"({a:1})", R"({"a":1 "b":2})", R"({"a":})", R"({"a")", R"({"a":1)", R"({,})",
        R"({"version":"x","stats":[)",
        // a repeated key of a record or list field: the last value whole, nothing of the first kept
        R"({"inner":{"name":"a","count":7},"inner":{"amount":2},"maybe":{"count":5},"maybe":{"name":"c"}})",
        R"({"slots":[{"name":"a","count":9,"name":"b"},{"count":1}],"slots":[{"amount":4}]})",
        R"({"nested":{"k":{"count":1},"k":{"name":"z"}},"numbers":[1,2,3],"numbers":[4]})",
        R"({"maybe":{"count":5},"maybe":null,"maybeList":[1],"maybeList":null,"title":"t","title":null})",
        // an unknown key's value nested up to the limit, and past it
        "{\"junk\":" + std::string(63, '[') + std::string(63, ']') + ",\"version\":1}",
        "{\"junk\":" + std::string(64, '[') + std::string(64, ']') + ",\"version\":1}",
    };
    for (const std::string& text : records) ExpectReadAsTheLibraryReadsIt<Outer>(text);
}

// Lists and maps read from a text hold no room beyond their elements, also
// when the one read before at the same place was longer or shorter (a
// field is read in place at the size it had last time). Both ways of
// reading a whole text are held to it.
template <class T>
std::optional<json::Error> ReadWhole(bool direct, const std::string& text, T& out) {
    // Puts both readers behind one signature, so the tests below can loop over them with a flag.
    return direct ? json::ReadDirect(text, out) : json::Read(text, out);
}

TEST(JsonRead, ListsAndMapsAreReadAtTheirSize) {
    // The order of the rows matters: a long read is followed by a short one, then by equal, longer
    // and empty ones, so the size remembered from the row before is wrong in both directions.
    struct Sizes {
        int numbers;
        int stats;  // keys written; the last one repeats the first when repeat is set
        bool repeat;
        int slots;
    } sizes[] = {{1001, 38, false, 3}, {2, 1, false, 0}, {2, 1, false, 0}, {5, 41, true, 4},
                 {5, 40, false, 4}, {0, 0, false, 1}, {3, 2, true, 2}};
    for (bool direct : {false, true})
    for (const Sizes& size : sizes) {
        std::string text = "{\"numbers\":[";
        for (int i = 0; i < size.numbers; ++i) text += (i ? "," : "") + std::to_string(i);
        text += "],\"stats\":{";
        for (int i = 0; i < size.stats; ++i) {
            // Only the last key changes: with 41 keys and repeat set, entry 40 is written as s0
            // again, which leaves 40 different keys.
            const int key = size.repeat && i == size.stats - 1 ? 0 : i;
            text += (i ? ",\"s" : "\"s") + std::to_string(key) + "\":" + std::to_string(i);
        }
        text += "},\"slots\":[";
        // Even positions are null and odd ones a record, so slots[1] holds a record whenever there
        // are at least two.
        for (int i = 0; i < size.slots; ++i) text += i % 2 ? ",{\"count\":7}" : (i ? ",null" : "null");
        text += "]}";
        SCOPED_TRACE((direct ? "direct: " : "") + text.substr(0, 80));
        // A new target for each row, so room left over in an old one cannot hide or cause a wrong
        // capacity.
        Outer o;
        ASSERT_FALSE(ReadWhole(direct, text, o));
        const size_t keys = static_cast<size_t>(size.stats - (size.repeat ? 1 : 0));
        EXPECT_EQ(o.numbers.size(), static_cast<size_t>(size.numbers));
        EXPECT_EQ(o.numbers.capacity(), o.numbers.size());
        for (int i = 0; i < size.numbers; ++i) ASSERT_EQ(o.numbers[static_cast<size_t>(i)], i);
        EXPECT_EQ(o.stats.size(), keys);
        EXPECT_EQ(o.stats.capacity(), o.stats.size());
        if (size.repeat) {
            // The repeated key takes the value of its last appearance, 40 in the row with 41 keys,
            // and not the 0 it had first.
            EXPECT_EQ(*o.stats.Get("s0"), static_cast<float>(size.stats - 1));
        }
        // In the last row two keys are written but both are s0, so s1 does not exist there and
        // must not be dereferenced.
        if (keys > 1) {
            EXPECT_EQ(*o.stats.Get("s1"), 1.0f);
        }
        EXPECT_EQ(o.slots.size(), static_cast<size_t>(size.slots));
        EXPECT_EQ(o.slots.capacity(), o.slots.size());
        if (size.slots > 1) {
            EXPECT_EQ(o.slots[1]->count, 7);
        }
    }
}

// A long list at the top, and long lists inside one: every element in its
// place, in storage of exactly their number.
TEST(JsonRead, LongListsKeepEveryElementInOrder) {
    for (bool direct : {false, true})
    for (int count : {1, 8, 9, 1000, 5000}) {
        SCOPED_TRACE(direct ? "direct" : "");
        std::string text = "[";
        // Each element is a list of its own, such as [3,-3], so a misplaced or doubled element
        // shows in its numbers and not only in the count.
        for (int i = 0; i < count; ++i) text += (i ? ",[" : "[") + std::to_string(i) + "," + std::to_string(-i) + "]";
        text += "]";
        std::vector<std::vector<int>> rows;
        ASSERT_FALSE(ReadWhole(direct, text, rows));
        ASSERT_EQ(rows.size(), static_cast<size_t>(count));
        // Growing step by step would normally leave spare room. Equality means that the storage
        // was fitted to the final count.
        EXPECT_EQ(rows.capacity(), rows.size());
        for (int i = 0; i < count; ++i) ASSERT_EQ(rows[static_cast<size_t>(i)], (std::vector<int>{i, -i})) << i;
    }
}

TEST(JsonRecord, TypesWithTheirOwnTextForm) {
    Painted p;
    // Small letters are accepted, but the text written back has capitals: the value survives, the
    // spelling does not.
    ASSERT_FALSE(json::Read(R"({"name":"旗","colours":["#FF0000","#00a0ff"]})", p));
    ASSERT_EQ(p.colours.size(), 2u);
    EXPECT_EQ(p.colours[1].rgb, 0x00A0FF);
    EXPECT_EQ(json::Write(p), R"({"name":"旗","colours":["#FF0000","#00A0FF"]})");
    // The 3 is refused by the type's own reader, which supplies the words "a colour". The list
    // position and the member name p come from the layers above it.
    auto e = json::ReadMember(R"({"p":{"colours":["#FF0000",3]}})", "p", p, "c.json");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->ToString(), "c.json: at /p/colours/1: expected a colour, found a whole number");
}

TEST(JsonRecord, FieldListCoversEveryMember) {
    EXPECT_EQ(json::CheckFieldList<Inner>("Inner"), "");
    EXPECT_EQ(json::CheckFieldList<Outer>("Outer"), "");
    // Here any text other than an empty one counts as a find. The two good records above guard
    // against a check that complains about everything.
    EXPECT_NE(json::CheckFieldList<Forgetful>("Forgetful"), "");
    EXPECT_NE(json::CheckFieldList<TailForgotten>("TailForgotten"), "");
}

}  // namespace
