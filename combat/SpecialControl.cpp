/*
 * Keeps the list of specials a combatant has from cards, equipment skills or rings, and applies
 * them. Changes to the list refresh a bit summary of what it carries, and adding or removing a
 * special also tells the bearer that its stats changed. The acting methods walk a copy of the
 * list, since a hit or buff can change it midway. The getters add up or pick out one value on
 * every call, and a sealed bearer gets the neutral result: 0 for sums, 1 for factors, null or
 * false for flags.
 */
#include "combat/SpecialControl.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "combat/BaseRole.h"
#include "combat/BaseSkill.h"
#include "engine/Log.h"

void SpecialControl::Changed() {
    if (Role) Role->StatsChanged();
}

// Each special adds its bits and none removes any, so a bit tells that at least one carrier
// exists, not how many. An empty list gives 0.
unsigned SpecialControl::CarriesOf(const std::vector<std::shared_ptr<BaseSpecial>>& list) {
    unsigned c = 0;
    for (const auto& s : list) {
        if (s->Ismodun) c |= kModun;
        if (s->Issiwang) c |= kSiwang;
        if (s->Isxianji) c |= kXianji;
        if (s->IsHpReduce()) c |= kHpBased;
    }
    return c;
}

// Compares the stored summary with a fresh count. A mismatch is logged in every build, and the
// assert stops only builds that have asserts on.
void SpecialControl::CheckCarries() const {
    if (CarriesOf(Specials) == carries_) return;
    engine::Log::Error("the special summary of " + std::to_string(Role ? Role->RoleIndex : -1) + " is stale");
    assert(false && "the special list was changed without its summary");
}

// Unlike the Remove methods, this does not call Shutdown on the specials or Changed itself.
void SpecialControl::Clear() {
    Specials.clear();
    Recount();
}

// A bearer that is null or has no BuffControl yet counts as unsealed, which lets specials be added
// while the combatant is still being built.
bool SpecialControl::Sealed() const { return Role && Role->BuffControl && Role->BuffControl->IsFengyin(); }

std::shared_ptr<BaseSpecial> SpecialControl::AddSpecial(const std::string& special, std::shared_ptr<BaseSkill> skill,
                                                        const std::string& ringId) {
    // Callers must expect null: a sealed bearer, a ring already present and an unknown name all
    // add nothing.
    if (Sealed()) return nullptr;
    // A ring can have only one special here at a time. Without a ring id the test is skipped, so
    // one card can hold a special for each of its two effects.
    if (!ringId.empty() && HasSpecial(ringId)) return nullptr;
    const auto* row = JsonDataMgr::GetSpecialDataByName(special);
    if (!row) {
        engine::Log::Info("special_config没有这个角色:" + special);
        return nullptr;
    }
    auto s = BaseSpecial::Create(this, row, std::move(skill));
    s->RingId = ringId;
    Specials.push_back(s);
    Recount();
    // Told last, so a bearer that reads its stats back at once sees the new special and the new
    // summary.
    Changed();
    return s;
}

bool SpecialControl::HasSpecial(const std::string& ringId) const {
    for (const auto& s : Specials)
        if (s->RingId == ringId) return true;
    return false;
}

// Removes the first match only: if card 2 brought two specials, one call leaves the second in
// place. Specials without a skill are passed over.
void SpecialControl::RemoveSpecial(int skill) {
    for (auto it = Specials.begin(); it != Specials.end(); ++it) {
        if ((*it)->Skill && (*it)->Skill->CardIndex == skill) {
            // The copy keeps the special alive through Shutdown and the erase. Its place is looked
            // up again by pointer afterwards, because Shutdown may have shifted the list.
            auto keep = *it;
            keep->Shutdown();
            Specials.erase(std::find(Specials.begin(), Specials.end(), keep));
            Recount();
            Changed();
            return;
        }
    }
}

// Matches the card object itself instead of CardIndex, so two cards with equal indexes are not
// confused. It also stops at the first match.
void SpecialControl::RemoveSpecialOf(const BaseSkill* card) {
    for (auto it = Specials.begin(); it != Specials.end(); ++it)
        if ((*it)->Skill.get() == card) {
            auto keep = *it;
            keep->Shutdown();
            Specials.erase(it);
            Recount();
            Changed();
            return;
        }
}

// One removal is enough, since AddSpecial refuses a second special with the same ring id.
void SpecialControl::RemoveRingSpecial(const std::string& ringId) {
    for (auto it = Specials.begin(); it != Specials.end(); ++it) {
        if ((*it)->RingId == ringId) {
            auto keep = *it;
            keep->Shutdown();
            Specials.erase(std::find(Specials.begin(), Specials.end(), keep));
            Recount();
            Changed();
            return;
        }
    }
}

