#pragma once
#include <string>
#include <vector>

#include "core/config/SkillRecords.h"

// The passives that act outside the fight, read from the same special rows as
// the fight: for each skill of the hero (deck entries and worn pieces; empty
// entries skipped), the special named by its first effect.  FileMgr sums them
// over the hero's skills; the combat rules read the same rows.

// Sum of Float["1"], each truncated toward zero, over the skills whose special
// has the given type ("qitu", "xingdong", "haoyun", "tanlan").
int PassiveSpecialSum(const std::vector<const SkillData*>& skills, const std::string& type);

// Gold income raised by every "jinbi" skill: gold x (1 + Float["1"]) per skill,
// compounding and untruncated; amounts of 0 or less are returned unchanged.
float JinbiGold(const std::vector<const SkillData*>& skills, float gold);
