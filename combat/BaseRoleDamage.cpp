// Damage resolution: the formula, the resolutions by type, the rolls, life
// steal and dealing an amount to shield and HP.  This combatant is the victim.
#include <algorithm>
#include <cmath>

#include "combat/BaseRole.h"
#include "combat/Player.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include <string_view>

using namespace std::string_view_literals;

namespace {

// Records the number of a hit: into its hit record, or at once over the victim.
void Show(BaseRole& victim, StateData* record, DropHpType kind, const std::string& anim, float amount,
          DamageColour colour) {
    // With a record the number is only stored, even for kind none, and whoever plays the record
    // shows it later. Without one it goes straight to the victim's view, if there is one.
    if (record) {
        record->SetDamage(kind, anim, amount, colour);
        return;
    }
    if (kind == DropHpType::none) return;
    if (auto v = victim.View()) v->DropHp(static_cast<int>(kind), amount, static_cast<int>(colour));
}

// D below 0 (or not a number) becomes 0: no resolution ever heals.
float Floor0(float d) { return d > 0 ? d : 0.0f; }

// The chance is not clamped: callers pass values scaled by luck, which can leave the range 0 to 1.
bool Roll(float chance) { return engine::Random::value() <= chance; }

// The damage types a hit can be turned into.
const std::string kMagic = "magic", kPure = "pure";

}  // namespace

// Runs the hooks around one hit and returns the resolved amount. Order matters: the "ing" hooks
// run before GetDamage and receive damageEx, the other two run after it and receive the final
// amount. A damaging hit does not lower this combatant's HP here; that takes a DealDamage call
// with the result. A heal is applied at once and returns 0.
float BaseRole::OnDamage(BaseRole* attacker, const std::string& damageKey, StateData* stateData, int n,
                         float damagePer, bool isAtt, float damageEx) {
    // The word "none" and an unknown key both end here with 0, before a hook has run.
    if (damageKey == "none"sv) return 0.0f;
    const DamageData* row = JsonDataMgr::GetDamageDataByName(damageKey);
    if (!row) return 0.0f;
    // Points at the row's word or at one of the two constants, so a change of type copies no
    // string.
    const std::string* type = &row->Damage1.Damage_type;
    if (attacker) {
        // This choice only feeds the hooks. GetDamage repeats it from the row's own type because
        // it also needs the factor, so a change to the rules here must be made there too.
        if (*type == "physical"sv && attacker->CardSpecials().Getp2m()) type = &kMagic;
        if (*type == "physical"sv && attacker->EquipSpecials().Getp2m()) type = &kMagic;
        // Tested after the p2m changes, so a physical hit turned magic can still end as pure.
        if ((*type == "physical"sv || *type == "magic"sv) && attacker->BuffControl->IsDestory()) type = &kPure;
        attacker->OnCastDamaging(*type, this, attacker, damageEx);
    }
    // The victim's hooks run without an attacker too; they then get a null target, and the later
    // one an amount of 0.
    OnCastHitting(*type, this, attacker, damageEx);
    const float amount = GetDamage(attacker, row->Damage1, n, damagePer, isAtt, stateData, damageEx);
    if (attacker) attacker->OnCastDamage(*type, this, attacker, amount);
    OnCastHit(*type, this, attacker, amount);
    return amount;
}

