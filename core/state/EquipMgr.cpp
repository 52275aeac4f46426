/*
 * Builds one equipment piece from a table row. GetEquipByName copies the row's fixed fields,
 * scales and varies the stats, then adds weighted extra stats, an attack mode and random skills,
 * in that order. The loops over stats run on one table of keys and member pointers, so draws,
 * weights and lookups agree on the order. Both weighted pickers lay the weights end to end and
 * take the key whose stretch holds a random number. The hero's level is read from FileMgr at the
 * time of the call.
 */
#include "core/state/EquipMgr.h"

#include <algorithm>
#include <charconv>

#include "core/config/JsonDataMgr.h"
#include "core/state/FileMgr.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

// Draws for the extras and random skills of one piece.
constexpr int kMaxDraws = 50;

// Ties a stat's text key to its member, so one loop can read that stat from any EquipQuality
// block: base, growth or weights.
struct StatField {
    const char* key;
    float EquipQuality::*field;
};

// Stat order of the draws.
constexpr StatField kStats[] = {
    {"Att", &EquipQuality::Att},
    {"Health", &EquipQuality::Health},
    {"Shield", &EquipQuality::Shield},
    {"Armor", &EquipQuality::Armor},
    {"Strength", &EquipQuality::Strength},
    {"Agility", &EquipQuality::Agility},
    {"Intellect", &EquipQuality::Intellect},
    {"Lucky", &EquipQuality::Lucky},
    {"Health_regeneration", &EquipQuality::Health_regeneration},
    {"Mana", &EquipQuality::Mana},
    {"Mana_regeneration", &EquipQuality::Mana_regeneration},
    {"Speed", &EquipQuality::Speed},
    {"Dodge", &EquipQuality::Dodge},
    {"Crit_rate", &EquipQuality::Crit_rate},
    {"Crit_damage", &EquipQuality::Crit_damage},
    {"Crit_rate2", &EquipQuality::Crit_rate2},
    {"Crit_damage2", &EquipQuality::Crit_damage2},
    {"Damage_res", &EquipQuality::Damage_res},
    {"Physical_res", &EquipQuality::Physical_res},
    {"Magic_res", &EquipQuality::Magic_res},
    {"Life_steal", &EquipQuality::Life_steal},
};

// Without a game or a hero the level counts as 0, so a piece then grows by the caller's level
// alone.
int HeroLevel() { return FileMgr::GameData && FileMgr::GameData->HeroData ? FileMgr::GameData->HeroData->level : 0; }

}  // namespace

const std::vector<std::string>& EquipMgr::StatOrder() {
    // Built once from kStats on the first call; the returned reference stays valid for later
    // callers.
    static const std::vector<std::string> order = [] {
        std::vector<std::string> keys;
        for (const StatField& s : kStats) keys.emplace_back(s.key);
        return keys;
    }();
    return order;
}

float EquipMgr::QualityOf(const EquipQuality& quality, const std::string& key) {
    for (const StatField& s : kStats)
        if (key == s.key) return quality.*s.field;
    return 0.0f;
}

