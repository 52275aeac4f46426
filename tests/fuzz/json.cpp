// The game's JSON parser against the JSON library: the input is any text.
// Whatever the game's parser takes, the library takes too (also the nesting
// check before it), with the same events: the same keys, texts and
// numbers, in the same order. A text the game's parser gives up on is read
// by the library in the game, so it needs no check here.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/json/Json.h"
#include "engine/json/JsonParser.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Writes each event as one line.
class EventText {
public:
    std::string text;

    void Null() { text += "null\n"; }
    void Bool(bool v) { text += v ? "true\n" : "false\n"; }
    // The words "int" and "unsigned" keep the two number kinds apart, so the same value reported
    // as signed by one parser and unsigned by the other counts as a difference.
    void Integer(std::int64_t v) { text += "int " + std::to_string(v) + "\n"; }
    void Unsigned(std::uint64_t v) { text += "unsigned " + std::to_string(v) + "\n"; }
    // Writes the bit pattern, not the decimal form: std::to_string keeps six decimals, so 1e-320
    // and 0 would both read "0.000000". Bits also tell -0.0 from 0.0 and show a rounding
    // difference in the last place.
    void Float(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        text += "float " + std::to_string(bits) + "\n";
    }
    void String(std::string_view v) { Bytes("text", v); }
    void Key(std::string_view v) { Bytes("key", v); }
    void BeginObject() { text += "{\n"; }
    void EndObject() { text += "}\n"; }
    void BeginArray() { text += "[\n"; }
    void EndArray() { text += "]\n"; }

private:
    // The byte count goes first so that a line break inside a text can't pass for the end of an
    // event: the six bytes of "a", a line break and "null" are written as "text 6 a", then "null".
    void Bytes(const char* what, std::string_view v) {
        text += what;
        text += " " + std::to_string(v.size()) + " ";
        text.append(v);
        text += "\n";
    }
};

// Forwards the library's callbacks to an EventText, so both parsers' events are formatted by the
// same code and the two strings can be compared directly. The comma expressions return true, which
// tells the library to go on.
class LibraryEventText final : public nlohmann::json_sax<nlohmann::json> {
public:
    EventText events;

    bool null() override { return events.Null(), true; }
    bool boolean(bool v) override { return events.Bool(v), true; }
    bool number_integer(number_integer_t v) override { return events.Integer(v), true; }
    bool number_unsigned(number_unsigned_t v) override { return events.Unsigned(v), true; }
    bool number_float(number_float_t v, const string_t&) override { return events.Float(v), true; }
    bool string(string_t& v) override { return events.String(v), true; }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return events.BeginObject(), true; }
    bool start_array(std::size_t) override { return events.BeginArray(), true; }
    bool end_object() override { return events.EndObject(), true; }
    bool end_array() override { return events.EndArray(), true; }
    bool key(string_t& k) override { return events.Key(k), true; }
    // Returning false makes sax_parse return false, so a refusal shows up in its result.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

void WriteShippedSeeds() {
    namespace fs = std::filesystem;
    const fs::path assets = fs::path(fuzz::SourceDir()) / "assets";
    int n = 0;
    std::error_code ec;
    // With ec, a folder that can't be opened gives an empty range instead of an exception.
    for (const auto& e : fs::recursive_directory_iterator(assets, ec)) {
        if (!e.is_regular_file() || e.path().extension() != ".json" || e.file_size() > 200000) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        // n grows only for files that are written, so the names run without gaps, from shipped-0
        // to shipped-199 at most.
        fuzz::WriteSeed("shipped-" + std::to_string(n++), s.str());
        if (n >= 200) break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzz::SeedDir()) {
        WriteShippedSeeds();
        // In a raw string the backslashes reach the parser as they stand, among them a surrogate
        // pair and an escaped NUL.
        fuzz::WriteSeed("escapes", R"({"a\"b":"\u00e9\ud83d\ude00\n\t\/\\","\u4e2d":["\u0000",""]})");
        // Includes the largest unsigned and smallest signed 64-bit integers, each followed by the
        // next value that no longer fits.
        fuzz::WriteSeed("numbers", "[0,-0,1.5,-2.25e-3,1E+2,18446744073709551615,18446744073709551616,"
                                   "-9223372036854775808,-9223372036854775809,1e308,1e-320,123456789012345678901234]");
        fuzz::WriteSeed("words", " \t\r\n[true,false,null,{}, [ ] ,\"英雄\"] ");
        fuzz::WriteSeed("bom", "\xEF\xBB\xBF{\"a\":1}");
        fuzz::WriteSeed("deep", std::string(64, '[') + std::string(64, ']'));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    EventText own;
    json::detail::JsonParser<EventText> parser(text, own, json::kMaxDepth);
    if (!parser.Run()) return 0;
    fuzz::Check(json::NestingWithin(text, json::kMaxDepth), "a text the game's parser takes passes the nesting check");
    LibraryEventText library;
    bool ok = false;
    // An exception from the library counts as a refusal, so the check below reports it along with
    // the game's events.
    try {
        ok = nlohmann::json::sax_parse(text.begin(), text.end(), &library);
    } catch (const std::exception&) {
        ok = false;
    }
    // Checked before the events are compared, since a parse that stopped early leaves only part of
    // them.
    fuzz::Check(ok, "a text the game's parser takes is taken by the library", own.text);
    fuzz::Check(library.events.text == own.text, "both parsers give the same events",
                "game:\n" + own.text + "library:\n" + library.events.text);
    return 0;
}
