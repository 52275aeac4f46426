/*
 * Works out a combatant's figures from its record, worn pieces, buffs, specials and paid costs,
 * and holds its current HP, MP and shield. Strength, agility, intellect and luck come first; the
 * HP and MP pools, speed and combat stats are then built on the first three. Results are kept
 * under revision numbers, so code that changes an input has to call StatsChanged before anything
 * reads the figures again. Costs feed back into this: what is paid for good is gathered in Xiaohao
 * and subtracted in the formulas.
 */
#include "combat/BaseRole.h"

#include <algorithm>
#include <string>

#include "combat/BaseSkill.h"
#include "engine/Log.h"

namespace {
// The configured worth of one attribute point, such as Q().Strength.Health for the HP each point
// of strength gives.
const QualityConfig& Q() { return JsonDataMgr::RoleConfig.quality_config; }
}  // namespace

BaseRole::BaseRole(const RoleProperty& data, const EquipList& curEquips) {
    // 1-2: costs, effect list and the captured monster start empty.
    // 3: the hand is made from the record's list of skills.
    Config = &data;                                  // 4
    // Config points into the caller's record, which must therefore outlive the role, while the
    // properties and the equipment list are stored in members of its own.
    EquipProperties = curEquips;
    Property = Role::Property(data.propertys);                             // 5
    // Each control receives `this` while the later ones do not exist yet, so their constructors
    // must not call the stat getters, which use all of SkillControl, BuffControl and RoleEquip
    // unchecked.
    SkillControl = std::make_unique<::SkillControl>(this, data.skills);    // 6
    BuffControl = std::make_unique<::BuffControl>(this);                   // 7
    RoleEquip = std::make_unique<::RoleEquip>(this, curEquips);            // 8
    RingControl = std::make_unique<::RingControl>(this);                   // 9
    // Timers wait until all four controls exist, so that whatever they read through the role is
    // there.
    SkillControl->SetTimers();                                             // 10
    RoleEquip->SetTimers();
}

BaseRole::~BaseRole() = default;

// Buffs step last, so a buff that runs out in this frame is still in the store while skills and
// equipment take their step.
void BaseRole::Update_1f(float time) {
    SkillControl->Update_1f(time);
    RoleEquip->Update_1f(time);
    BuffControl->Update_1f(time);
}

// The value is stored as given, without a cap at GetShield(), which serves only as the bar's full
// mark.
void BaseRole::SetCurSheild(float hp) {
    CurSheild = hp;
    if (auto* v = PeekView()) v->SetSheildBar(hp, GetShield());
}

// Caps at the maximum but not at 0: with a maximum of 100, 120 becomes 100 and -5 stays -5. The
// specials are told on every call, even if the value did not change, and after CurHp is set, so
// they read the new figure.
void BaseRole::SetCurHp(float hp) {
    float max = GetMaxHp();
    CurHp = std::min(hp, max);
    if (auto* v = PeekView()) v->SetHpBar(CurHp, max);
    CardSpecials().OnCastByHpChange();
    EquipSpecials().OnCastByHpChange();
}

// Capped like HP, but no special is told about it.
void BaseRole::SetCurMp(float mp) {
    float max = GetMaxMp();
    CurMp = std::min(mp, max);
    if (auto* v = PeekView()) v->SetMpBar(CurMp, max);
}

// ---------------------------------------------------------------- lifecycle

void BaseRole::Shutdown() {
    // The whole teardown hangs on the view: without one, nothing below runs.
    auto view = View();
    if (!view) return;
    view->ResetMarker(KeepPosition);
    for (auto& e : specials)
        if (e && e->Alive()) e->Destroy();
    // The auras are taken back while this role's skills and buffs are still up, and the view goes
    // last, after everything that may have drawn on it.
    RingControl->Shutdown();
    ShutdownSheild();
    SkillControl->Shutdown();
    BuffControl->Shutdown();
    view->Shutdown();
}

void BaseRole::ShutdownSheild() {
    if (_sheildTexiao) {
        _sheildTexiao->Shutdown();
        _sheildTexiao.reset();
    }
}