std::optional<EquipProperty> EquipMgr::GetEquipByName(const std::string& name, int level) {
    const EquipData* row = JsonDataMgr::GetEquipDataByName(name);
    if (!row) {
        engine::Log::Error("没有这个装备:" + name);
        return std::nullopt;
    }
    EquipProperty piece = GetNewEquipData(*row);
    const int lv = level + HeroLevel();
    const float flv = static_cast<float>(lv);
    // Price grows in a straight line: price 100, price_up 20 and level 3 give 160. It takes no
    // random spread.
    piece.price = row->price + row->price_up * flv;

    for (const StatField& s : kStats) {
        // One draw per stat, even for a stat that is 0, so a piece uses the same number of draws
        // here whatever its row holds. With Quality_per1 0.1 the factor lies around 1 from 0.9 to
        // 1.1: base 10, growth 2, level 3 and factor 1.1 give 17.6.
        const float spread = engine::Random::Range(1 - row->Quality_per1, 1 + row->Quality_per1);
        piece.propertys[s.key] = (row->Quality.*s.field + row->Quality_up.*s.field * flv) * spread;
    }

    const QualityRandomData* extras = JsonDataMgr::GetQualityRandomDataByName(row->Quality_random);
    if (!extras) {
        engine::Log::Error("没有这个quality_random:" + row->Quality_random);
        return piece;
    }
    for (const std::string& key : GetQualityRandom(extras->Num, extras->Quality)) {
        const float spread = engine::Random::Range(1 - row->Quality_per2, 1 + row->Quality_per2);
        const float v = (QualityOf(row->Quality2, key) + QualityOf(row->Quality_up2, key) * flv) * spread;
        // The spread is already drawn by now, so a skipped zero still advances the random source.
        if (v == 0) continue;
        piece.attachpropertys[key] += v;
    }

    if (const SkillData* mode = JsonDataMgr::GetAttSkillDataByName(row->att_skill)) piece.mode = *mode;
    // Goes in before the random skills, so the duplicate check below covers it too.
    piece.skills.push_back(row->Extra_skill);

    const SkillRandomData* random = JsonDataMgr::GetSkillRandomDataByName(row->skill_random);
    if (!random) {
        engine::Log::Error("没有这个skill_random:" + row->skill_random);
        return piece;
    }
    for (const std::string& key : GetSkillRandom(random->Num, random->skill)) {
        // The weight map's key is a skill type written as a number. Text that doesn't start with a
        // number leaves type at 0.
        int type = 0;
        std::from_chars(key.data(), key.data() + key.size(), type);
        const std::vector<const SkillData*> same = GetSameTypeEquipWeaponSkill(type);
        // An empty group must be skipped before the draw below, which indexes into it.
        if (same.empty()) continue;
        const std::string& number = same[engine::Random::Range(0, static_cast<int>(same.size()))]->Number;
        // A skill already on the piece is dropped without a new draw, so the piece can end with
        // fewer random skills than Num.
        if (std::find(piece.skills.begin(), piece.skills.end(), number) == piece.skills.end())
            piece.skills.push_back(number);
    }
    piece.level = lv;
    return piece;
}

EquipProperty EquipMgr::GetNewEquipData(const EquipData& data) {
    EquipProperty piece;
    piece.number = data.Number;
    piece.type = static_cast<EquipType>(data.Type);
    piece.level = data.Level;
    piece.rare = data.Rare;
    piece.name = data.Des1;
    piece.icon = data.Pic1;
    piece.bg = data.Pic2;
    piece.islock = data.Is_lock;
    return piece;
}

std::vector<std::string> EquipMgr::GetQualityRandom(int length, const EquipQuality& quality) {
    std::vector<std::string> keys;
    // Adds the weights in the same order as the walk below, so the total matches the end of the
    // last stretch.
    const float total = GetQualityRandomValue2(quality, kStats[std::size(kStats) - 1].key);
    for (int draw = 0; draw < kMaxDraws && static_cast<int>(keys.size()) < length; ++draw) {
        const float r = engine::Random::Range(0.0f, total);
        float before = 0;
        // Weights Att 2 and Health 3 give Att the stretch 0 to 2 and Health 2 to 5, so r = 2 picks
        // Health. A zero weight has an empty stretch and can't be picked.
        for (const StatField& s : kStats) {
            const float after = before + quality.*s.field;
            if (IsRandom(r, before, after)) {
                // A repeated key still uses up a draw; the draw limit ends the loop when length
                // exceeds the number of stats with weight.
                if (std::find(keys.begin(), keys.end(), s.key) == keys.end()) keys.emplace_back(s.key);
                break;
            }
            before = after;
        }
    }
    return keys;
}

std::vector<std::string> EquipMgr::GetSkillRandom(int length, const OrderedMap<std::string, float>& skills) {
    std::vector<std::string> keys;
    float total = 0;
    // If the weights add up to 0, no stretch can hold r and the result stays empty.
    for (const auto& [key, weight] : skills) total += weight;
    for (int draw = 0; draw < kMaxDraws && static_cast<int>(keys.size()) < length; ++draw) {
        const float r = engine::Random::Range(0.0f, total);
        float before = 0;
        for (const auto& [key, weight] : skills) {
            if (IsRandom(r, before, before + weight)) {
                if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
                break;
            }
            before += weight;
        }
    }
    return keys;
}

std::vector<const SkillData*> EquipMgr::GetSameTypeEquipWeaponSkill(int type) {
    std::vector<const SkillData*> same;
    for (const SkillData& skill : JsonDataMgr::SkillConfig.weapon_skill)
        if (skill.help == type) same.push_back(&skill);
    return same;
}

float EquipMgr::GetQualityRandomValue2(const EquipQuality& quality, const std::string& str) {
    float total = 0;
    for (const StatField& s : kStats) {
        total += quality.*s.field;
        // Stops after adding the named stat. A key outside the table never stops the loop and
        // gives the sum of the whole block.
        if (str == s.key) break;
    }
    return total;
}

bool EquipMgr::IsRandom(float value, float min, float max) { return min <= value && value < max; }
