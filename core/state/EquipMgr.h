#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/config/EquipRecords.h"
#include "core/config/SkillRecords.h"
#include "core/state/EquipProperty.h"

// Makes equipment pieces from rows of the equipment table: the level follows
// the hero's, the stats are drawn in a fixed order from the engine's random
// source.  Stateless.
class EquipMgr {
public:
    EquipMgr() = delete;

    // The 21 stat keys in the order of the draws.
    static const std::vector<std::string>& StatOrder();

    // A new piece of the row at the hero's level + level; nothing (logged)
    // when the row is missing.
    static std::optional<EquipProperty> GetEquipByName(const std::string& name, int level);
    // The bare piece of a row: no stats, skills or mode.
    static EquipProperty GetNewEquipData(const EquipData& data);
    // Up to length distinct stat keys drawn with the block as weights (50 draws at most).
    static std::vector<std::string> GetQualityRandom(int length, const EquipQuality& quality);
    // Up to length distinct keys drawn with the map as weights (50 draws at most).
    static std::vector<std::string> GetSkillRandom(int length, const OrderedMap<std::string, float>& skills);
    // The weapon skills whose help equals type, in table order.
    static std::vector<const SkillData*> GetSameTypeEquipWeaponSkill(int type);
    // The running total of the weights in stat order up to and including str.
    static float GetQualityRandomValue2(const EquipQuality& quality, const std::string& str);
    // min <= value < max.
    static bool IsRandom(float value, float min, float max);
    // The block's value of a stat key; 0 for a key outside the block.
    static float QualityOf(const EquipQuality& quality, const std::string& key);
};