// Empties the stores so that shared handles let go: a buff holds its source by shared_ptr, so a
// role with a buff of its own making would otherwise keep itself alive. Clearing the lists
// directly skips the buffs' End step. The list objects stay, as buffs point to them through
// CurLists.
void BaseRole::Release() {
    for (auto& entry : BuffControl->Buffs) entry.list->clear();
    SkillControl->SpecialControl->Clear();
    RoleEquip->SpecialControl->Clear();
    SkillControl->CurLeaderSkill.reset();
    SkillControl->EffectControl->tempSkill.reset();
    SkillControl->EffectControl->PreSkill.reset();
    // The buffs and specials just dropped were part of the kept figures.
    StatsChanged();
}

// ---------------------------------------------------------------- camps

bool BaseRole::IsEnemy(const BaseRole* role) const { return role && role->Camp != Camp; }

// Returns the roster's enemy set whatever this role's own Camp is, and GetFriends likewise returns
// the heroes. Both give null while no roster is current, so callers have to check.
RoleSet* BaseRole::GetEnemys() {
    RosterSets* r = RosterSets::Current();
    return r ? &r->Enemys : nullptr;
}

RoleSet* BaseRole::GetFriends() {
    RosterSets* r = RosterSets::Current();
    return r ? &r->Heroes : nullptr;
}

// ---------------------------------------------------------------- stats

float BaseRole::D(float x) {
    // Diminishing returns: 1 gives 0.5, 3 gives 0.75, and larger inputs creep toward 1. Negative
    // input counts as 0, which also keeps the divisor from reaching 0.
    x = std::max(x, 0.0f);
    return x / (x + 1.0f);
}

// All flat parts are summed before the factors apply, so a factor scales the paid cost too. Base
// 10 with 2 per level at level 5, 3 paid and 3 from bonuses gives 20; a buff factor of 1.5 makes
// it 30.
float BaseRole::ComputeStrength() {
    const auto& C = CardSpecials();
    const auto& E = EquipSpecials();
    const auto& F = *SkillControl->EffectControl;
    const int lv = Config->level;
    return (Property.Strength + Property.Strength_add * lv - Xiaohao.Strength + SkillControl->GetStrength() +
            BuffControl->GetStrength() + RoleEquip->GetStrength() + C.GetStr() + E.GetStr() + F.Strength) *
           BuffControl->GetStrengthPer() * C.GetStrPer() * E.GetStrPer() * F.StrengthPer;
}

float BaseRole::ComputeAgility() {
    const auto& C = CardSpecials();
    const auto& E = EquipSpecials();
    const auto& F = *SkillControl->EffectControl;
    const int lv = Config->level;
    return (Property.Agility + Property.Agility_add * lv - Xiaohao.Agility + SkillControl->GetAgility() +
            BuffControl->GetAgility() + RoleEquip->GetAgility() + C.GetAgi() + E.GetAgi() + F.Agility) *
           BuffControl->GetAgilityPer() * C.GetAgiPer() * E.GetAgiPer() * F.AgilityPer;
}

float BaseRole::ComputeIntellect() {
    const auto& C = CardSpecials();
    const auto& E = EquipSpecials();
    const auto& F = *SkillControl->EffectControl;
    const int lv = Config->level;
    return (Property.Intellect + Property.Intellect_add * lv - Xiaohao.Intellect + SkillControl->GetIntellect() +
            BuffControl->GetIntellect() + RoleEquip->GetIntellect() + C.GetInt() + E.GetInt() + F.Intellect) *
           BuffControl->GetIntellectPer() * C.GetIntPer() * E.GetIntPer() * F.IntellectPer;
}

// Unlike the other three attributes, luck takes no share from SkillControl.
float BaseRole::ComputeLucky() {
    const auto& C = CardSpecials();
    const auto& E = EquipSpecials();
    const auto& F = *SkillControl->EffectControl;
    const int lv = Config->level;
    return (Property.Lucky + Property.Lucky_add * lv - Xiaohao.Lucky + BuffControl->GetLucky() +
            RoleEquip->GetLucky() + C.GetLuck() + E.GetLuck() + F.Luck) *
           BuffControl->GetLuckyPer() * C.GetLuckPer() * E.GetLuckPer() * F.LuckPer;
}

