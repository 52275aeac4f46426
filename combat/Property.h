#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "combat/CombatRecords.h"
#include "combat/ConfigRead.h"

namespace statread {

// The key names of a table of (key, member) pairs, with a small open hash
// from a name to its place.
template <std::size_t N>
struct Names {
    static constexpr std::size_t kSlots = 64;
    static_assert(N < kSlots / 2);
    std::array<std::string_view, N> names{};
    std::array<int8_t, kSlots> slots{};  // a place, or -1

    template <class P>
    constexpr explicit Names(const std::array<P, N>& keys) {
        for (auto& s : slots) s = -1;
        for (std::size_t i = 0; i < N; ++i) {
            names[i] = keys[i].first;
            std::size_t h = Hash(names[i]);
            while (slots[h] >= 0) h = (h + 1) % kSlots;
            slots[h] = static_cast<int8_t>(i);
        }
    }
    static constexpr std::size_t Hash(std::string_view k) {
        if (k.empty()) return 0;
        return (k.size() * 37 + static_cast<unsigned char>(k[0]) * 5 + static_cast<unsigned char>(k.back())) % kSlots;
    }
    // The place of the key, or -1.
    constexpr int Find(std::string_view k) const {
        for (std::size_t h = Hash(k); slots[h] >= 0; h = (h + 1) % kSlots)
            if (names[static_cast<std::size_t>(slots[h])] == k) return slots[h];
        return -1;
    }
};

// Whether every name is found at its own place (no name repeats another).
template <std::size_t N>
constexpr bool FindsEach(const Names<N>& n) {
    for (std::size_t i = 0; i < N; ++i)
        if (n.Find(n.names[i]) != static_cast<int>(i)) return false;
    return true;
}

// Reads the keys of a stat map into their members in one walk over the map:
// as with ReadStat for each key, the first entry of a key counts and a
// missing key leaves its member as it is.
template <class Map, class T, class P, std::size_t N>
void Read(const Map& m, const std::array<P, N>& keys, const Names<N>& names, T& to) {
    static_assert(N <= 32);
    uint32_t seen = 0;
    for (const auto& [key, value] : m) {
        const int i = names.Find(std::string_view(key));
        if (i < 0 || (seen & (1u << i))) continue;
        seen |= 1u << i;
        to.*keys[static_cast<std::size_t>(i)].second = static_cast<float>(value);
    }
}

}  // namespace statread

// The 21 stats that a combatant's record and an equipment block share, read
// once from a stat map (0 when a key is missing).
struct StatBlock {
    float Strength = 0, Agility = 0, Intellect = 0, Lucky = 0;
    float Health = 0, Shield = 0, Health_regeneration = 0, Mana = 0, Mana_regeneration = 0;
    float Speed = 0, Att = 0, Armor = 0, Dodge = 0;
    float Crit_rate = 0, Crit_damage = 0, Crit_rate2 = 0, Crit_damage2 = 0;
    float Damage_res = 0, Physical_res = 0, Magic_res = 0, Life_steal = 0;

    // Each stat under the key it is read from.
    static constexpr std::array<std::pair<const char*, float StatBlock::*>, 21> kKeys = {{
        {"Strength", &StatBlock::Strength},
        {"Agility", &StatBlock::Agility},
        {"Intellect", &StatBlock::Intellect},
        {"Lucky", &StatBlock::Lucky},
        {"Health", &StatBlock::Health},
        {"Shield", &StatBlock::Shield},
        {"Health_regeneration", &StatBlock::Health_regeneration},
        {"Mana", &StatBlock::Mana},
        {"Mana_regeneration", &StatBlock::Mana_regeneration},
        {"Speed", &StatBlock::Speed},
        {"Att", &StatBlock::Att},
        {"Armor", &StatBlock::Armor},
        {"Dodge", &StatBlock::Dodge},
        {"Crit_rate", &StatBlock::Crit_rate},
        {"Crit_damage", &StatBlock::Crit_damage},
        {"Crit_rate2", &StatBlock::Crit_rate2},
        {"Crit_damage2", &StatBlock::Crit_damage2},
        {"Damage_res", &StatBlock::Damage_res},
        {"Physical_res", &StatBlock::Physical_res},
        {"Magic_res", &StatBlock::Magic_res},
        {"Life_steal", &StatBlock::Life_steal},
    }};

    static constexpr statread::Names<21> kNames{kKeys};
    static_assert(statread::FindsEach(kNames));

    StatBlock() = default;
    template <class Map>
    explicit StatBlock(const Map& m) {
        statread::Read(m, kKeys, kNames, *this);
    }
};

namespace Role {

// A combatant's base stats with its growth per level.  Only Health and Mana
// change later (lasting pool gains).
struct Property : StatBlock {
    float Strength_add = 0, Agility_add = 0, Intellect_add = 0, Lucky_add = 0;

    // The growth per level under the key it is read from (luck grows by "Luck_add").
    static constexpr std::array<std::pair<const char*, float Property::*>, 4> kGrowthKeys = {{
        {"Strength_add", &Property::Strength_add},
        {"Agility_add", &Property::Agility_add},
        {"Intellect_add", &Property::Intellect_add},
        {"Luck_add", &Property::Lucky_add},
    }};

    // The stats and the growth, read in one walk.
    static constexpr auto kAllKeys = [] {
        std::array<std::pair<const char*, float Property::*>, 25> all{};
        for (std::size_t i = 0; i < kKeys.size(); ++i) all[i] = {kKeys[i].first, kKeys[i].second};
        for (std::size_t i = 0; i < kGrowthKeys.size(); ++i) all[kKeys.size() + i] = kGrowthKeys[i];
        return all;
    }();
    static constexpr statread::Names<25> kAllNames{kAllKeys};
    static_assert(statread::FindsEach(kAllNames));

    Property() = default;
    template <class Map>
    explicit Property(const Map& m) {
        statread::Read(m, kAllKeys, kAllNames, *this);
    }
};

}  // namespace Role

namespace Equip {

// The stats of one equipment block (0 everywhere for a new block).
struct Property : StatBlock {
    using StatBlock::StatBlock;
};

}  // namespace Equip
