// The effect words that add combatants to the board (summons, splitting,
// clones), take one off it into the captured-monster slot, or change a
// combatant's cards (transformation, the sheep curse, the random hand).
#include <cmath>

#include "combat/BaseRole.h"
#include "combat/CombatCues.h"
#include "combat/ConfigRead.h"
#include "combat/EffectControl.h"
#include "combat/SkillMgr.h"
#include "core/state/DropMgr.h"
#include "core/state/FileMgr.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include <string_view>

using namespace std::string_view_literals;

namespace {

// The auras a new combatant brings: its cards', then its equipment skills'.
void RegisterAuras(BaseRole& role, RosterSets& roster) {
    role.RingControl->AddRingsSpecial(role.SkillControl->Skills);
    for (const auto& piece : role.RoleEquip->Equips)
        if (piece)
            role.RingControl->AddRingsSpecial(
                std::vector<std::shared_ptr<BaseSkill>>(piece->CurSkills.begin(), piece->CurSkills.end()));
    // Comes after both additions, so one update covers the card rings and the equipment rings
    // together.
    roster.UpdateRings();
}

bool Taken(RosterSets& roster, int pos, Camp camp) { return roster.GetRoleByPosAndCamp(pos, camp) != nullptr; }

// The places of the outer ring around a position, or nothing.
const std::vector<int>* OuterRing(int pos) {
    const PosProperty* p = SkillMgr::GetMe()->Find(pos);
    // This points into the table entry itself, not at a copy; the callers copy the list before
    // they start placing combatants.
    return p ? &p->fanwei4 : nullptr;
}

void RefreshIcons(BaseRole& role) {
    if (auto fight = CombatViews::Fight()) {
        fight->UpdateRoleIconHero();
        fight->UpdateRoleIconEnemy();
    }
    // Outside the screen check: the combatant's shown cards are updated even when no fight screen
    // exists.
    role.SkillControl->UpdateShowSkills();
}

}  // namespace

void EffectControl::OnCallRole(BaseRole* caster, float num, const std::string& roleName, int pos, int level) {
    if (!caster || !Role || roleName.empty() || roleName == "none"sv) return;
    const RoleData* record = JsonDataMgr::GetRoleDataByName(roleName);
    if (!record) {
        engine::Log::Info("没有这个role:" + roleName);
        return;
    }
    // The total may be fractional and is compared as it stands: with 2.5, a third combatant is
    // still placed because 2 < 2.5. The bonus comes from the recipient's specials, not the
    // caster's.
    const float total = num + Role->CardSpecials().Getzhaohuan() + Role->EquipSpecials().Getzhaohuan();
    // Halves go to the even whole number (2.5 -> 2, 3.5 -> 4).
    level += static_cast<int>(std::nearbyint(Role->CardSpecials().GetzhaohuanLevel()));
    float placed = 0;
    // The chosen position is tried before the total is looked at. If it is taken, it adds 0 and
    // the ring has to supply the full number.
    if (pos != 0) placed += static_cast<float>(CreateCallRole(pos, caster, *record, level));
    const std::vector<int>* ring = OuterRing(caster->Pos);
    if (!ring) return;
    const std::vector<int> places = *ring;
    for (int p : places) {
        // Places that are taken add nothing, so the walk goes on until the total is reached or the
        // ring runs out.
        if (!(placed < total)) break;
        placed += static_cast<float>(CreateCallRole(p, caster, *record, level));
    }
}

int EffectControl::CreateCallRole(int pos, BaseRole* caster, const RoleData& record, int level) {
    RosterSets* roster = RosterSets::Current();
    if (!roster || !caster || !Role || Taken(*roster, pos, caster->Camp)) return 0;
    // The recipient's own level is added to the requested one: level 2 from a level 5 recipient
    // creates a level 7 combatant.
    const int own = Role->Config ? Role->Config->level : 0;
    auto role = roster->CreateRole(caster->Camp, record.Name, pos, {}, nullptr, level + own, true);
    if (!role) return 0;
    RegisterAuras(*role, *roster);
    SpawnCue(*role, "texiao70");
    return 1;
}

// Walks the places as OnCallRole does, but the bonus to the number comes from the caster's
// specials, and what is placed is a copy of the recipient.
void EffectControl::OnJinXian(BaseRole* caster, float num, const std::string& buff, int pos) {
    if (!caster || !Role) return;
    const float total = num + caster->CardSpecials().Getzhaohuan() + caster->EquipSpecials().Getzhaohuan();
    // Every step below takes the recipient by reference, so it is held until the walk has ended.
    const auto keep = Role->shared_from_this();
    float placed = 0;
    if (pos != 0) placed += static_cast<float>(CreateRole(pos, *Role, buff, caster->Camp));
    const std::vector<int>* ring = OuterRing(caster->Pos);
    if (!ring) return;
    const std::vector<int> places = *ring;
    for (int p : places) {
        if (!(placed < total)) break;
        placed += static_cast<float>(CreateRole(p, *Role, buff, caster->Camp));
    }
}