// The four attributes are computed and kept as one set, so a single revision number covers them
// all. The description is passed as a lambda and its string is built only if Get asks for it.
const BaseRole::Attributes& BaseRole::KeptAttributes() {
    return kept_.Get(
        statsRevision_,
        [this] { return Attributes{ComputeStrength(), ComputeAgility(), ComputeIntellect(), ComputeLucky()}; },
        [this] { return "attributes of " + std::to_string(RoleIndex); });
}

float BaseRole::GetStrength() { return Attrs().strength; }
float BaseRole::GetAgility() { return Attrs().agility; }
float BaseRole::GetIntellect() { return Attrs().intellect; }
float BaseRole::GetLucky() { return Attrs().lucky; }

// The pool before attributes. Paid HP and the buff factor are left out here and come in at
// ComputeMaxHp.
float BaseRole::GetHealth() {
    const auto& C = CardSpecials();
    const auto& E = EquipSpecials();
    return (Property.Health + RoleEquip->GetHealth() + C.GetHpMax() + E.GetHpMax()) * C.GetHpMaxPer() *
           E.GetHpMaxPer();
}

// Has flat parts only; there is no percentage factor as in GetHealth.
float BaseRole::GetMana() {
    const auto& C = CardSpecials();
    const auto& E = EquipSpecials();
    return Property.Mana + RoleEquip->GetMana() + C.GetMpMax() + E.GetMpMax();
}

// Shares the attributes' revision number because the pools are derived from them: whatever
// outdates an attribute outdates these too.
const BaseRole::Pools& BaseRole::KeptPools() {
    return keptPools_.Get(
        statsRevision_,
        [this] {
            return Pools{ComputeMaxHp(), ComputeMaxMp(), ComputeCurHealth_regeneration(),
                         ComputeCurMana_regeneration()};
        },
        [this] { return "HP and MP figures of " + std::to_string(RoleIndex); });
}

float BaseRole::GetCurMana_regeneration() { return Pooled().mpRegen; }

// Paid HP is taken off before the buff factor, so the factor enlarges it. Health 100, strength 20
// at 5 HP a point, 30 paid and a factor of 1.2 give (100 + 100 - 30) * 1.2 = 204.
float BaseRole::ComputeMaxHp() {
    const auto& C = CardSpecials();
    const auto& E = EquipSpecials();
    const auto& F = *SkillControl->EffectControl;
    const float health = GetHealth();
    const float str = GetStrength();
    const float agi = GetAgility();
    const float intel = GetIntellect();
    return (health + str * (Q().Strength.Health + C.GetHpGain() + E.GetHpGain()) + agi * Q().Agility.Health +
            intel * Q().Intellect.Health - Xiaohao.Hp + F.jianren) *
           BuffControl->GetHpPer();
}

// No buff factor applies, so paid mana lowers the maximum by exactly its amount. The gain specials
// raise the worth of intellect here, where for HP they raise that of strength.
float BaseRole::ComputeMaxMp() {
    const auto& C = CardSpecials();
    const auto& E = EquipSpecials();
    const float mana = GetMana();
    const float str = GetStrength();
    const float agi = GetAgility();
    const float intel = GetIntellect();
    return mana + str * Q().Strength.Mana + agi * Q().Agility.Mana +
           intel * (Q().Intellect.Mana + C.GetMpGain() + E.GetMpGain()) - Xiaohao.Mana;
}

float BaseRole::GetShield() { return Property.Shield + RoleEquip->GetShield(); }

float BaseRole::GetHealth_regeneration() {
    return Property.Health_regeneration + RoleEquip->GetHealth_regeneration();
}

// Buffs add a flat part and a factor over the whole sum. Nothing is clamped, so a large enough
// negative part turns regeneration into a drain.
float BaseRole::ComputeCurHealth_regeneration() {
    const auto& C = CardSpecials();
    const auto& E = EquipSpecials();
    const float base = GetHealth_regeneration();
    const float str = GetStrength();
    const float agi = GetAgility();
    const float intel = GetIntellect();
    return (base + str * Q().Strength.Health_regeneration + agi * Q().Agility.Health_regeneration +
            intel * Q().Intellect.Health_regeneration + C.GetHpRecovery() + E.GetHpRecovery() +
            BuffControl->GetHealth_regeneration()) *
           BuffControl->GetHealth_regenerationPer();
}

