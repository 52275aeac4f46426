#pragma once
#include <array>
#include <utility>

#include "combat/CombatRecords.h"
#include "combat/ConfigRead.h"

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

    StatBlock() = default;
    template <class Map>
    explicit StatBlock(const Map& m) {
        for (const auto& [key, stat] : kKeys) this->*stat = ReadStat(m, key);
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

    Property() = default;
    template <class Map>
    explicit Property(const Map& m) : StatBlock(m) {
        for (const auto& [key, stat] : kGrowthKeys) this->*stat = ReadStat(m, key);
    }
};

}  // namespace Role

namespace Equip {

// The stats of one equipment block (0 everywhere for a new block).
struct Property : StatBlock {
    using StatBlock::StatBlock;
};

}  // namespace Equip
