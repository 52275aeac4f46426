#pragma once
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

    StatBlock() = default;
    template <class Map>
    explicit StatBlock(const Map& m) {
        Strength = ReadStat(m, "Strength");
        Agility = ReadStat(m, "Agility");
        Intellect = ReadStat(m, "Intellect");
        Lucky = ReadStat(m, "Lucky");
        Health = ReadStat(m, "Health");
        Shield = ReadStat(m, "Shield");
        Health_regeneration = ReadStat(m, "Health_regeneration");
        Mana = ReadStat(m, "Mana");
        Mana_regeneration = ReadStat(m, "Mana_regeneration");
        Speed = ReadStat(m, "Speed");
        Att = ReadStat(m, "Att");
        Armor = ReadStat(m, "Armor");
        Dodge = ReadStat(m, "Dodge");
        Crit_rate = ReadStat(m, "Crit_rate");
        Crit_damage = ReadStat(m, "Crit_damage");
        Crit_rate2 = ReadStat(m, "Crit_rate2");
        Crit_damage2 = ReadStat(m, "Crit_damage2");
        Damage_res = ReadStat(m, "Damage_res");
        Physical_res = ReadStat(m, "Physical_res");
        Magic_res = ReadStat(m, "Magic_res");
        Life_steal = ReadStat(m, "Life_steal");
    }
};

namespace Role {

// A combatant's base stats with its growth per level.  Only Health and Mana
// change later (lasting pool gains).
struct Property : StatBlock {
    float Strength_add = 0, Agility_add = 0, Intellect_add = 0, Lucky_add = 0;

    Property() = default;
    template <class Map>
    explicit Property(const Map& m) : StatBlock(m) {
        Strength_add = ReadStat(m, "Strength_add");
        Agility_add = ReadStat(m, "Agility_add");
        Intellect_add = ReadStat(m, "Intellect_add");
        Lucky_add = ReadStat(m, "Luck_add");  // the growth key is "Luck_add"
    }
};

}  // namespace Role

namespace Equip {

// The stats of one equipment block (0 everywhere for a new block).
struct Property : StatBlock {
    using StatBlock::StatBlock;
};

}  // namespace Equip