float BaseRole::GetMana_regeneration() { return Property.Mana_regeneration + RoleEquip->GetMana_regeneration(); }

// Takes no part from BuffControl, unlike the HP counterpart.
float BaseRole::ComputeCurMana_regeneration() {
    const auto& C = CardSpecials();
    const auto& E = EquipSpecials();
    const float base = GetMana_regeneration();
    const float str = GetStrength();
    const float agi = GetAgility();
    const float intel = GetIntellect();
    return base + str * Q().Strength.Mana_regeneration + agi * Q().Agility.Mana_regeneration +
           intel * Q().Intellect.Mana_regeneration + C.GetMpRecovery() + E.GetMpRecovery();
}

float BaseRole::GetSpeed() { return Property.Speed + RoleEquip->GetSpeed(); }

// Speed can go stale without a stat change, so its key also holds the open-card revision and the
// stamps of the roster and the friend set. A missing roster counts as stamp 0. An input of
// ComputeCurSpeed that none of these four numbers tracks would leave an old speed in use.
BaseRole::SpeedKey BaseRole::CurrentSpeedKey() {
    const RosterSets* r = RosterSets::Current();
    const RoleSet* friends = GetFriends();
    return SpeedKey{statsRevision_, OpenFlag::Revision(), r ? r->Roles.Stamp() : 0, friends ? friends->Stamp() : 0};
}

float BaseRole::GetCurSpeed() {
    return keptSpeed_.Get(
        CurrentSpeedKey(), [this] { return ComputeCurSpeed(); },
        [this] { return "speed of " + std::to_string(RoleIndex); });
}

// The gain specials raise the speed each point of agility gives, and the flat parts join before
// the factors. A negative result becomes 0, so heavy slowing stops the role but never yields a
// speed below zero.
float BaseRole::ComputeCurSpeed() {
    const auto& C = CardSpecials();
    const auto& E = EquipSpecials();
    const float base = GetSpeed();
    const float str = GetStrength();
    const float agi = GetAgility();
    const float intel = GetIntellect();
    const float v = (base + str * Q().Strength.Speed + agi * (Q().Agility.Speed + C.GetSpdGain() + E.GetSpdGain()) +
                     intel * Q().Intellect.Speed + C.GetSpeed() + E.GetSpeed() + BuffControl->GetSpeed()) *
                    BuffControl->GetSpeedPer() * C.GetSpeedPer() * C.GetSpeedPerEx() * E.GetSpeedPer() *
                    E.GetSpeedPerEx();
    return v <= 0 ? 0.0f : v;
}

// ---------------------------------------------------------------- combat stats
//
// Each combat stat is an expression of the attributes and of parts that only
// the buffs, the specials (some only while their card is open) and the worn
// pieces give.  The parts are kept; the attributes are read through their
// getters at every call as before, and each expression is the one it always
// was, term by term, so the result is the same bit for bit.

template <class Compute>
const BaseRole::Parts& BaseRole::KeptParts(StatPart part, Compute&& compute) {
    // In fresh mode every stat shares freshParts_, so the returned reference holds only until the
    // next KeptParts call. A getter must not call another stat built on KeptParts while it still
    // uses its own parts.
    if (fresh_) return freshParts_ = compute();
    // One slot per stat, outdated by a stat change or by a card opening or closing, since some
    // specials count only while their card is open.
    return keptParts_[part].Get(
        StatKey{statsRevision_, OpenFlag::Revision()}, compute,
        [this, part] { return "combat stat parts " + std::to_string(part) + " of " + std::to_string(RoleIndex); });
}

// The values are matched by position, so this order must follow the members of CombatStats.
BaseRole::CombatStats BaseRole::ReadCombatStats() {
    return CombatStats{GetCurAtt(),    GetCurArmor(),    GetCurDodge(),    GetCurPhysical_res(), GetCurMagic_res(),
                       GetDamage_res(), GetCrit_rate(), GetCrit_damage(), GetLife_steal()};
}

