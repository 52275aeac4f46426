#include "core/state/LearnCompressString.h"

#include <array>
#include <utility>

namespace {

// The replacement table, in the order both directions apply it.  Stat keys
// are matched with their quotes, so a short key never matches inside a
// longer one; field names with their quotes and the colon after them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 30> kTokens{{
    {"\"Att\"", "!a"},
    {"\"Health\"", "!b"},
    {"\"Shield\"", "!c"},
    {"\"Armor\"", "!d"},
    {"\"Strength\"", "!e"},
    {"\"Agility\"", "!f"},
    {"\"Intellect\"", "!g"},
    {"\"Lucky\"", "!h"},
    {"\"Health_regeneration\"", "!i"},
    {"\"Mana\"", "!j"},
    {"\"Mana_regeneration\"", "!k"},
    {"\"Speed\"", "!l"},
    {"\"Dodge\"", "!m"},
    {"\"Crit_rate\"", "!n"},
    {"\"Crit_damage\"", "!o"},
    {"\"Crit_rate2\"", "!p"},
    {"\"Crit_damage2\"", "!q"},
    {"\"Damage_res\"", "!r"},
    {"\"Physical_res\"", "!s"},
    {"\"Magic_res\"", "!t"},
    {"\"Life_steal\"", "!u"},
    {"\"Strength_add\"", "!v"},
    {"\"Agility_add\"", "!w"},
    {"\"Intellect_add\"", "!x"},
    {":0.0", "!y"},
    {"\"name\":", "/n"},
    {"\"level\":", "/l"},
    {"\"propertys\":", "/p"},
    {"\"skills\":", "/s"},
    {"\"equips\":", "/e"},
}};

// Every occurrence of from, left to right without overlaps.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    for (size_t hit; (hit = text.find(from, at)) != std::string_view::npos; at = hit + from.size()) {
        out.append(text.substr(at, hit - at));
        out.append(to);
    }
    out.append(text.substr(at));
    return out;
}

}  // namespace

std::string LearnCompressString::CompressString(std::string_view input) {
    std::string text(input);
    for (const auto& [json, token] : kTokens) text = ReplaceAll(text, json, token);
    return text;
}

std::string LearnCompressString::ExtractString(std::string_view input) {
    std::string text(input);
    for (const auto& [json, token] : kTokens) text = ReplaceAll(text, token, json);
    return text;
}
