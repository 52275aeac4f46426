#include "core/state/RoleBuilder.h"

#include "core/config/JsonDataMgr.h"
#include "engine/Log.h"

void RoleBuilder::GetNewRoleData(RoleProperty& record, const RoleData& data) {
    record.name = data.Name;
    record.des = data.Desname;
    record.Pic = data.Pic;
    record.Pic1 = data.Pic1;
    record.scale = data.Scale;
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
    GetNewRoleData(record, config);
    record.level = level;
    record.price = config.Price_win + config.Price_add * static_cast<float>(level);
    record.exp = config.Exp + config.Exp_add * static_cast<float>(level);
    record.type = config.Type;
    const AiData* ai = JsonDataMgr::GetAiDataByName(config.Ai_type);
    if (!ai) {
        engine::Log::Error("没有这个config.Ai_type:" + config.Ai_type);
        return record;
    }
    for (const AiCeng& ceng : ai->ceng) {
        RoleAiData layer;
        layer.hpPerMin = ceng.Hp_perMin;
        layer.mpPerMin = ceng.Mana_perMin;
        layer.hpPerMax = ceng.Hp_perMax;
        layer.mpPerMax = ceng.Mana_perMax;
        layer.skillNum = ceng.Skillnum_max;
        layer.skills = ceng.Skill_gailv;
        record.ai.push_back(std::move(layer));
    }
    for (const auto& [slot, skill] : config.Skill) record.skills.push_back(skill);
    return record;
}
