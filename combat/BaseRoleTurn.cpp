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

// A stunned combatant keeps the gauge it has and gains nothing. The current speed multiplies the
// whole accumulated time, so a speed change rescales the gauge at once: at speed 50 it fills after
// 2 seconds, at speed 100 after 1. Returns true on the call that took the turn.
bool BaseRole::Update_round(float time) {
    if (BuffControl->IsStun()) return false;
    RoundTime += time;
    const float speed = GetCurSpeed();
    if (auto* v = PeekView()) v->SetGaugeTime(RoundTime);
    if (speed * RoundTime >= 100) {
        // Emptied before Action, so whatever the turn sets off already finds the gauge at zero.
        // Time beyond the threshold is dropped, not carried over.
        RoundTime = 0;
        if (auto* v = PeekView()) v->SetGaugeTime(0);
        Action();
        return true;
    }
    return false;
}

int BaseRole::QuietFrames(float time, int limit, QuietRun& run) {
    // The step of Update_1f (the hand, the worn cards, the buffs; the AI of
    // allies and monsters steps nothing) and of Update_round.
    const IRoleView* view = PeekView();
    // A visible gauge has to be redrawn at every frame, so none may be skipped.
    if (view && view->ShowsGauge()) return 0;
    limit = SkillControl->QuietFrames(time, limit, run);
    if (limit > 0) limit = RoleEquip->QuietFrames(time, limit, run);
    if (limit > 0) limit = BuffControl->QuietFrames(time, limit, run);
    // Under stun Update_round leaves RoundTime alone, so the gauge neither shortens the run nor
    // joins the values that advance with it.
    if (limit == 0 || BuffControl->IsStun()) return limit;
    const float speed = GetCurSpeed();
    // This test must stay the same as the one in Update_round, or a skipped run could pass the
    // frame on which the turn falls.
    limit = QuietRun::Rising(RoundTime, time, limit, [speed](float t) { return speed * t >= 100; });
    run.up.push_back(&RoundTime);
    return limit;
}

void BaseRole::Update_1() {
    // Each call pays a fifth of the regeneration stat: 10 gives 2 health.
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
    // The effect handle doubles as the mark that the effect is showing, so it is spawned once per
    // shield and shut down on the first tick that finds the shield used up.
    if (CurSheild <= 0) {
        if (_sheildTexiao) ShutdownSheild();
        return;
    }
    static const std::string kCue = "texiao29";
    if (!_sheildTexiao) _sheildTexiao = SpawnCue(*this, kCue);
}

bool BaseRole::Update_texiao(float time) {
    if (StateControl) StateControl->Update(time);
    return true;
}

bool BaseRole::UpdateSiwang(float time) {
    if (!IsDead) return false;
    DeadTime += time;
    // True is returned only once the time spent dead exceeds kFade; until then the role stays in
    // the roster sets.
    if (DeadTime <= kFade) return false;
    if (RosterSets* r = RosterSets::Current()) r->RemoveDeadRole(*this);
    return true;
}

void BaseRole::Recovery(const OrderedMap<std::string, float>& floats) {
    engine::Log::Info(std::to_string(RoleIndex) + "......is Recovery!!!");
    BuffControl->ClearBuff();
    // Keys "1" and "2" are fractions of the maxima: 0.5 with a maximum of 200 restores 100. A
    // missing key leaves its fraction at 0 and so sets that value to 0.
    float hp = 0, mp = 0;
    for (const auto& [k, v] : floats) {
        if (k == "1"sv) hp = v;
        if (k == "2"sv) mp = v;
    }
    SetCurHp(GetMaxHp() * hp);
    SetCurMp(GetMaxMp() * mp);
    OnRebirth(this, nullptr, 0);
}