int EffectControl::CreateRole(int pos, BaseRole& from, const std::string& buff, Camp camp) {
    RosterSets* roster = RosterSets::Current();
    if (!roster || !from.Config || Taken(*roster, pos, camp)) return 0;
    auto clone = roster->CreateRole(camp, from.Config->name, pos, from.EquipProperties, from.Config,
                                    from.Config->level, true);
    if (!clone) return 0;
    // The current values, not the maxima; the shield before and after, as
    // setting HP and MP may move it.
    clone->SetCurSheild(from.GetCurSheild());
    clone->SetCurHp(from.GetCurHp());
    clone->SetCurMp(from.GetCurMp());
    clone->SetCurSheild(from.GetCurSheild());
    if (!buff.empty() && buff != "none"sv) clone->BuffControl->AddBuff(buff, from.shared_from_this(), nullptr);
    // Tested after the buff is added, because that buff may be the one that makes IsFengyin true;
    // such a clone registers no auras here.
    if (!clone->BuffControl->IsFengyin()) RegisterAuras(*clone, *roster);
    SpawnCue(*clone, "texiao70");
    return 1;
}

void EffectControl::OnZhaHan(BaseRole* caster, const OrderedMap<std::string, float>& floats,
                             const OrderedMap<std::string, std::string>& strings, int pos, const std::string& owner) {
    float f4 = 0;
    if (!owner.empty())
        f4 = ReadFloat(floats, "4", owner);
    else if (const float* v = configread::FindValue(floats, "4"))
        f4 = *v;
    // The fraction is cut off, so 2.9 gives level 2.
    const int level = static_cast<int>(f4);
    const auto pairs = floats;  // the summons may not change the row, but walk a copy all the same
    // With Float {"1": 2, "4": 3} and String {"1": X}, two of X are summoned at level 3 plus the
    // bonuses; "4" summons nothing itself unless String has that key too. Each pair gets the same
    // `pos`, so once the first has filled it, later pairs find it taken and use the ring.
    for (const auto& [key, count] : pairs)
        if (const std::string* name = configread::FindValue(strings, key)) OnCallRole(caster, count, *name, pos, level);
}

void EffectControl::Onfenlie(BaseRole* caster, const EffectData& data, int pos) {
    if (!Role) return;
    const auto keep = Role->shared_from_this();
    for (const auto& [key, count] : data.Float)
        if (const std::string* name = configread::FindValue(data.String, key)) OnCallRole(caster, count, *name, pos, 0);
    // The recipient dies only after the parts are placed, since OnCallRole and CreateCallRole read
    // its specials and its level. With level 0 passed above, the parts start from the recipient's
    // own level.
    Role->OnDead(caster, 0, 0);
}

void EffectControl::Onjiebei(BaseRole* caster, const EffectData& data, int pos) {
    if (!caster) return;
    std::vector<const EffectData*> found;
    const auto hand = caster->SkillControl->Skills;  // the summons run no cast, but keep the cards as they were
    for (const auto& card : hand) {
        if (!card || !card->SkillData) continue;
        const EffectData* a = JsonDataMgr::GetEffectDataByName(card->SkillData->Xiaoguo1.Effect);
        // The first effect slot counts only for "zhaohuan" and the second only for "shifang", so
        // one card can add two records, and equal cards add theirs once per copy.
        if (a && a->Type == "zhaohuan"sv) found.push_back(a);
        const EffectData* b = JsonDataMgr::GetEffectDataByName(card->SkillData->Xiaoguo2.Effect);
        if (b && b->Type == "shifang"sv) found.push_back(b);
    }
    const float f1 = ReadFloat(data.Float, "1", data.Number);
    // Rounds up, so 1.2 means two draws; zero or a negative number means none.
    const int times = f1 > 0 ? static_cast<int>(std::ceil(f1)) : 0;
    for (int i = 0; i < times && !found.empty(); ++i) {
        const size_t k = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(found.size())));
        const EffectData* chosen = found[k];
        // A drawn record leaves the pool: with three found and five draws asked for, the loop ends
        // after three.
        found.erase(found.begin() + static_cast<std::ptrdiff_t>(k));
        // No owner name is passed, so a record without Float "4" silently reads as level 0.
        OnZhaHan(caster, chosen->Float, chosen->String, pos);
    }
}