// Builds the raw amount from the attacker's stats, settles the type and hands the amount by
// reference to one resolver, which overwrites it with the final value.
float BaseRole::GetDamage(BaseRole* attacker, const ::Damage& d, int n, float damagePer, bool isAtt,
                          StateData* stateData, float damageEx) {
    if (!attacker) return 0.0f;
    // With Damage_base 50, an attack of 100, att_per 0.5 and the other shares 0, the base is 100.
    float base = d.Damage_base + attacker->GetCurAtt() * d.att_per + attacker->GetStrength() * d.Strength_per +
                 attacker->GetAgility() * d.Agility_per + attacker->GetIntellect() * d.Intellect_per;
    base = GetDamageEx(attacker, base, d, damageEx);
    // n counts how often the factor applies: damagePer 0.8 with n 2 leaves 64% of the base, and n
    // 0 leaves it whole.
    float amount = base * std::pow(damagePer, static_cast<float>(n));
    std::string_view type = d.Damage_type;
    if (type == "physical"sv)
        if (auto p = attacker->CardSpecials().Getp2m()) {
            amount *= p->F("1");
            type = "magic"sv;
        }
    // The type is already magic when the card special applied, so the equipment's factor is never
    // multiplied on top of it.
    if (type == "physical"sv)
        if (auto p = attacker->EquipSpecials().Getp2m()) {
            amount *= p->F("1");
            type = "magic"sv;
        }
    if ((type == "physical"sv || type == "magic"sv) && attacker->BuffControl->IsDestory()) type = "pure"sv;
    // A type word that matches none of the four skips resolution: the raw amount is returned and
    // the record stays untouched.
    if (type == "cure"sv)
        Damage_Cure(attacker, stateData, amount, isAtt, d.animator);
    else if (type == "physical"sv)
        Damage_Physical(attacker, stateData, amount, isAtt, d.animator);
    else if (type == "magic"sv)
        Damage_Magic(attacker, stateData, amount, isAtt, d.animator);
    else if (type == "pure"sv)
        Damage_Pure(attacker, stateData, amount, isAtt, d.animator);
    return amount;
}

// Adds or multiplies in one extra quantity x. Maxhp and Hplose read this combatant, the victim;
// Armor and Hplose2 read the attacker; an unlisted word keeps the caller's damageEx.
float BaseRole::GetDamageEx(BaseRole* attacker, float amount, const ::Damage& d, float damageEx) {
    float x = damageEx;
    const std::string& q = d.Extra_quality;
    if (q == "Maxhp"sv) {
        x = GetMaxHp();
    } else if (q == "Armor"sv) {
        x = attacker->GetCurArmor();
    } else if (q == "Hplose"sv) {
        x = GetMaxHp() - GetCurHp();
    } else if (q == "Hplose2"sv) {
        x = attacker->GetMaxHp() - attacker->GetCurHp();
    } else if (q == "Gold"sv) {
        auto fight = CombatViews::Fight();
        x = fight ? fight->Gold(dynamic_cast<Player*>(attacker) != nullptr) : 0.0f;
    }
    // With amount 80, x 500 and Extra_per 0.1, a zero Extra_type adds 50 and gives 130. A nonzero
    // one multiplies, so there an x or Extra_per of 0 wipes out the whole amount.
    return d.Extra_type ? x * d.Extra_per * amount : x * d.Extra_per + amount;
}

namespace {

// The weapon attack's sure-crit and charge buffs (physical and magic step 6).
void AttackBuffs(BaseRole& attacker, float& c, bool& crit) {
    // Both buffs add to the multiplier instead of multiplying each other: c 1.5 with 0.5 from the
    // first and 3 * 0.2 from the second gives 2.6.
    if (auto b = attacker.BuffControl->GetBibao()) {
        c += b->F("1");
        crit = true;
    }
    // Used up by the hit, and its values must be read before RemoveBuff. The callers run this
    // ahead of the "shanbi" effect, so a hit which that effect voids still spends the buff.
    if (auto x = attacker.BuffControl->GetXuli()) {
        c += x->GetDamageEx() * x->F("1");
        x->RemoveBuff();
    }
}

}  // namespace

// The steps shared by the three damaging types: mirrors, refraction.
static void Mirrors(BaseRole& victim, BaseRole& attacker, float& d) {
    // The victim's mirror uses parameter "1" and the attacker's "2", and they multiply: 100 with
    // 0.5 and 0.2 becomes 150, then 180.
    if (auto m = victim.BuffControl->GetJingxiang()) {
        engine::Log::Info("镜像...");
        d *= 1 + m->F("1");
    }
    if (auto m = attacker.BuffControl->GetJingxiang()) {
        engine::Log::Info("镜像...");
        d *= 1 + m->F("2");
    }
}