// Gives the same stats with their parts worked out anew, bypassing the kept ones without altering
// them. The flag must be cleared before returning, or later reads would go on recomputing.
BaseRole::CombatStats BaseRole::ComputeCombatStats() {
    fresh_ = true;
    const CombatStats s = ReadCombatStats();
    fresh_ = false;
    return s;
}

float BaseRole::GetAtt() { return Property.Att + RoleEquip->GetAtt(); }

float BaseRole::GetCurAtt() {
    // Slots by use: 0 is the base, 1-2 raise the worth of strength, 3-4 that of agility, 5-7 are
    // flat and 8-10 are factors. The formula below reads them by number, so a new part has to be
    // fitted in at both places.
    const Parts& p = KeptParts(kAttParts, [this] {
        const auto& C = CardSpecials();
        const auto& E = EquipSpecials();
        return Parts{GetAtt(),      C.GetAttGain(),        E.GetAttGain(),  C.GetAttGain2(),
                     E.GetAttGain2(), C.GetAtt(),          E.GetAtt(),      BuffControl->GetAtt(),
                     BuffControl->GetAttPer(), C.GetAttPer(), E.GetAttPer()};
    });
    const float str = GetStrength();
    const float agi = GetAgility();
    const float intel = GetIntellect();
    // With base 10, strength 20 at 1 attack a point, no other parts and a buff factor of 1.5, this
    // gives (10 + 20) * 1.5 = 45.
    return (p[0] + str * (Q().Strength.Att + p[1] + p[2]) + agi * (Q().Agility.Att + p[3] + p[4]) +
            intel * Q().Intellect.Att + p[5] + p[6] + p[7]) *
           p[8] * p[9] * p[10];
}

float BaseRole::GetArmor() { return Property.Armor + RoleEquip->GetArmor(); }

float BaseRole::GetCurArmor() {
    // Slots 0-1 are the buff and base armor, 2-3 add to the worth of strength, 4-5 are flat and
    // 6-8 are factors.
    const Parts& p = KeptParts(kArmorParts, [this] {
        const auto& C = CardSpecials();
        const auto& E = EquipSpecials();
        return Parts{BuffControl->GetArmor(), GetArmor(),      C.GetArmorGain(), E.GetArmorGain(),
                     C.GetArmor(),            E.GetArmor(),    C.GetArmorPer(),  E.GetArmorPer(),
                     BuffControl->GetArmorPer()};
    });
    const float str = GetStrength();
    const float agi = GetAgility();
    const float intel = GetIntellect();
    const float v = (p[0] + p[1] + str * (Q().Strength.Armor + p[2] + p[3]) + agi * Q().Agility.Armor +
                     intel * Q().Intellect.Armor + p[4] + p[5]) *
                    p[6] * p[7] * p[8];
    // Armor bottoms out at 0 however strong the reductions are.
    return v <= 0 ? 0.0f : v;
}

// Already holds the flat dodge of both specials, so GetCurDodge adds only their gains per point of
// agility.
float BaseRole::GetDodge() {
    return Property.Dodge + RoleEquip->GetDodge() + CardSpecials().GetDod() + EquipSpecials().GetDod();
}

float BaseRole::GetCurDodge() {
    const Parts& p = KeptParts(kDodgeParts, [this] {
        return Parts{GetDodge(), CardSpecials().GetDodGain(), EquipSpecials().GetDodGain()};
    });
    const float str = GetStrength();
    const float agi = GetAgility();
    const float intel = GetIntellect();
    // Each attribute passes through D on its own, so piling up one gives ever less while a second
    // starts afresh: agility 20 at 0.05 a point is D(1) = 0.5, and strength worth another 1 adds
    // 0.5 more. The sum is not capped here.
    return p[0] + D(str * Q().Strength.Dodge) + D(agi * (Q().Agility.Dodge + p[1] + p[2])) +
           D(intel * Q().Intellect.Dodge);
}

float BaseRole::GetPhysical_res() { return Property.Physical_res + RoleEquip->GetPhysical_res(); }

