/*
 * Vets a stored hero field by field and stops at the first fault, returning a sentence that names
 * the field; an empty string means the hero passed. Refusal drives the check and hands stat maps
 * and skill names to the helpers, which follow the same convention, so their text is passed on
 * unchanged. Names are looked up in the JsonDataMgr tables, so those must be loaded first. Each
 * list's size is tested before its entries are walked.
 */
#include "core/state/BattleCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/config/JsonDataMgr.h"
#include "core/state/Battle.h"

namespace {

// The stat keys a hero or a piece can carry.
constexpr std::array<std::string_view, 25> kStatKeys{
    "Strength",     "Agility",      "Intellect",     "Lucky",         "Health",
    "Mana",         "Att",          "Armor",         "Speed",         "Shield",
    "Dodge",        "Crit_rate",    "Crit_damage",   "Crit_rate2",    "Crit_damage2",
    "Physical_res", "Magic_res",    "Damage_res",    "Life_steal",    "Health_regeneration",
    "Mana_regeneration", "Strength_add", "Agility_add", "Intellect_add", "Luck_add"};

bool InRange(long long v, long long lo, long long hi) { return v >= lo && v <= hi; }

// An empty map passes. The where text prefixes the reason, so a bad key inside the third piece
// reads "equips/2: no stat named ...".
std::string Stats(const OrderedMap<std::string, float>& stats, const std::string& where) {
    if (stats.size() > BattleCheck::kMaxStats) return where + ": too many stats";
    for (const auto& [key, v] : stats) {
        if (std::find(kStatKeys.begin(), kStatKeys.end(), key) == kStatKeys.end())
            return where + ": no stat named " + key;
        // The finite test is needed besides the bound: NaN compares false with everything, so
        // fabs(v) > kMaxStat alone would let it through. Negative stats down to -kMaxStat pass.
        if (!std::isfinite(v) || std::fabs(v) > BattleCheck::kMaxStat) return where + ": stat " + key + " out of bounds";
    }
    return {};
}

std::string Skill(const std::string& name, const std::string& where) {
    // Both spellings stand for no skill and need no table row.
    if (name.empty() || name == "none") return {};
    if (!JsonDataMgr::GetSkillDataByName(std::string_view(name))) return where + ": no skill row " + name;
    return {};
}

}  // namespace

std::string BattleCheck::Refusal(const Battle& b) {
    // An empty identifier matches no challenge record, so every win would be
    // booked anew: it is no identifier.
    if (b.UUid.empty() || b.UUid.size() > kMaxUUid ||
        !std::all_of(b.UUid.begin(), b.UUid.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return "UUid is not a number of 1 to 40 digits";
    if (!InRange(b.version, 0, kMaxCount)) return "version out of bounds";
    if (b.name.empty() || !JsonDataMgr::GetRoleDataByName(b.name)) return "no hero row " + b.name;
    if (!InRange(b.level, 0, kMaxLevel)) return "level out of bounds";
    if (!InRange(b.win, 0, kMaxCount) || !InRange(b.all, 0, kMaxCount)) return "tally out of bounds";
    if (std::string why = Stats(b.propertys, "propertys"); !why.empty()) return why;
    if (b.skills.size() > kMaxSkills) return "too many skills";
    for (const auto& s : b.skills)
        if (s)
            if (std::string why = Skill(*s, "skills"); !why.empty()) return why;
    if (b.equips.size() > kMaxEquips) return "too many equips";
    for (size_t i = 0; i < b.equips.size(); ++i) {
        // An empty slot is legal and still counts, so i stays the slot's position in the reasons
        // given.
        if (!b.equips[i]) continue;
        const BattleEquip& e = *b.equips[i];
        const std::string where = "equips/" + std::to_string(i);
        if (!JsonDataMgr::GetEquipDataByName(e.name)) return where + ": no equipment row " + e.name;
        if (!InRange(e.level, 0, kMaxLevel)) return where + ": level out of bounds";
        if (std::string why = Stats(e.propertys, where); !why.empty()) return why;
        if (e.skills.size() > kMaxEquipSkills) return where + ": too many skills";
        for (const auto& s : e.skills)
            if (std::string why = Skill(s, where); !why.empty()) return why;
    }
    // A run without a capture stores "none", which has no role row; it and the empty text skip the
    // lookup.
    if (b.bz != "none" && !b.bz.empty() && !JsonDataMgr::GetRoleDataByName(b.bz)) return "no captured monster row " + b.bz;
    if (!InRange(b.gl, 0, kMaxGold)) return "gold out of bounds";
    return {};
}