// Keeps the share z of the hit and passes the rest to a random enemy of the victim. With z 0.7 and
// d 200, 60 goes to the other and 140 stays. It runs before armour and resistances, so the passed
// part is not reduced by them.
static void Refraction(BaseRole& victim, float& d) {
    const float z = victim.SkillControl->EffectControl->UseEffect("zheshe");
    if (!(z > 0)) return;
    engine::Log::Info("折射...");
    const float part = (1 - z) * d;
    RoleList enemies;
    // The list holds its own owners, so the chosen combatant stays alive through DealDamage even
    // if the hit kills it and changes the set.
    if (RoleSet* e = victim.GetEnemys()) enemies = e->Values();
    if (!enemies.empty()) {
        auto& other = enemies[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(enemies.size())))];
        // The victim is named as the source, so a kill made this way counts as the victim's.
        other->DealDamage(&victim, part, false, nullptr);
    }
    // Taken off even when there was no enemy to receive it.
    d -= part;
}

static void Caps(BaseRole& victim, float& d) {
    const float maxHp = victim.GetMaxHp();
    if (auto g = victim.CardSpecials().Getnone()) {
        engine::Log::Info("刚毅...");
        d = std::min(d, maxHp * g->F("1"));
    }
    if (auto g = victim.EquipSpecials().Getnone()) {
        engine::Log::Info("刚毅...");
        d = std::min(d, maxHp * g->F("1"));
    }
    const float g = victim.SkillControl->EffectControl->UseEffect("gangyi");
    if (g > 0) {
        engine::Log::Info("刚毅...");
        d = std::min(d, g * maxHp);
    }
    if (victim.CardSpecials().Ishuyou()) d = std::min(d, 0.2f * maxHp);
}

// First the ways to void the hit, then the multiplier, then the reductions. Traced: 100 with crit
// damage 0.5 is 150; armour 30 less p1 10, at p2 0.25, takes off 15 and leaves 135; a physical
// resistance of 0.2 leaves 108.
void BaseRole::Damage_Physical(BaseRole* attacker, StateData* record, float& d, bool isAtt, const std::string& anim) {
    EffectControl& mine = *SkillControl->EffectControl;
    EffectControl& theirs = *attacker->SkillControl->EffectControl;
    if (BuffControl->IsShanbi()) {
        engine::Log::Debug("闪避...");
        d = 0;
        Show(*this, record, DropHpType::miss, "dodge", 0, DamageColour::physical);
        return;
    }
    // Here the special voids the hit whichever side carries it, though the buff counts on the
    // victim only. Damage_Magic scales by it instead.
    if (CardSpecials().Getxuwu() || EquipSpecials().Getxuwu() || attacker->CardSpecials().Getxuwu() ||
        attacker->EquipSpecials().Getxuwu() || BuffControl->GetXuwu()) {
        engine::Log::Info("虚无...");
        d = 0;
        Show(*this, record, DropHpType::none, anim, 0, DamageColour::physical);
        return;
    }
    if (BuffControl->IsWudi()) {
        engine::Log::Info("无敌...");
        d = 0;
        Show(*this, record, DropHpType::none, anim, 0, DamageColour::physical);
        return;
    }
    if (IsMiss(attacker)) {
        engine::Log::Debug("闪避...");
        d = 0;
        Show(*this, record, DropHpType::miss, anim, 0, DamageColour::physical);
        return;
    }
    bool crit = false;
    float c = 1;
    // The attacker passes itself, so GetChufaGailv2 sees one camp and uses the attacker's own
    // luck, not a difference to the victim's.
    if (attacker->IsCrit(attacker)) {
        c = 1 + attacker->GetCrit_damage();
        crit = true;
    }
    if (isAtt) AttackBuffs(*attacker, c, crit);
    if (mine.UseEffect("shanbi") > 0) {
        engine::Log::Debug("闪避...");
        d = 0;
        Show(*this, record, DropHpType::miss, anim, 0, DamageColour::physical);
        return;
    }
    // The flat additions come before the multiplier, so a crit scales them too.
    d += theirs.UseEffect("baoji3");
    if (auto s = attacker->CardSpecials().GetSiyan()) d += s->F("1");
    const float b = theirs.UseEffect("baoji1");
    d *= b > 0 ? c + b : c;
    if (b > 0) crit = true;
    Mirrors(*this, *attacker, d);
    // Armour and piercing are read before Refraction, whose damage to another combatant can set
    // off triggers.
    const float armor = GetCurArmor();
    const float p1 = theirs.UseEffect("pojia1");
    const float p2 = theirs.UseEffect("pojia2");
    Refraction(*this, d);
    // Flat piercing cannot push armour below 0, and the share is capped at 1, so piercing never
    // turns into bonus damage.
    d -= std::max(0.0f, armor - p1) * (1 - std::min(p2, 1.0f));
    d *= 1 - GetCurPhysical_res();
    d *= 1 - GetDamage_res();
    Caps(*this, d);
    // Armour larger than the hit, or a resistance above 1, leaves d negative here.
    d = Floor0(d);
    Show(*this, record, crit ? DropHpType::crit : DropHpType::drop, anim, d, DamageColour::physical);
    attacker->Xixue(d);
    if (BuffControl->HasShields()) {
        const auto self = shared_from_this();
        // The braces copy both names before the first AddBuff, so the second cannot change under
        // the loop.
        for (const std::string& shield : {BuffControl->GetFireshield(), BuffControl->GetIceshield()})
            if (shield != "none"sv) attacker->BuffControl->AddBuff(shield, self, nullptr);
    }
    CardSpecials().Dealfanshang(attacker, d);
    EquipSpecials().Dealfanshang(attacker, d);
    CardSpecials().DealJianci(attacker, d);
    CardSpecials().Dealfudu(attacker);
    EquipSpecials().DealJianci(attacker, d);
    EquipSpecials().Dealfudu(attacker);
}