float BaseRole::GetCurPhysical_res() {
    const Parts& p = KeptParts(kPhysicalResParts, [this] {
        const auto& C = CardSpecials();
        const auto& E = EquipSpecials();
        return Parts{GetPhysical_res(), C.GetPhyResGain(), E.GetPhyResGain(), C.GetPhyRes(), E.GetPhyRes(),
                     BuffControl->GetCurPhysical_res()};
    });
    const float str = GetStrength();
    const float agi = GetAgility();
    const float intel = GetIntellect();
    // Only the attribute shares are damped by D; the base and slots 3-5 count in full.
    const float v = p[0] + D(str * (Q().Strength.Physical_res + p[1] + p[2])) + D(agi * Q().Agility.Physical_res) +
                    D(intel * Q().Intellect.Physical_res) + p[3] + p[4] + p[5];
    // Full resistance is the ceiling: 0.3 base, D(1) = 0.5 and 0.4 flat make 1.2, which becomes 1.
    // There is no floor, so reductions can push it below 0.
    return std::min(1.0f, v);
}

float BaseRole::GetMagic_res() { return Property.Magic_res + RoleEquip->GetMagic_res(); }

float BaseRole::GetCurMagic_res() {
    const Parts& p = KeptParts(kMagicResParts, [this] {
        const auto& C = CardSpecials();
        const auto& E = EquipSpecials();
        // The buffs' figure in slot 5 is added like the flat parts, not multiplied, despite the
        // getter's name.
        return Parts{GetMagic_res(), C.GetMagResGain(), E.GetMagResGain(), C.GetMagRes(), E.GetMagRes(),
                     BuffControl->GetMagic_resPer()};
    });
    const float str = GetStrength();
    const float agi = GetAgility();
    const float intel = GetIntellect();
    // Here the gain specials strengthen intellect, where for physical resistance they strengthen
    // strength.
    const float v = p[0] + D(str * Q().Strength.Magic_res) + D(agi * Q().Agility.Magic_res) +
                    D(intel * (Q().Intellect.Magic_res + p[1] + p[2])) + p[3] + p[4] + p[5];
    return std::min(1.0f, v);
}

// The stats below read no attribute: the whole value is the part.
float BaseRole::GetDamage_res() {
    // The cap sits inside the kept computation, so the stored value is already at most 1.
    return KeptParts(kDamageResParts, [this] {
        const float v = Property.Damage_res + RoleEquip->GetDamage_res() + CardSpecials().GetDamageRes() +
                        EquipSpecials().GetDamageRes() + BuffControl->GetCurDamage_res();
        return Parts{std::min(1.0f, v)};
    })[0];
}

// Neither buffs nor a cap take part, so the sum can exceed 1.
float BaseRole::GetCrit_rate() {
    return KeptParts(kCritRateParts, [this] {
        return Parts{Property.Crit_rate + RoleEquip->GetCrit_rate() + CardSpecials().GetCritRate() +
                     EquipSpecials().GetCritRate()};
    })[0];
}

float BaseRole::GetCrit_damage() {
    return KeptParts(kCritDamageParts, [this] {
        return Parts{Property.Crit_damage + RoleEquip->GetCrit_damage() + CardSpecials().GetCritDamage() +
                     EquipSpecials().GetCritDamage()};
    })[0];
}

// Read straight from the record and the equipment on each call; no specials or buffs enter, and
// nothing is kept.
float BaseRole::GetCrit_rate2() { return Property.Crit_rate2 + RoleEquip->GetCrit_rate2(); }
float BaseRole::GetCrit_damage2() { return Property.Crit_damage2 + RoleEquip->GetCrit_damage2(); }
float BaseRole::GetLife_steal() {
    return KeptParts(kLifeStealParts, [this] { return Parts{Property.Life_steal + RoleEquip->GetLife_steal()}; })[0];
}

// ---------------------------------------------------------------- costs

bool BaseRole::Cost_Skill(const std::string& number) {
    // The result is true when the cost stands in the way and nothing was paid. False means go
    // ahead: either the price was taken or no cost row has this number.
    const CostData* cost = JsonDataMgr::GetCostDataByName(number);
    if (!cost) return false;
    if (CanCost(*cost)) return true;
    Cost(*cost);
    return false;
}