void SpecialControl::ShowSpecial() {
    const auto list = Specials;
    for (auto& s : list) s->ShowSpecial();
}

void SpecialControl::HpWalk() {
    if (Sealed()) return;
    const auto list = Specials;
    for (auto& s : list)
        if (s->IsHpReduce()) {
            // Changed follows each cast, not the whole walk, so a later special that reads the
            // bearer's stats can see what the earlier one did.
            s->OnCast();
            Changed();
        }
}

// ---------------------------------------------------------------- acting specials

bool SpecialControl::AnyFlag(bool BaseSpecial::*flag) const {
    // The caller chooses the flag through a member pointer. The seal is not looked at here, so
    // callers test it themselves.
    for (const auto& s : Specials)
        if ((*s).*flag) return true;
    return false;
}

void SpecialControl::StrikeBack(bool BaseSpecial::*flag, BaseRole* attacker, float damage) {
    // The counter ends reflection chains. If A reflects onto B and B's special strikes A in turn,
    // A's counter is already 1 and A does not answer again. The flag test comes before the seal
    // test, so a list without such specials returns early.
    if (!attacker || !Role || reflecting_ > 0 || !AnyFlag(flag) || Sealed()) return;
    // Both combatants are held because a hit may drop their last other owner. Unlike
    // shared_from_this, this form gives null instead of throwing when no shared pointer owns the
    // object.
    const auto keepBearer = Role->weak_from_this().lock();
    const auto keepAttacker = attacker->weak_from_this().lock();
    const auto list = Specials;  // a hit may change the list
    ++reflecting_;
    for (const auto& s : list) {
        if (!((*s).*flag)) continue;
        const float amount = s->GetDamage(attacker, damage);
        // The roles are swapped here: the attacker takes the damage and the bearer is its source.
        // Each special works out its amount from the original hit, not from an earlier reflection.
        attacker->DealDamage(Role, amount, false, nullptr);
    }
    --reflecting_;
}

void SpecialControl::Dealfanshang(BaseRole* attacker, float damage) { StrikeBack(&BaseSpecial::Isfanshang, attacker, damage); }
void SpecialControl::DealJianci(BaseRole* attacker, float damage) { StrikeBack(&BaseSpecial::IsJianci, attacker, damage); }

void SpecialControl::Dealfudu(BaseRole* attacker) {
    if (!attacker || !Role || !AnyFlag(&BaseSpecial::Isfudu) || Sealed()) return;
    const auto keepBearer = Role->weak_from_this().lock();
    const auto list = Specials;
    // Closed specials add no buff. The buff's name is the special's own text parameter "1", and
    // the bearer is passed along with it.
    for (const auto& s : list)
        if (s->Isfudu && s->IsOpen()) attacker->BuffControl->AddBuff(s->S("1"), keepBearer, nullptr);
}

void SpecialControl::ShieldWalk() {
    if (Sealed()) return;
    const auto list = Specials;
    for (const auto& s : list)
        if (s->Ismodun && s->IsOpen()) s->Update_Sheild();
}

void SpecialControl::SiwangWalk() {
    if (!Role || Sealed()) return;
    // The update may take the bearer out of the rosters, and without this reference the bearer and
    // this list could be freed during the walk.
    const auto keep = Role->weak_from_this().lock();
    const auto list = Specials;
    for (const auto& s : list)
        if (s->Issiwang) s->Updatesiwang();
}

void SpecialControl::XianjiWalk() {
    if (!Role || Sealed()) return;
    const auto keep = Role->weak_from_this().lock();
    const auto list = Specials;
    for (const auto& s : list)
        if (s->Isxianji) s->Updatexianji();
}

void SpecialControl::Dealzibao(RoleSet* targets) {
    if (!targets || !Role || !AnyFlag(&BaseSpecial::Iszibao) || Sealed()) return;
    const auto keep = Role->weak_from_this().lock();
    const auto list = Specials;
    // Keys and victims are taken together and pair up by position. The live set is still asked
    // before every hit, so if the first special removes key 7, the second skips it while the rest
    // are hit again.
    const auto keys = targets->Keys();
    const auto victims = targets->Values();  // alive through the walk
    for (const auto& s : list) {
        if (!s->Iszibao) continue;
        for (size_t i = 0; i < keys.size(); ++i) {
            if (!targets->Contains(keys[i]) || !victims[i]) continue;  // died meanwhile
            // There is no incoming hit to scale from, so the damage passed in is 0.
            const float amount = s->GetDamage(victims[i].get(), 0);
            victims[i]->DealDamage(Role, amount, false, nullptr);
        }
    }
}