// Unlike the physical path there is no armour, life steal or shield buff. The xuwu factors
// multiply the amount and resolution goes on, with the crit taken from the second set of crit
// stats.
void BaseRole::Damage_Magic(BaseRole* attacker, StateData* record, float& d, bool isAtt, const std::string& anim) {
    EffectControl& mine = *SkillControl->EffectControl;
    EffectControl& theirs = *attacker->SkillControl->EffectControl;
    if (BuffControl->IsMomian() || CardSpecials().Ismomian() || EquipSpecials().Ismomian()) {
        engine::Log::Info("魔免...");
        d = 0;
        Show(*this, record, DropHpType::none, anim, 0, DamageColour::magic);
        return;
    }
    if (auto x = CardSpecials().Getxuwu()) {
        engine::Log::Info("虚无...");
        d *= x->F("1");
    }
    if (auto x = EquipSpecials().Getxuwu()) {
        engine::Log::Info("虚无...");
        d *= x->F("1");
    }
    if (auto x = BuffControl->GetXuwu()) {
        engine::Log::Info("虚无...");
        d *= x->GetValue();
    }
    if (BuffControl->IsWudi()) {
        engine::Log::Info("无敌...");
        d = 0;
        Show(*this, record, DropHpType::none, anim, 0, DamageColour::magic);
        return;
    }
    if (IsMiss(attacker)) {
        engine::Log::Debug("闪避...");
        d = 0;
        Show(*this, record, DropHpType::miss, anim, 0, DamageColour::magic);
        return;
    }
    bool crit = false;
    float c = 1;
    if (attacker->IsCrit2(attacker)) {
        c = 1 + attacker->GetCrit_damage2();
        crit = true;
    }
    if (isAtt) AttackBuffs(*attacker, c, crit);
    if (mine.UseEffect("shanbi") > 0) {
        engine::Log::Debug("闪避...");
        d = 0;
        Show(*this, record, DropHpType::miss, anim, 0, DamageColour::magic);
        return;
    }
    const float b = theirs.UseEffect("baoji2");
    d *= b > 0 ? c + b : c;
    if (b > 0) crit = true;
    Mirrors(*this, *attacker, d);
    Refraction(*this, d);
    d *= 1 - GetCurMagic_res();
    d *= 1 - GetDamage_res();
    Caps(*this, d);
    d = Floor0(d);
    Show(*this, record, crit ? DropHpType::crit : DropHpType::drop, anim, d, DamageColour::magic);
    CardSpecials().Dealfudu(attacker);
    EquipSpecials().Dealfudu(attacker);
}

