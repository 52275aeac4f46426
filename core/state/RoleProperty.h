#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "core/config/SkillRecords.h"

// HP and MP the hero carries from one fight to the next.
struct CurChangeValue {
    float curHp = 0;
    float curMp = 0;
    float maxHp = 0;
    float maxMp = 0;
};

// Stat gains of the run from events, prayer and training.
struct EventProperty {
    float Strength = 0;
    float Agility = 0;
    float Intellect = 0;
    float Luck = 0;
    float Mana_regeneration = 0;
};

// One AI layer of a combatant.
QB_JSON_RECORD(CurChangeValue, curHp, curMp, maxHp, maxMp)
QB_JSON_RECORD(EventProperty, Strength, Agility, Intellect, Luck, Mana_regeneration)

struct RoleAiData {
    float hpPerMin = 0;
    float mpPerMin = 0;
    float hpPerMax = 0;
    float mpPerMax = 0;
    int skillNum = 0;
    OrderedMap<std::string, float> skills;
};

QB_JSON_RECORD(RoleAiData, hpPerMin, mpPerMin, hpPerMax, mpPerMax, skillNum, skills)

// A combatant record: the player's hero, a monster, a summoned or stored hero.
// The field order is the key order of role.txt.
struct RoleProperty {
    std::string name;
    std::string Pic;
    std::string Pic1;
    std::optional<SkillData> mode;
    std::string des;
    int level = 0;
    float price = 0;
    float scale = 0;
    OrderedMap<std::string, float> propertys;
    std::optional<::CurChangeValue> CurChangeValue;
    std::optional<::EventProperty> EventProperty;
    std::string type;
    float exp = 0;
    std::vector<std::string> skills;
    std::vector<RoleAiData> ai;
};
QB_JSON_RECORD(RoleProperty, name, Pic, Pic1, mode, des, level, price, scale, propertys, CurChangeValue, EventProperty,
               type, exp, skills, ai)