// ---------------------------------------------------------------- aggregates

#define SUM_OF(field)                                \
    if (Specials.empty() || Sealed()) return 0.0f;   \
    float v = 0;                                     \
    for (const auto& s : Specials) v += s->field;    \
    return v;

// Shares are added to 1, not multiplied together: 0.2 and 0.3 give 1.5, not 1.56. A negative share
// lowers the factor.
#define FACTOR_OF(field)                             \
    if (Specials.empty() || Sealed()) return 1.0f;   \
    float v = 1;                                     \
    for (const auto& s : Specials) v += s->field;    \
    return v;

// Counts only specials that are open at the moment of the call, so the result can change without
// any change to the list.
#define OPEN_SUM_OF(field)                           \
    if (Specials.empty() || Sealed()) return 0.0f;   \
    float v = 0;                                     \
    for (const auto& s : Specials)                   \
        if (s->IsOpen()) v += s->field;              \
    return v;

float SpecialControl::GetStr() const { SUM_OF(Str) }
float SpecialControl::GetAgi() const { SUM_OF(Agi) }
float SpecialControl::GetInt() const { SUM_OF(Int) }
float SpecialControl::GetLuck() const { SUM_OF(Luck) }
float SpecialControl::GetStrPer() const { FACTOR_OF(StrPer) }
float SpecialControl::GetAgiPer() const { FACTOR_OF(AgiPer) }
float SpecialControl::GetIntPer() const { FACTOR_OF(IntPer) }
float SpecialControl::GetLuckPer() const { FACTOR_OF(LuckPer) }
float SpecialControl::GetHpMax() const { SUM_OF(HpMax) }
float SpecialControl::GetHpMaxPer() const { FACTOR_OF(HpMaxPer) }
float SpecialControl::GetHpGain() const { SUM_OF(HpGain) }
float SpecialControl::GetMpMax() const { SUM_OF(MpMax) }
float SpecialControl::GetMpGain() const { SUM_OF(MpGain) }
float SpecialControl::GetAttGain() const { SUM_OF(AttGain) }
float SpecialControl::GetAttGain2() const { SUM_OF(AttGain2) }
float SpecialControl::GetArmorGain() const { SUM_OF(ArmorGain) }
float SpecialControl::GetSpdGain() const { SUM_OF(SpdGain) }
float SpecialControl::GetDod() const { SUM_OF(Dod) }
float SpecialControl::GetDodGain() const { SUM_OF(DodGain) }
float SpecialControl::GetPhyResGain() const { SUM_OF(PhyResGain) }
float SpecialControl::GetMagResGain() const { SUM_OF(MagResGain) }
float SpecialControl::GetArmor() const { OPEN_SUM_OF(Armor) }
float SpecialControl::GetArmorPer() const { FACTOR_OF(ArmorPer) }
float SpecialControl::Getsudu4() const { SUM_OF(sudu4) }
float SpecialControl::GetAtt() const { SUM_OF(Attack) }
float SpecialControl::GetAttPer() const { FACTOR_OF(AttackPer) }
float SpecialControl::GetHpRecovery() const { SUM_OF(HpRecovery) }
float SpecialControl::GetMpRecovery() const { SUM_OF(MpRecovery) }
float SpecialControl::GetCritRate() const { SUM_OF(CritRate) }
float SpecialControl::GetCritDamage() const { SUM_OF(CritDamage) }
// These fields end in Per but are summed from 0 and are not factors around 1: open specials with
// 0.1 and 0.2 give 0.3.
float SpecialControl::GetPhyRes() const { OPEN_SUM_OF(PhyResPer) }
float SpecialControl::GetMagRes() const { OPEN_SUM_OF(MagResPer) }
float SpecialControl::GetDamageRes() const { OPEN_SUM_OF(DamageRes) }
float SpecialControl::GetBuffTime() const { SUM_OF(BuffTime) }
float SpecialControl::GetBuffTimePer() const { FACTOR_OF(BuffTimePer) }
float SpecialControl::Getzhaohuan() const { SUM_OF(zhaohuan) }
float SpecialControl::GetzhaohuanLevel() const { SUM_OF(zhaohuanLevel) }

// Works like the factors above but skips closed specials: an open 0.2 and a closed 0.5 give 1.2.
float SpecialControl::GetSpeedPer() const {
    if (Specials.empty() || Sealed()) return 1.0f;
    float v = 1;
    for (const auto& s : Specials)
        if (s->IsOpen()) v += s->SpeedPer;
    return v;
}

