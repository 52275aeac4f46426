#pragma once
#include <memory>
#include <vector>

#include "combat/BaseSkill.h"
#include "combat/QuietRun.h"
#include "combat/CombatRecords.h"
#include "combat/Property.h"
#include "combat/SpecialControl.h"

class BaseRole;

// The worn list a combatant is built from: five entries, an empty one is null.
// The pieces belong to the game state or the challenge records.
using EquipList = std::vector<const EquipProperty*>;

// One equipment slot.
class BaseEquip {
public:
    const EquipProperty* config = nullptr;
    Equip::Property Property;
    BaseRole* Role = nullptr;
    Equip::Property PropertyEx;
    std::vector<std::shared_ptr<WeaponSkill>> CurSkills;

    BaseEquip(const EquipProperty* data, BaseRole* role, SpecialControl* specialControl);

    bool HasEquip() const { return config != nullptr; }
    void SetTimers();
    void Update_1f(float time);

#define QUORBANT_EQUIP_STAT(name) \
    float Get##name() const { return Property.name + PropertyEx.name; }
    QUORBANT_EQUIP_STAT(Strength)
    QUORBANT_EQUIP_STAT(Agility)
    QUORBANT_EQUIP_STAT(Intellect)
    QUORBANT_EQUIP_STAT(Lucky)
    QUORBANT_EQUIP_STAT(Health)
    QUORBANT_EQUIP_STAT(Shield)
    QUORBANT_EQUIP_STAT(Health_regeneration)
    QUORBANT_EQUIP_STAT(Mana)
    QUORBANT_EQUIP_STAT(Mana_regeneration)
    QUORBANT_EQUIP_STAT(Speed)
    QUORBANT_EQUIP_STAT(Att)
    QUORBANT_EQUIP_STAT(Armor)
    QUORBANT_EQUIP_STAT(Dodge)
    QUORBANT_EQUIP_STAT(Crit_rate)
    QUORBANT_EQUIP_STAT(Crit_damage)
    QUORBANT_EQUIP_STAT(Crit_rate2)
    QUORBANT_EQUIP_STAT(Crit_damage2)
    QUORBANT_EQUIP_STAT(Damage_res)
    QUORBANT_EQUIP_STAT(Physical_res)
    QUORBANT_EQUIP_STAT(Magic_res)
    QUORBANT_EQUIP_STAT(Life_steal)
#undef QUORBANT_EQUIP_STAT

};

// A combatant's five slots and the specials of their skills.
class RoleEquip {
public:
    std::vector<std::shared_ptr<BaseEquip>> Equips;
    std::unique_ptr<::SpecialControl> SpecialControl;
    BaseRole* Role = nullptr;

    // The worn cards' schedule (see CardClock).
    CardClock Clock;

    RoleEquip(BaseRole* role, const EquipList& config);
    ~RoleEquip();
    RoleEquip(const RoleEquip&) = delete;
    RoleEquip& operator=(const RoleEquip&) = delete;

    void SetTimers();
    void Update_1f(float time);
    // How many of the next frames (at most `limit`) the worn cards' step
    // skips; hands its clock's count to `run`.
    int QuietFrames(float time, int limit, QuietRun& run);
    // The same count, nothing handed over.
    int QuietSteps(float time, int limit) const;

    // The weapon attacks of one turn: the hands (with the extra hands of
    // weaponup), or the bare hands when no weapon slot is filled.
    void OnAttack(const std::shared_ptr<BaseRole>& target, bool isdouble);
    // One strike: 0 the bare hands, 1..4 slots 0..3.
    void OnAttack0(const std::shared_ptr<BaseRole>& target, bool isdouble);
    void OnAttack1(const std::shared_ptr<BaseRole>& target, bool isdouble);
    void OnAttack2(const std::shared_ptr<BaseRole>& target, bool isdouble);
    void OnAttack3(const std::shared_ptr<BaseRole>& target, bool isdouble);
    void OnAttack4(const std::shared_ptr<BaseRole>& target, bool isdouble);
    // The targeting block of the attack mode that decides the turn's target.
    const ::Target* GetTarget() const;

    // The slots whose pieces have skills, in slot order, and the event words
    // their skills carry (both are made with the slots, which never change
    // during a fight).
    const std::vector<::BaseEquip*>& SkilledPieces() const { return stepping_; }
    TriggerWords Words() const { return words_; }

#define QUORBANT_EQUIP_SUM(name)                              \
    float Get##name() const {                                 \
        float v = 0;                                          \
        for (const auto& e : Equips) v += e->Get##name();     \
        return v;                                             \
    }
    QUORBANT_EQUIP_SUM(Strength)
    QUORBANT_EQUIP_SUM(Agility)
    QUORBANT_EQUIP_SUM(Intellect)
    QUORBANT_EQUIP_SUM(Lucky)
    QUORBANT_EQUIP_SUM(Health)
    QUORBANT_EQUIP_SUM(Shield)
    QUORBANT_EQUIP_SUM(Health_regeneration)
    QUORBANT_EQUIP_SUM(Mana)
    QUORBANT_EQUIP_SUM(Mana_regeneration)
    QUORBANT_EQUIP_SUM(Speed)
    QUORBANT_EQUIP_SUM(Att)
    QUORBANT_EQUIP_SUM(Armor)
    QUORBANT_EQUIP_SUM(Dodge)
    QUORBANT_EQUIP_SUM(Crit_rate)
    QUORBANT_EQUIP_SUM(Crit_damage)
    QUORBANT_EQUIP_SUM(Crit_rate2)
    QUORBANT_EQUIP_SUM(Crit_damage2)
    QUORBANT_EQUIP_SUM(Damage_res)
    QUORBANT_EQUIP_SUM(Physical_res)
    QUORBANT_EQUIP_SUM(Magic_res)
    QUORBANT_EQUIP_SUM(Life_steal)
#undef QUORBANT_EQUIP_SUM

private:
    // The slots whose pieces have skills, in slot order (the slots never
    // change during a fight): the frame step visits only these.
    std::vector<::BaseEquip*> stepping_;
    TriggerWords words_ = 0;
};
