#pragma once
#include <string>
#include <vector>
#include <optional>

#include "engine/json/Json.h"
#include "core/config/SkillRecords.h"

// Equipment kind, stored as its number.
enum class EquipType : int { none = 0, twohand = 1, onehand = 2, clothes = 3, ornament = 4 };

// One piece of equipment with its rolled stats; the field order is its key
// order in pack.txt and scene graves.
struct EquipProperty {
    std::string number;
    EquipType type = EquipType::none;
    int level = 0;
    int rare = 0;
    std::string name;
    std::string icon;
    std::string bg;
    int islock = 0;
    float price = 0;
    OrderedMap<std::string, float> propertys;
    OrderedMap<std::string, float> attachpropertys;
    std::vector<std::string> skills;
    std::optional<SkillData> mode;

    bool operator==(const EquipProperty&) const = default;
};
QB_JSON_RECORD(EquipProperty, number, type, level, rare, name, icon, bg, islock, price, propertys, attachpropertys,
               skills, mode)
