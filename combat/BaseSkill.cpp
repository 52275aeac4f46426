#include "combat/BaseSkill.h"

#include <algorithm>

#include "combat/BaseRole.h"
#include "combat/CombatCues.h"
#include "combat/SkillControl.h"
#include "engine/Log.h"

const ::QualityData& BaseSkill::ZeroQuality() {
    static const ::QualityData zero{};
    return zero;
}

BaseSkill::BaseSkill(::SkillControl* control, const ::SkillData* data) : SkillControl(control), SkillData(data) {
    CardIndex = -1;
    Index = control->Index++;
    IsOpen = true;
    IntervalTime = data->Xiaoguo1.Time_interval;
    QualityData = JsonDataMgr::GetQualityDataByName(data->Quality);
    if (!QualityData) {
        engine::Log::Info("没有这个quality_config:" + data->Quality);
        QualityData = &ZeroQuality();
    }
    SpecialData = JsonDataMgr::GetSpecialDataByName(data->Xiaoguo1.Special);
    if (data->Skill_type == 2 && data->Animator2 != "none" && control->Role)
        texiaoui_start = SpawnCue(*control->Role, data->Animator2);
}

// Channelled and switchable cards come with the card rules; until then every
// kind is a plain card.
std::shared_ptr<BaseSkill> BaseSkill::Create(::SkillControl* control, const ::SkillData* data) {
    return std::make_shared<BaseSkill>(control, data);
}

BaseRole* BaseSkill::Caster() const { return SkillControl ? SkillControl->Role : nullptr; }

void BaseSkill::UpdateContinueTimer(float dt) {
    if (!IsOpen) return;
    _intervalTimer += dt;
    if (!(_intervalTimer < IntervalTime)) {
        _intervalTimer = 0;
        DealContinued();
    }
}

void BaseSkill::Update_1f(float dt) {
    UpdateContinueTimer(dt);
    _timer -= dt;
    if (_timer <= 0) {
        _timer = GetMaxTimer();
        _canCast = true;
    }
}

// The cast gate comes with the card rules.
bool BaseSkill::OnSkill(BaseRole*, int, bool) { return false; }

void BaseSkill::Shutdown() {
    if (texiaoui_start) {
        texiaoui_start->Shutdown();
        texiaoui_start.reset();
    }
    if (texiaoui_interval) {
        texiaoui_interval->Shutdown();
        texiaoui_interval.reset();
    }
}

float BaseSkill::GetMaxTimer() const {
    BaseRole* role = Caster();
    if (!role) return std::max(0.0f, SkillData->Cd);
    const auto& C = role->CardSpecials();
    const auto& E = role->EquipSpecials();
    return std::max(0.0f, (SkillData->Cd + C.Getcd() + E.Getcd()) * C.GetcdPer() * E.GetcdPer());
}

void BaseSkill::SetTimer() {
    _timer = GetMaxTimer();
    _canCast = false;
}

void BaseSkill::ResetTimer() {
    _timer = 0;
    _canCast = true;
}

void BaseSkill::SetTimer2(float v) {
    _timer -= v;
    if (_timer <= 0) _canCast = true;
}
