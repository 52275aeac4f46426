/*
 * Fills a role record from its config row and a level, adding the attack skill and AI layers found
 * by name in the config tables. BuildRole clears what an earlier role left before GetNewRoleData
 * copies the base fields, so one record can be refilled repeatedly. A failed lookup is logged and
 * leaves that part empty.
 */
#include "core/state/RoleBuilder.h"

#include "core/config/JsonDataMgr.h"
#include "engine/Log.h"

void RoleBuilder::GetNewRoleData(RoleProperty& record, const RoleData& data) {
    record.name = data.Name;
    record.des = data.Desname;
    record.Pic = data.Pic;
    record.Pic1 = data.Pic1;
    record.scale = data.Scale;
    // On a record that already has properties, values are merged: keys absent from Quality
    // survive.
    if (record.propertys.empty())
        record.propertys = data.Quality;  // the same keys in the same order (a map's keys are unique)
    else
        for (const auto& [key, value] : data.Quality) record.propertys[key] = value;
    if (const SkillData* mode = JsonDataMgr::GetAttSkillDataByName(data.att_type)) {
        record.mode = *mode;
    } else {
        engine::Log::Error("没有这个data.att_skill:" + data.att_type);
    }
}

RoleProperty RoleBuilder::GetRoleByName(const RoleData& config, int level) {
    RoleProperty record;
    BuildRole(record, config, level);
    return record;
}

void RoleBuilder::BuildRole(RoleProperty& record, const RoleData& config, int level) {
    // GetNewRoleData on an empty record (the record's room is used again).
    record.propertys.clear();
    // Needed before GetNewRoleData, which leaves mode alone when the attack skill is not found.
    record.mode.reset();
    GetNewRoleData(record, config);
    record.CurChangeValue.reset();
    record.EventProperty.reset();
    record.level = level;
    // Linear in level, with level 0 giving the base: Price_win 10 and Price_add 2 at level 3 make
    // 16.
    record.price = config.Price_win + config.Price_add * static_cast<float>(level);
    record.exp = config.Exp + config.Exp_add * static_cast<float>(level);
    record.type = config.Type;
    const AiData* ai = JsonDataMgr::GetAiDataByName(config.Ai_type);
    if (!ai) {
        // Name, price and the other fields above stay set; only the previous role's layers and
        // skills must go.
        record.ai.clear();
        record.skills.clear();
        engine::Log::Error("没有这个config.Ai_type:" + config.Ai_type);
        return;
    }
    record.ai.resize(ai->ceng.size());
    for (size_t i = 0; i < ai->ceng.size(); ++i) {
        const AiCeng& ceng = ai->ceng[i];
        RoleAiData& layer = record.ai[i];
        layer.hpPerMin = ceng.Hp_perMin;
        layer.mpPerMin = ceng.Mana_perMin;
        layer.hpPerMax = ceng.Hp_perMax;
        layer.mpPerMax = ceng.Mana_perMax;
        layer.skillNum = ceng.Skillnum_max;
        layer.skills = ceng.Skill_gailv;
    }
    size_t n = 0;
    for (const auto& [slot, skill] : config.Skill) {
        if (n < record.skills.size())
            record.skills[n] = skill;
        else
            record.skills.push_back(skill);
        ++n;
    }
    // Cuts off leftovers of a longer list: with 5 old skills and 3 new ones, the first 3 are
    // overwritten and the last 2 dropped here.
    record.skills.resize(n);
}
