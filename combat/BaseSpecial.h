#pragma once
#include <memory>
#include <string>

#include "combat/BaseSkill.h"
#include "combat/CombatRecords.h"
#include "combat/CombatViews.h"

class BaseSkill;
class SpecialControl;

// A passive ability given by a card, an equipment skill or an aura.  Its type
// word decides once, at creation, which amounts and flags take the row's values;
// only the berserk family recomputes its amounts when the bearer's HP changes.
class BaseSpecial {
public:
    ::SpecialControl* SpecialControl = nullptr;
    const ::SpecialData* SpecialData = nullptr;
    std::shared_ptr<BaseSkill> Skill;
    EffectHandle texiaoui_start;
    std::string RingId;  // empty for card and equipment specials

    float Str = 0, Agi = 0, Int = 0, Luck = 0, StrPer = 0, AgiPer = 0, IntPer = 0, LuckPer = 0;
    float HpMax = 0, HpMaxPer = 0, HpGain = 0, MpMax = 0, MpGain = 0, AttGain = 0, AttGain2 = 0, ArmorGain = 0;
    float SpdGain = 0, Dod = 0, DodGain = 0, MpReduce = 0, MpReducePer = 0, BuffTime = 0, BuffTimePer = 0;
    float PhyResGain = 0, MagResGain = 0, Armor = 0, ArmorPer = 0, Speed = 0, SpeedPer = 0, Attack = 0;
    float AttackPer = 0, HpRecovery = 0, MpRecovery = 0, CritRate = 0, CritDamage = 0, PhyResPer = 0;
    float MagResPer = 0, DamageRes = 0, cd = 0, cdper = 0, jinbiPer = 0, zhaohuan = 0, zhaohuanLevel = 0;
    float sudu4 = 0;

    bool Isdebuff1 = false, IsJianci = false, Ismodun = false, Isxuwu = false, Isnone = false, Isfudu = false;
    bool IsSiyan = false, Isfanshang = false, Issiwang = false, Isxianji = false, Isxinyan = false;
    bool Isp2m = false, Ismomian = false, Isjiqun = false, Isshuxing3 = false, Ishuyou = false;
    bool Iszibao = false, Isweaponup = false;

    BaseSpecial(::SpecialControl* control, const ::SpecialData* data, std::shared_ptr<BaseSkill> skill);
    virtual ~BaseSpecial() = default;

    virtual void OnCast() {}
    virtual bool IsHpReduce() const { return false; }

    static std::shared_ptr<BaseSpecial> Create(::SpecialControl* control, const ::SpecialData* data,
                                               std::shared_ptr<BaseSkill> skill);
    void ShowSpecial();
    void Shutdown();

    // The combatant that holds it (nullptr when detached).
    BaseRole* Bearer() const;
    // The special's own hit on `target`: the damage row String "1" resolved from
    // the bearer with `value` as its extra amount (0 without such a row).
    float GetDamage(BaseRole* target, float value);
    // One 0.2-second step of the growing shield: + Float "2", without limit.
    void Update_Sheild();
    // One 0.2-second step of the periodic hits on the card's target set:
    // "siwang" adds Float "1" x each victim's maximum HP, "xianji" Float "1".
    void Updatesiwang();
    void Updatexianji();

    // Whether its card is open (plain cards and equipment skills always are).
    bool IsOpen() const { return !Skill || Skill->IsOpen; }

    // The row's parameters; a missing key reads as 0 / "none" with one log line.
    float F(const char* key) const;
    std::string S(const char* key) const;
};

// The berserk special: amounts by whole steps of maximum HP lost.
class HpReduceSpecial : public BaseSpecial {
public:
    using BaseSpecial::BaseSpecial;
    void OnCast() override;
    bool IsHpReduce() const override { return true; }
};
