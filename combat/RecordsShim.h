/*
 * Plain data records, without methods, from which combatants, their AI and their equipment take
 * their starting values.
 */
#pragma once
// TEMPORARY stand-ins for the run-time records (hero, equipment), used only on
// this branch until the real records land.  Never landed.
#include <optional>
#include <string>
#include <vector>

#include "core/JsonDataMgr.h"

struct CurChangeValue {
    float curHp = 0, curMp = 0, maxHp = 0, maxMp = 0;
};
struct EventProperty {
    float Strength = 0, Agility = 0, Intellect = 0, Luck = 0, Mana_regeneration = 0;
};
struct RoleAiData {
    float hpPerMin = 0, mpPerMin = 0, hpPerMax = 0, mpPerMax = 0;
    int skillNum = 0;
    OrderedMap<std::string, float> skills;
};
struct RoleProperty {
    std::string name, Pic, Pic1;
    std::optional<SkillData> mode;
    std::string des;
    int level = 0;
    float price = 0, scale = 0;
    OrderedMap<std::string, float> propertys;
    // The leading :: is needed because the member bears the name of its own type.
    std::optional<::CurChangeValue> CurChangeValue;
    std::optional<::EventProperty> EventProperty;
    std::string type;
    float exp = 0;
    std::vector<std::string> skills;
    // RoleAi keeps a pointer to one entry, so this list must not be resized or replaced while such
    // an AI exists.
    std::vector<RoleAiData> ai;
};
enum class EquipType : int { none = 0, twohand = 1, onehand = 2, clothes = 3, ornament = 4 };
struct EquipProperty {
    std::string number;
    EquipType type = EquipType::none;
    int level = 0, rare = 0;
    std::string name, icon, bg;
    int islock = 0;
    float price = 0;
    // BaseEquip adds the two maps stat by stat: Att 10 and Att 3 give 13.
    OrderedMap<std::string, float> propertys, attachpropertys;
    std::vector<std::string> skills;
    std::optional<SkillData> mode;
};