void EffectControl::Onbuzhuo(BaseRole* caster) {
    if (!Role) return;
    const auto keep = Role->shared_from_this();
    // Copied before OnDead below, so the name does not depend on what the death does to the
    // combatant.
    const std::string name = Role->Config ? Role->Config->name : "none";
    if (caster) {
        auto fight = CombatViews::Fight();
        // Without a fight screen the capture goes through FileMgr, as in a fight that is no
        // challenge.
        if (fight && fight->IsChallenge())
            caster->buzhuo = name;  // a challenge fight keeps each side's own
        else
            FileMgr::SetBuzhuo(name, caster->buzhuo);
    }
    Role->OnDead(caster, 0, 0);
}

void EffectControl::Onbianshen(BaseRole* caster, const std::shared_ptr<BaseSkill>& card, const std::string& type,
                               const OrderedMap<std::string, std::string>& strings, const std::string& owner) {
    if (!caster || !card || !caster->SkillControl || !Role) return;
    const auto keepCard = card;
    ::SkillControl& cards = *caster->SkillControl;
    caster->BuffControl->ClearBuffByType(type);  // a running transformation ends and puts its card back
    // Must follow the clearing above: a card still set aside here means a transformation is in
    // force, and a second one would overwrite the only slot for the original card.
    if (cards.EffectControl->tempSkill) return;
    const int slot = card->CardIndex;
    if (slot < 0 || slot >= static_cast<int>(cards.Skills.size())) return;
    const auto& held = cards.Skills[static_cast<size_t>(slot)];
    // Clearing the buffs may have changed the hand, so the slot must still hold the casting card;
    // otherwise another card would be replaced.
    if (!held || held->Index != card->Index) return;
    const SkillData* record = JsonDataMgr::GetSkillDataByName(ReadString(strings, "2", owner));
    if (!record) return;
    auto next = BaseSkill::Create(&cards, record);
    next->CardIndex = card->CardIndex;
    // The original card is set aside before its slot is overwritten, and the replacement has
    // already taken over its CardIndex.
    cards.EffectControl->tempSkill = card;
    cards.SetCard(static_cast<size_t>(slot), next);
    caster->StatsChanged();
    if (record->Xiaoguo1.Special != "none"sv)
        if (auto special = cards.SpecialControl->AddSpecial(record->Xiaoguo1.Special, next)) special->ShowSpecial();
    next->SetTimer();
    next->ResetTimer();
    caster->BuffControl->AddBuff(ReadString(strings, "3", owner), Role->shared_from_this(), next);
    RefreshIcons(*caster);
}

void EffectControl::Onbianshen2(BaseRole* caster, const std::shared_ptr<BaseSkill>& card, const EffectData& data) {
    if (!caster) return;
    const EffectData* revive = JsonDataMgr::GetEffectDataByName(ReadString(data.String, "1", data.Number));
    const EffectData* change = JsonDataMgr::GetEffectDataByName(ReadString(data.String, "2", data.Number));
    // Both rows are needed before anything changes: if either is missing, there is neither
    // recovery nor transformation.
    if (!revive || !change) return;
    caster->Recovery(revive->Float);
    // The change row's own type word is passed, so the buffs cleared first are those of that type,
    // not of `data`.
    Onbianshen(caster, card, change->Type, change->String, change->Number);
}

void EffectControl::Onbianyang(BaseRole* caster, const EffectData& data) {
    if (!Role) return;
    // The old buff of this type goes first, so a repeated curse replaces it. Unlike Onbianshen,
    // this works on the recipient, not the caster.
    Role->BuffControl->ClearBuffByType(data.Type);
    Role->BuffControl->AddBuff(ReadString(data.String, "3", data.Number), caster ? caster->shared_from_this() : nullptr,
                               nullptr);
    RefreshIcons(*Role);
}

void EffectControl::OnRandomSkill(const std::string& roll, float n) {
    if (!Role || !Role->SkillControl) return;
    const int count = static_cast<int>(n);
    const std::vector<SkillData> rolled = DropMgr::GetCardList(roll, count, false);
    // An empty roll leaves the present hand untouched, which is why this check precedes
    // ClearCards.
    if (rolled.empty()) return;
    ::SkillControl& cards = *Role->SkillControl;
    // The old cards leave without their shutdown; the caller still holds the
    // casting card, so nothing it uses goes away before it returns.
    const auto dropped = cards.Skills;
    cards.ClearCards();
    for (size_t i = 0; i < rolled.size() && static_cast<int>(i) < count; ++i) {
        const SkillData* data = JsonDataMgr::GetSkillDataByName(rolled[i].Number);  // the table's row outlives the card
        // A card without a table row is skipped and not rolled again, so the new hand may be
        // smaller than `count`.
        if (!data) continue;
        cards.Skills.push_back(BaseSkill::Create(&cards, data));
    }
    // Called once the new hand is complete, before the icons are redrawn from it.
    Role->StatsChanged();
    RefreshIcons(*Role);
}
