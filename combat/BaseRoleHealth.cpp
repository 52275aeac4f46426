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

// Returns true only when this call carried out the death. A surviving, already dead or revived
// combatant gives false.
bool BaseRole::AddHpNoTip(float value, BaseRole* role, bool isCur, StateData* stateData, float damage) {
    const float max = GetMaxHp();
    const float hp = std::min(CurHp + value, max);
    // Fires before the new HP is stored, and on each change that ends below half, heals included:
    // 30 of 100 plus 10 gives 0.4 and triggers.
    if (hp / max < 0.5f) OnHp1(this, role, 0);
    if (hp > 0) {
        SetCurHp(hp);
        return false;
    }
    // Zero is stored before the HP-zero trigger so that the later test of CurHp can tell a revival
    // from a death.
    SetCurHp(0);
    // A combatant that is already dead does not die again: no second round of
    // kill triggers, blasts or gold, and no second death animation.
    if (IsDead) return false;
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
    // A copy is marked here, so the caller's record keeps its own number and state.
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

// The killer may be null, as with regeneration. Kill triggers run first, then those of the allies,
// then the dead one's own, and IsDead turns true only after all of them.
void BaseRole::OnDead(BaseRole* role, int, float damageEx) {
    if (IsDead) return;
    if (role) role->OnKill1(this, role, damageEx);
    for (const auto& friendRole : GetFriendsNotMe())
        if (friendRole) friendRole->OnKill2(this, role, damageEx);
    OnSkillDead(role, damageEx);
    CardSpecials().Dealzibao(GetEnemys());
    engine::Log::Info(std::to_string(RoleIndex) + "......is dead!!!");
    IsDead = true;
}

// ---------------------------------------------------------------- turn and tick

#include "combat/CombatCues.h"
#include "combat/RosterSets.h"

void BaseRole::Action() {
    OnRound1(nullptr, nullptr, 0);
    engine::Log::Info("该" + std::to_string(RoleIndex) + "行动了!!!");
    if (auto x = BuffControl->GetXuli()) x->IsXuli = true;
}

// Stun freezes the gauge, since time is not added while it lasts. A turn comes when speed times
// time reaches 100, so speed 20 acts after 5 seconds, and time beyond that is dropped.
bool BaseRole::Update_round(float time) {
    if (BuffControl->IsStun()) return false;
    RoundTime += time;
    const float speed = GetCurSpeed();
    if (auto v = View()) v->SetGaugeTime(RoundTime);
    if (speed * RoundTime >= 100) {
        RoundTime = 0;
        if (auto v = View()) v->SetGaugeTime(0);
        Action();
        return true;
    }
    return false;
}

void BaseRole::Update_1() {
    // Each call applies a fifth of the rate, so a rate of 10 restores 2. A negative rate can kill
    // here, with no killer to credit.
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

// Keeps the dead combatant in the roster for just over 0.7 seconds, then removes it and returns
// true.
bool BaseRole::UpdateSiwang(float time) {
    if (!IsDead) return false;
    DeadTime += time;
    if (DeadTime <= 0.7f) return false;
    if (RosterSets* r = RosterSets::Current()) r->RemoveDeadRole(*this);
    return true;
}

// Keys "1" and "2" hold shares of maximum HP and mana: 0.3 of 1000 gives 300, and a missing key
// gives 0. Buffs are cleared before the maxima are read.
void BaseRole::Recovery(const OrderedMap<std::string, float>& floats) {
    engine::Log::Info(std::to_string(RoleIndex) + "......is Recovery!!!");
    BuffControl->ClearBuff();
    float hp = 0, mp = 0;
    for (const auto& [k, v] : floats) {
        if (k == "1") hp = v;
        if (k == "2") mp = v;
    }
    SetCurHp(GetMaxHp() * hp);
    SetCurMp(GetMaxMp() * mp);
    OnRebirth(this, nullptr, 0);
}
