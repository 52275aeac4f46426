#pragma once
#include <memory>
#include <string>
#include <vector>

#include "combat/BaseSpecial.h"

class BaseRole;
#include "combat/RosterSets.h"

// One list of passive specials.  Every combatant has two: the card-and-aura list
// and the equipment list.  A sealed bearer gets the neutral answer from every
// aggregate and can receive no new special.
class SpecialControl {
public:
    BaseRole* Role = nullptr;
    std::vector<std::shared_ptr<BaseSpecial>> Specials;

    explicit SpecialControl(BaseRole* role) : Role(role) {}

    std::shared_ptr<BaseSpecial> AddSpecial(const std::string& special, std::shared_ptr<BaseSkill> skill,
                                            const std::string& ringId = "");
    bool HasSpecial(const std::string& ringId) const;
    void RemoveSpecial(int skill);
    void RemoveRingSpecial(const std::string& ringId);
    void ShowSpecial();
    void OnCastByHpChange();

    // The reflecting defences against an attacker (reflect, thorns, poison on
    // hit) and the periodic passives of the tick.  They come with the periodic
    // specials; until then they do nothing.
    void Dealfanshang(BaseRole* /*attacker*/, float /*damage*/) {}
    void DealJianci(BaseRole* /*attacker*/, float /*damage*/) {}
    void Dealfudu(BaseRole* /*attacker*/) {}
    void UpdateShield() {}
    void Updatesiwang() {}
    void Updatexianji() {}
    void Dealzibao(const RoleSet* /*enemies*/) {}

    // True when the bearer's buffs seal it.
    bool Sealed() const;

    float GetStr() const;
    float GetAgi() const;
    float GetInt() const;
    float GetLuck() const;
    float GetStrPer() const;
    float GetAgiPer() const;
    float GetIntPer() const;
    float GetLuckPer() const;
    float GetHpMax() const;
    float GetHpMaxPer() const;
    float GetHpGain() const;
    float GetMpMax() const;
    float GetMpGain() const;
    float GetAttGain() const;
    float GetAttGain2() const;
    float GetArmorGain() const;
    float GetSpdGain() const;
    float GetDod() const;
    float GetDodGain() const;
    float GetPhyResGain() const;
    float GetMagResGain() const;
    float GetMpReduce() const;
    float GetMpReducePer() const;
    float GetArmor() const;
    float GetArmorPer() const;
    float GetSpeed() const;
    float Getsudu4() const;
    float GetSpeedPer() const;
    float GetSpeedPerEx() const;
    float GetAtt() const;
    float GetAttPer() const;
    float GetHpRecovery() const;
    float GetMpRecovery() const;
    float GetCritRate() const;
    float GetCritDamage() const;
    float GetPhyRes() const;
    float GetMagRes() const;
    float GetDamageRes() const;
    float GetBuffTime() const;
    float GetBuffTimePer() const;
    float GetDebuff1() const;
    float Getcd() const;
    float GetcdPer() const;
    float Getzhaohuan() const;
    float GetzhaohuanLevel() const;
    std::shared_ptr<BaseSpecial> Getxuwu() const;
    std::shared_ptr<BaseSpecial> Getnone() const;
    std::shared_ptr<BaseSpecial> GetSiyan() const;
    std::shared_ptr<BaseSpecial> Getp2m() const;
    bool Isxinyan() const;
    bool Ismomian() const;
    bool IsShuxing3() const;
    bool Ishuyou() const;
    bool Isweaponup() const;
};
