#pragma once
// Rows of the equipment tables.
// Members are the JSON keys, in the order the records declare them.
#include <string>
#include <vector>

#include "engine/json/Json.h"

// A stat block of an equipment row or random-stat row: one float per stat key.
struct EquipQuality {
    float Strength = 0;
    float Agility = 0;
    float Intellect = 0;
    float Lucky = 0;
    float Health = 0;
    float Shield = 0;
    float Health_regeneration = 0;
    float Mana = 0;
    float Mana_regeneration = 0;
    float Speed = 0;
    float Att = 0;
    float Armor = 0;
    float Dodge = 0;
    float Crit_rate = 0;
    float Crit_damage = 0;
    float Crit_rate2 = 0;
    float Crit_damage2 = 0;
    float Damage_res = 0;
    float Physical_res = 0;
    float Magic_res = 0;
    float Life_steal = 0;
};
QB_JSON_RECORD(EquipQuality, Strength, Agility, Intellect, Lucky, Health, Shield, Health_regeneration, Mana, Mana_regeneration, Speed, Att, Armor, Dodge, Crit_rate, Crit_damage, Crit_rate2, Crit_damage2, Damage_res, Physical_res, Magic_res, Life_steal)

// One row of weapon_config/weapon_config.json: an equipment template.
struct EquipData {
    std::string Number;
    int Number2 = 0;
    int Type2 = 0;
    int Rare = 0;
    int Level = 0;
    float price = 0;
    float price_up = 0;
    std::string Des1;
    std::string Des2;
    std::string Pic1;
    std::string Pic2;
    std::string Pic3;
    int Type = 0;
    int Is_lock = 0;
    float Gailv = 0;
    std::string att_skill;
    std::string Extra_skill;
    float Quality_per1 = 0;
    float Quality_per2 = 0;
    std::string Quality_random;
    std::string skill_random;
    EquipQuality Quality;
    EquipQuality Quality2;
    EquipQuality Quality_up;
    EquipQuality Quality_up2;
};
QB_JSON_RECORD(EquipData, Number, Number2, Type2, Rare, Level, price, price_up, Des1, Des2, Pic1, Pic2, Pic3, Type, Is_lock, Gailv, att_skill, Extra_skill, Quality_per1, Quality_per2, Quality_random, skill_random, Quality, Quality2, Quality_up, Quality_up2)

// One row of weapon_config/quality_random.json: a pool of random extra stats.
struct QualityRandomData {
    std::string Number;
    int Number2 = 0;
    int Level = 0;
    std::string Des;
    int Num = 0;
    EquipQuality Quality;
};
QB_JSON_RECORD(QualityRandomData, Number, Number2, Level, Des, Num, Quality)

// One row of weapon_config/skill_random.json: a pool of random equipment skills.
struct SkillRandomData {
    std::string Number;
    int Number2 = 0;
    int Level = 0;
    std::string Des;
    int Num = 0;
    OrderedMap<std::string, float> skill;
};
QB_JSON_RECORD(SkillRandomData, Number, Number2, Level, Des, Num, skill)

// One row of weapon_config/weapon_rare.json: the look of a rarity.
struct WeaponRareData {
    int Rare = 0;
    std::string Color2;
    std::string Color;
    float R = 0;
    float G = 0;
    float B = 0;
};
QB_JSON_RECORD(WeaponRareData, Rare, Color2, Color, R, G, B)
