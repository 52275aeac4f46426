#include "combat/RoleEquip.h"

#include "combat/BaseRole.h"

BaseEquip::BaseEquip(const EquipProperty* data, BaseRole* role, ::SpecialControl* specialControl)
    : config(data), Role(role) {
    if (!data) return;
    Property = Equip::Property(data->propertys);
    PropertyEx = Equip::Property(data->attachpropertys);
    for (const auto& id : data->skills) {
        const auto* skill = JsonDataMgr::GetSkillDataByName(id);
        if (!skill) continue;
        auto ws = std::make_shared<WeaponSkill>(role->SkillControl.get(), skill, this);
        CurSkills.push_back(ws);
        if (skill->Xiaoguo1.Special != "none") specialControl->AddSpecial(skill->Xiaoguo1.Special, ws);
        if (skill->Xiaoguo2.Special != "none") specialControl->AddSpecial(skill->Xiaoguo2.Special, ws);
    }
}

void BaseEquip::SetTimers() {
    for (auto& s : CurSkills) s->SetTimer();
}

void BaseEquip::Update_1f(float time) {
    const auto skills = CurSkills;
    for (auto& s : skills) s->Update_1f(time);
}

RoleEquip::RoleEquip(BaseRole* role, const EquipList& config) : Role(role) {
    SpecialControl = std::make_unique<::SpecialControl>(role);
    for (size_t slot = 0; slot < 5; ++slot) {
        const EquipProperty* piece = slot < config.size() ? config[slot] : nullptr;
        Equips.push_back(std::make_shared<BaseEquip>(piece, role, SpecialControl.get()));
    }
}

void RoleEquip::SetTimers() {
    for (auto& e : Equips) e->SetTimers();
}

void RoleEquip::Update_1f(float time) {
    for (auto& e : Equips) e->Update_1f(time);
}
