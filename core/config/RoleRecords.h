#pragma once
// Rows of the hero, level, attribute and AI tables.
// Members are the JSON keys, in the order the records declare them.
#include <string>
#include <vector>

#include "engine/json/Json.h"

// One row of role_config/hero_config.json: a pickable hero or a monster.
struct RoleData {
    std::string Name;
    std::string att_type;
    std::string Desname;
    int Level = 0;
    float Scale = 0;
    int unlock = 0;
    std::string Pic;
    std::string Pic1;
    int MIn_level = 0;
    std::string Type;
    std::string Ai_type;
    float Price_win = 0;
    float Price_add = 0;
    float Exp = 0;
    float Exp_add = 0;
    OrderedMap<std::string, float> Quality;
    OrderedMap<std::string, std::string> Skill;
    OrderedMap<std::string, std::string> Equip;
    OrderedMap<std::string, std::string> Gift;
};
QB_JSON_RECORD(RoleData, Name, att_type, Desname, Level, Scale, unlock, Pic, Pic1, MIn_level, Type, Ai_type, Price_win, Price_add, Exp, Exp_add, Quality, Skill, Equip, Gift)

// One row of role_config/lv_config.json: experience needed to leave a hero level.
struct LvData {
    int level = 0;
    float Exp = 0;
};
QB_JSON_RECORD(LvData, level, Exp)

// What one point of strength, agility or intellect adds (the key it stands under names the attribute).
struct Qulity {
    float Name = 0;
    std::string Desname;
    float Health = 0;
    float Health_regeneration = 0;
    float Mana = 0;
    float Mana_regeneration = 0;
    float Speed = 0;
    float Att = 0;
    float Armor = 0;
    float Dodge = 0;
    float Physical_res = 0;
    float Magic_res = 0;
};
QB_JSON_RECORD(Qulity, Name, Desname, Health, Health_regeneration, Mana, Mana_regeneration, Speed, Att, Armor, Dodge, Physical_res, Magic_res)

// The whole of quality_config/quality_config.json.
struct QualityConfig {
    Qulity Strength;
    Qulity Agility;
    Qulity Intellect;
};
QB_JSON_RECORD(QualityConfig, Strength, Agility, Intellect)

// One layer of an AI profile.
struct AiCeng {
    float Hp_perMax = 0;
    float Hp_perMin = 0;
    float Mana_perMax = 0;
    float Mana_perMin = 0;
    int Skillnum_max = 0;
    OrderedMap<std::string, float> Skill_gailv;
};
QB_JSON_RECORD(AiCeng, Hp_perMax, Hp_perMin, Mana_perMax, Mana_perMin, Skillnum_max, Skill_gailv)

// One row of ai_config/ai_config.json: an AI profile.
struct AiData {
    std::string Number;
    std::string Des;
    std::vector<AiCeng> ceng;
};
QB_JSON_RECORD(AiData, Number, Des, ceng)
