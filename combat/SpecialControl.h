#pragma once
#include <memory>
#include <string>
#include <vector>

#include "combat/BaseSpecial.h"
#include "combat/RosterSets.h"

class BaseRole;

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
    // Removes the first special given by this very card.
    void RemoveSpecialOf(const BaseSkill* card);
    void RemoveRingSpecial(const std::string& ringId);
    // Empties the list (the fight's release).
    void Clear();
    void ShowSpecial();
    // The berserk family recomputes its amounts from the bearer's HP.
    void OnCastByHpChange() {
        if (Carrying(kHpBased)) HpWalk();
    }

    // The defences run on the victim's lists when a hit has landed on it:
    // reflect and thorns strike the attacker back with their own hit (the
    // final damage as the extra amount), poison skin gives the attacker the
    // buff String "1".  A hit made by reflect or thorns never reflects again,
    // so two reflecting combatants cannot bounce a hit for ever.
    void Dealfanshang(BaseRole* attacker, float damage);
    void DealJianci(BaseRole* attacker, float damage);
    void Dealfudu(BaseRole* attacker);
    // The 0.2-second passives: the growing shield (open cards only) and the
    // periodic hits.  A list without such a special does nothing.
    void UpdateShield() {
        if (Carrying(kModun)) ShieldWalk();
    }
    void Updatesiwang() {
        if (Carrying(kSiwang)) SiwangWalk();
    }
    void Updatexianji() {
        if (Carrying(kXianji)) XianjiWalk();
    }
    // The death blast: every combatant of `targets` when the walk begins is hit
    // once, in walk order; one that has left the set by its turn is skipped.
    void Dealzibao(RoleSet* targets);
    // True while a reflect or thorns hit is being resolved.
    static bool Reflecting() { return reflecting_ > 0; }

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

    // Tells the bearer that the specials its attributes read have changed
    // (every change of the list or of a member's amounts).
    void Changed();

private:
    // What the members carry, one bit each; summed again at every change of
    // the list (AddSpecial, the removals, Clear), since a special's kind is
    // fixed when it is made.  Debug builds sum it again at every look and
    // stop on a summary that differs (the list was written around them).
    enum Carry : unsigned { kModun = 1u, kSiwang = 2u, kXianji = 4u, kHpBased = 8u };
    static unsigned CarriesOf(const std::vector<std::shared_ptr<BaseSpecial>>& list);
    void Recount() { carries_ = CarriesOf(Specials); }
    bool Carrying(unsigned bits) const {
#ifndef NDEBUG
        CheckCarries();
#endif
        return (carries_ & bits) != 0;
    }
    void CheckCarries() const;
    unsigned carries_ = 0;
    void HpWalk();
    void ShieldWalk();
    void SiwangWalk();
    void XianjiWalk();

    // Strikes back with every special whose flag is set.
    void StrikeBack(bool BaseSpecial::*flag, BaseRole* attacker, float damage);
    // Whether any special carries the flag (the common case is none: no copy).
    bool AnyFlag(bool BaseSpecial::*flag) const;
    static inline int reflecting_ = 0;
};