// Only Wudi voids a pure hit: there is no miss roll, crit roll or "shanbi" effect. Of the
// reductions, just the general damage resistance and the caps apply.
void BaseRole::Damage_Pure(BaseRole* attacker, StateData* record, float& d, bool isAtt, const std::string& anim) {
    if (BuffControl->IsWudi()) {
        engine::Log::Info("无敌...");
        d = 0;
        Show(*this, record, DropHpType::none, anim, 0, DamageColour::pure);
        return;
    }
    bool crit = false;
    float c = 1;
    if (isAtt) {
        if (auto b = attacker->BuffControl->GetBibao()) {
            c = 1 + b->F("1");
            crit = true;
        }
        if (auto x = attacker->BuffControl->GetXuli()) {
            c += x->GetDamageEx() * x->F("1");
            x->RemoveBuff();
        }
    }
    d *= c;
    Mirrors(*this, *attacker, d);
    Refraction(*this, d);
    d *= 1 - GetDamage_res();
    Caps(*this, d);
    d = Floor0(d);
    Show(*this, record, crit ? DropHpType::crit : DropHpType::drop, anim, d, DamageColour::pure);
    CardSpecials().Dealfudu(attacker);
    EquipSpecials().Dealfudu(attacker);
}

void BaseRole::Damage_Cure(BaseRole*, StateData* record, float& d, bool, const std::string& anim) {
    AddHp(d);
    Show(*this, record, DropHpType::add, anim, d, DamageColour::heal);
    // The heal is already applied, so the amount is cleared; DealDamage then ignores the result.
    d = 0;
}

// Scales a chance by 1% per point of luck: role's luck minus this one's across camps, role's alone
// within a camp, this one's without a role. For 0.2, with role 30 and own 10, that gives 0.24,
// 0.26 and 0.22. The result is not limited to 1.
float BaseRole::GetChufaGailv2(BaseRole* role, float gailv) {
    float luck = GetLucky();
    if (role) luck = role->Camp != Camp ? role->GetLucky() - luck : role->GetLucky();
    return (1 + 0.01f * luck) * gailv;
}

bool BaseRole::IsMiss(BaseRole* attacker) { return Roll(GetChufaGailv2(attacker, GetCurDodge())); }
bool BaseRole::IsCrit(BaseRole* other) { return Roll(GetChufaGailv2(other, GetCrit_rate())); }
bool BaseRole::IsCrit2(BaseRole* other) { return Roll(GetChufaGailv2(other, GetCrit_rate2())); }

bool BaseRole::Xixue(float damage) {
    // At most the whole damage comes back, and a heal of 1 or less is dropped: 0.25 of 4 gives
    // nothing, 0.25 of 100 heals 25.
    const float l = std::min(GetLife_steal(), 1.0f) * damage;
    if (!(l > 1)) return false;
    AddHp(l);
    return true;
}

// Takes the amount from the shield first, then from HP, and returns true only if this hit killed.
// With shield 30 and damage 100, HP loses 70, while the full 100 is passed on as the number for
// the death record.
bool BaseRole::DealDamage(BaseRole* source, float damage, bool isCur, StateData* stateData) {
    if (!(damage > 0)) return false;
    const float s = CurSheild;
    if (s > 0) {
        // A shield equal to the damage absorbs all of it and ends at 0.
        if (s >= damage) {
            SetCurSheild(s - damage);
            return false;
        }
        const bool died = AddHpNoTip(s - damage, source, isCur, stateData, damage);
        // Cleared only after the HP change, so triggers run inside AddHpNoTip still find the old
        // shield value.
        SetCurSheild(0);
        return died;
    }
    const bool died = AddHpNoTip(-damage, source, isCur, stateData, damage);
    SetCurSheild(0);
    return died;
}
