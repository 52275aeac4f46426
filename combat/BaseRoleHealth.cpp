// Health and mana changes, death.
#include <algorithm>
#include <string>

#include "combat/BaseRole.h"
#include "engine/Log.h"

// Caps at the maximum only and runs no death path, so a change that may kill has to go through
// AddHpNoTip.
void BaseRole::AddHp(float value) { SetCurHp(std::min(CurHp + value, GetMaxHp())); }

// The number shown is the requested amount, not what the cap lets through: healing 50 at 90 of 100
// HP shows 50 while HP rises by 10. A zero value shows nothing but still runs the HP checks below.
void BaseRole::AddHpOnTip(float value, BaseRole* role) {
    if (value != 0)
        if (auto v = View())
            v->DropHp(static_cast<int>(value < 0 ? DropHpType::drop : DropHpType::add), value < 0 ? -value : value,
                      static_cast<int>(value < 0 ? DamageColour::pure : DamageColour::heal));
    AddHpNoTip(value, role, false, nullptr, 0);
}

bool BaseRole::AddHpNoTip(float value, BaseRole* role, bool isCur, StateData* stateData, float damage) {
    const float max = GetMaxHp();
    const float hp = std::min(CurHp + value, max);
    if (hp / max < 0.5f) OnHp1(this, role, 0);
    if (hp > 0) {
        SetCurHp(hp);
        return false;
    }
    SetCurHp(0);
    // A combatant that is dead or dying does not die again: no second round of
    // kill triggers, blasts or gold, and no second death animation.
    if (IsDead || IsDying) return false;
    OnHp2(this, role, 0);
    if (CurHp > 0) return false;  // an HP-zero trigger revived it
    OnDead(role, 0, 0);
    // The hit that killed shows a death number and plays the death: with isCur
    // the attacker's damage frame queues it from the record.
    auto markDead = [damage](StateData& r) {
        r.SetDamage(DropHpType::dead, "dead", damage, r.Colour);
        r.IsDead = true;
    };
    if (isCur) {
        if (stateData) markDead(*stateData);
        return true;
    }
    auto record = stateData ? std::make_shared<StateData>(*stateData)
                            : std::make_shared<StateData>(std::weak_ptr<BaseRole>(), weak_from_this());
    markDead(*record);
    RoleStateData request(StateType::dead, std::make_shared<StateList>(StateList{record}), "dead");
    if (StateControl) StateControl->AddStateList(request);
    return true;
}

// Gains only: zero and negative values are ignored, so mana cannot be spent through here.
void BaseRole::AddMp(float value) {
    if (value <= 0) return;
    SetCurMp(std::min(CurMp + value, GetMaxMp()));
}

void BaseRole::OnDead(BaseRole* role, int, float damageEx) {
    if (BeginDeath()) DeathSteps(role, damageEx);
}

void BaseRole::DeathSteps(BaseRole* role, float damageEx) {
    if (role) role->OnKill1(this, role, damageEx);
    for (const auto& friendRole : GetFriendsNotMe())
        if (friendRole) friendRole->OnKill2(this, role, damageEx);
    OnSkillDead(role, damageEx);
    CardSpecials().Dealzibao(GetEnemys());
    if (engine::Log::Wanted(engine::LogLevel::Debug)) engine::Log::Debug(std::to_string(RoleIndex) + "......is dead!!!");
    IsDead = true;
}
