/*
 * Folds the special rows named by the skills' first effects into one number, a truncated sum or a
 * multiplied gold amount; a null skill or a missing row adds nothing.
 */
#include "core/state/PassiveSums.h"

#include "core/config/ConfigRead.h"
#include "core/config/JsonDataMgr.h"
#include "engine/FloatToInt.h"

namespace {
const SpecialData* SpecialOf(const SkillData* skill) {
    if (!skill) return nullptr;
    return JsonDataMgr::GetSpecialDataByName(skill->Xiaoguo1.Special);
}
}  // namespace

int PassiveSpecialSum(const std::vector<const SkillData*>& skills, const std::string& type) {
    int sum = 0;
    for (const SkillData* skill : skills) {
        const SpecialData* s = SpecialOf(skill);
        if (s && s->Type == type) sum += FloatToInt(ReadFloat(s->Float, "1", s->Number));
    }
    return sum;
}

float JinbiGold(const std::vector<const SkillData*>& skills, float gold) {
    // Written as a negated test so that NaN is returned unchanged as well.
    if (!(gold > 0)) return gold;
    for (const SkillData* skill : skills) {
        const SpecialData* s = SpecialOf(skill);
        // Two rows of 0.5 turn 100 into 150 and then 225.
        if (s && s->Type == "jinbi") gold *= 1.0f + ReadFloat(s->Float, "1", s->Number);
    }
    return gold;
}