// The reductions are subtracted from 0, so the result is negative: 5 and 3 give -8.
float SpecialControl::GetMpReduce() const {
    if (Specials.empty() || Sealed()) return 0.0f;
    float v = 0;
    for (const auto& s : Specials) v -= s->MpReduce;
    return v;
}

float SpecialControl::GetMpReducePer() const {
    if (Specials.empty() || Sealed()) return 1.0f;
    for (const auto& s : Specials)
        if (s->MpReducePer > 0) return s->MpReducePer;
    return 1.0f;
}

float SpecialControl::GetSpeed() const {
    if (Specials.empty() || Sealed()) return 0.0f;
    float v = 0;
    for (const auto& s : Specials)
        if (s->IsOpen()) v += s->Speed;
    // The ally bonus ignores whether its special is open. With Speed 5, sudu4 2 and three other
    // allies the result is 5 + 2 * 3 = 11; alone, the bearer gets just the 5.
    const float per = Getsudu4();
    if (per > 0 && Role) {
        int allies = 0;  // living allies other than the bearer
        if (RoleSet* friends = Role->GetFriends())
            friends->ForEach([&](int key, const std::shared_ptr<BaseRole>&) { allies += key != Role->RoleIndex; });
        v += per * static_cast<float>(allies);
    }
    return v;
}

// Only the first special with the flag counts. It adds its number "1" for each combatant in Roles
// whose config name equals its text "1": 0.1 with three matches gives 1.3. The bearer counts too
// if it matches, and without a current roster the result is 1.
float SpecialControl::GetSpeedPerEx() const {
    if (Specials.empty() || Sealed()) return 1.0f;
    for (const auto& s : Specials) {
        if (!s->Isjiqun) continue;
        const std::string kind = s->S("1");
        int count = 0;
        if (RosterSets* r = RosterSets::Current())
            r->Roles.ForEach([&](int, const std::shared_ptr<BaseRole>& role) {
                if (role && role->Config && role->Config->name == kind) ++count;
            });
        return 1.0f + s->F("1") * static_cast<float>(count);
    }
    return 1.0f;
}

// The smallest value wins and nothing stacks: 0.8 and 0.6 give 0.6. Starting from 1 means a value
// above 1 has no effect.
float SpecialControl::GetDebuff1() const {
    if (Specials.empty() || Sealed()) return 1.0f;
    float v = 1;
    for (const auto& s : Specials)
        if (s->Isdebuff1) v = std::min(v, s->F("1"));
    return v;
}

// Negative like GetMpReduce: cd values of 2 and 1 give -3.
float SpecialControl::Getcd() const {
    if (Specials.empty() || Sealed()) return 0.0f;
    float v = 0;
    for (const auto& s : Specials) v -= s->cd;
    return v;
}

// Reductions multiply here, so each one acts on what the others left: 0.2 and 0.5 give 0.8 * 0.5 =
// 0.4, where adding them would leave 0.3.
float SpecialControl::GetcdPer() const {
    if (Specials.empty() || Sealed()) return 1.0f;
    float v = 1;
    for (const auto& s : Specials) v *= 1.0f - s->cdper;
    return v;
}

// A seal hides every special; it is read only when one carries the flag.
#define FIRST_WITH(flag, open)                                          \
    for (const auto& s : Specials)                                      \
        if (s->flag && (!(open) || s->IsOpen())) return Sealed() ? nullptr : s; \
    return nullptr;

// The first flagged special settles the answer, because the seal is the same for the whole list.
#define ANY_WITH(flag)                                                  \
    for (const auto& s : Specials)                                      \
        if (s->flag) return !Sealed();                                  \
    return false;

// The second macro argument asks for an open special: Getxuwu and GetSiyan pass over closed ones,
// while Getnone and Getp2m take the first flagged one in either state.
std::shared_ptr<BaseSpecial> SpecialControl::Getxuwu() const { FIRST_WITH(Isxuwu, true) }
std::shared_ptr<BaseSpecial> SpecialControl::Getnone() const { FIRST_WITH(Isnone, false) }
std::shared_ptr<BaseSpecial> SpecialControl::GetSiyan() const { FIRST_WITH(IsSiyan, true) }
std::shared_ptr<BaseSpecial> SpecialControl::Getp2m() const { FIRST_WITH(Isp2m, false) }
bool SpecialControl::Isxinyan() const { ANY_WITH(Isxinyan) }
bool SpecialControl::Ismomian() const { ANY_WITH(Ismomian) }
bool SpecialControl::IsShuxing3() const { ANY_WITH(Isshuxing3) }
bool SpecialControl::Ishuyou() const { ANY_WITH(Ishuyou) }
bool SpecialControl::Isweaponup() const { ANY_WITH(Isweaponup) }