// Answers true when some part of the price cannot be met, the reverse of what the name suggests.
// Parts of 0 or less are skipped, and holding exactly the price is enough: 10 HP meets a cost of
// 10.
bool BaseRole::CanCost(const CostData& c) {
    const float hp = GetCurHp();
    const float mp = GetCurMp();
    if (c.Hp_cur > 0 && hp < c.Hp_cur) return true;
    if (c.Mana_cur > 0 && mp < c.Mana_cur) return true;
    // A lasting cost lowers both the maximum and the current value, so both must cover it.
    if (c.Hp > 0 && (GetMaxHp() < c.Hp || hp < c.Hp)) return true;
    if (c.Mana > 0 && (GetMaxMp() < c.Mana || mp < c.Mana)) return true;
    if (c.Strength > 0 && GetStrength() < c.Strength) return true;
    if (c.Agility > 0 && GetAgility() < c.Agility) return true;
    if (c.Intellect > 0 && GetIntellect() < c.Intellect) return true;
    if (c.Lucky > 0 && GetLucky() < c.Lucky) return true;
    return false;
}

// The _cur parts take only from the current pool, while the others add to Xiaohao and so lower the
// maximum or the attribute itself. Every part is checked again on its turn, because an earlier one
// may have used up what it needs: Hp_cur is paid before Hp looks at the current HP. A part that
// falls short ends the call and leaves the earlier payments in place.
void BaseRole::Cost(const CostData& c) {
    if (c.Hp_cur > 0) {
        if (GetCurHp() < c.Hp_cur) return;
        SetCurHp(GetCurHp() - c.Hp_cur);
    }
    if (c.Mana_cur > 0) {
        // The reduction specials lower what is paid, never below 0.
        const auto& C = CardSpecials();
        const auto& E = EquipSpecials();
        // The flat change is added, so a reduction is a negative number: a price of 30 with -5 and
        // a factor of 0.8 costs (30 - 5) * 0.8 = 20.
        float amount = (c.Mana_cur + C.GetMpReduce() + E.GetMpReduce()) * C.GetMpReducePer() * E.GetMpReducePer();
        if (amount <= 0) amount = 0;
        if (GetCurMp() < amount) return;
        SetCurMp(GetCurMp() - amount);
    }
    if (c.Hp > 0) {
        if (GetMaxHp() < c.Hp || GetCurHp() < c.Hp) return;
        // The total has to grow and StatsChanged has to run before SetCurHp, or the cap would use
        // the old kept maximum. Paying 30 at 100 of 100 HP, with a buff factor of 1, leaves 70 of
        // 70.
        Xiaohao.Hp += c.Hp;
        StatsChanged();
        SetCurHp(GetCurHp() - c.Hp);  // SetCurHp clamps by the new maximum
    }
    if (c.Mana > 0) {
        if (GetMaxMp() < c.Mana || GetCurMp() < c.Mana) return;
        Xiaohao.Mana += c.Mana;
        StatsChanged();
        SetCurMp(GetCurMp() - c.Mana);
    }
    // Attribute prices have no current value to lower; the total alone carries them. With all
    // factors at 1, paying 5 of 20 strength makes GetStrength return 15, and HP, attack and
    // whatever else builds on strength follow.
    if (c.Strength > 0) {
        if (GetStrength() < c.Strength) return;
        Xiaohao.Strength += c.Strength;
        StatsChanged();
    }
    if (c.Agility > 0) {
        if (GetAgility() < c.Agility) return;
        Xiaohao.Agility += c.Agility;
        StatsChanged();
    }
    if (c.Intellect > 0) {
        if (GetIntellect() < c.Intellect) return;
        Xiaohao.Intellect += c.Intellect;
        StatsChanged();
    }
    // None of the pool, speed or combat formulas here reads luck, so this price shows in GetLucky
    // alone.
    if (c.Lucky > 0) {
        if (GetLucky() < c.Lucky) return;
        Xiaohao.Lucky += c.Lucky;
        StatsChanged();
    }
}
