// Health and mana changes, death.
#include <algorithm>
#include <string>

#include "combat/BaseRole.h"
#include "engine/Log.h"

void BaseRole::AddHp(float value) { SetCurHp(std::min(CurHp + value, GetMaxHp())); }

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
    // A combatant that is already dead does not die again: no second round of
    // kill triggers, blasts or gold, and no second death animation.
    if (IsDead) return false;
    OnHp2(this, role, 0);
    if (CurHp > 0) return false;  // an HP-zero trigger revived it
    OnDead(role, 0, 0);
    if (isCur) {
        if (stateData) {
            stateData->IsDead = true;
            stateData->Damage = damage;
        }
        return true;
    }
    RoleStateData request;
    request.Type = StateType::dead;
    request.Animator = "dead";
    request.Datas = std::make_shared<std::vector<std::shared_ptr<StateData>>>();
    auto record = stateData ? std::make_shared<StateData>(*stateData)
                            : std::make_shared<StateData>(std::weak_ptr<BaseRole>(), weak_from_this());
    record->IsDead = true;
    record->Damage = damage;
    request.Datas->push_back(record);
    if (StateControl) StateControl->AddStateList(request);
    return true;
}

void BaseRole::AddMp(float value) {
    if (value <= 0) return;
    SetCurMp(std::min(CurMp + value, GetMaxMp()));
}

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
