// The turn gauge and the turn, the periodic tick (regeneration, shields, the
// timed specials), the death fade and revival.
#include <string>

#include "combat/BaseRole.h"
#include "combat/CombatCues.h"
#include "combat/RosterSets.h"
#include "engine/Log.h"
#include <string_view>

using namespace std::string_view_literals;

void BaseRole::Action() {
    OnRound1(nullptr, nullptr, 0);
    if (engine::Log::Wanted(engine::LogLevel::Debug)) engine::Log::Debug("该" + std::to_string(RoleIndex) + "行动了!!!");
    if (auto x = BuffControl->GetXuli()) x->IsXuli = true;
}

bool BaseRole::Update_round(float time) {
    if (BuffControl->IsStun()) return false;
    RoundTime += time;
    const float speed = GetCurSpeed();
    if (auto* v = PeekView()) v->SetGaugeTime(RoundTime);
    if (speed * RoundTime >= 100) {
        RoundTime = 0;
        if (auto* v = PeekView()) v->SetGaugeTime(0);
        Action();
        return true;
    }
    return false;
}

void BaseRole::Update_1() {
    AddHpNoTip(GetCurHealth_regeneration() * 0.2f, nullptr, false, nullptr, 0);
    AddMp(GetCurMana_regeneration() * 0.2f);
    CardSpecials().UpdateShield();
    EquipSpecials().UpdateShield();
    UpdateShield();
    CardSpecials().Updatesiwang();
    CardSpecials().Updatexianji();
    EquipSpecials().Updatesiwang();
    EquipSpecials().Updatexianji();
}

void BaseRole::UpdateShield() {
    if (CurSheild <= 0) {
        ShutdownSheild();
        return;
    }
    if (!_sheildTexiao) _sheildTexiao = SpawnCue(*this, "texiao29");
}

bool BaseRole::Update_texiao(float time) {
    if (StateControl) StateControl->Update(time);
    return true;
}

bool BaseRole::UpdateSiwang(float time) {
    if (!IsDead) return false;
    DeadTime += time;
    if (DeadTime <= 0.7f) return false;
    if (RosterSets* r = RosterSets::Current()) r->RemoveDeadRole(*this);
    return true;
}

void BaseRole::Recovery(const OrderedMap<std::string, float>& floats) {
    engine::Log::Info(std::to_string(RoleIndex) + "......is Recovery!!!");
    BuffControl->ClearBuff();
    float hp = 0, mp = 0;
    for (const auto& [k, v] : floats) {
        if (k == "1"sv) hp = v;
        if (k == "2"sv) mp = v;
    }
    SetCurHp(GetMaxHp() * hp);
    SetCurMp(GetMaxMp() * mp);
    OnRebirth(this, nullptr, 0);
}
