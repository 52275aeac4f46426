/*
 * Turns a special's data row into amounts and flags on the object, and carries out the specials
 * that act over time. The constructor fills the members that the word table assigns to the row's
 * type; the types scaled by lost health are instead worked out again at each cast. The periodic
 * methods reach the bearer through the owning control and do nothing without one. Damage is first
 * computed against a victim and then dealt to it in a separate call.
 */
#include "combat/BaseSpecial.h"

#include <cmath>

#include "combat/BaseRole.h"
#include "combat/BaseSkill.h"
#include "combat/CombatCues.h"
#include "combat/ConfigRead.h"
#include "combat/SpecialControl.h"
#include "combat/SpecialWords.h"
#include <string_view>

using namespace std::string_view_literals;

float BaseSpecial::F(const char* key) const { return ReadFloat(SpecialData->Float, key, SpecialData->Number); }
std::string BaseSpecial::S(const char* key) const {
    return ReadString(SpecialData->String, key, SpecialData->Number);
}


BaseSpecial::BaseSpecial(::SpecialControl* control, const ::SpecialData* data, std::shared_ptr<BaseSkill> skill)
    : SpecialControl(control), SpecialData(data), Skill(std::move(skill)) {
    // A type without an entry in the word table is valid: its amounts and flag simply keep their
    // defaults.
    const SpecialWord* word = FindSpecialWord(data->Type);
    if (!word) return;
    const char* lastKey = nullptr;
    float last = 0;
    // The table holds pointers to members, so one loop serves every type. Only neighbouring
    // entries with the same key share a read, so equal keys should stand together in the table.
    for (const auto& [key, amount] : word->amounts) {
        // One read per key: "nandu" fills three amounts from "1".
        if (!lastKey || std::string_view(lastKey) != key) last = F(key);
        lastKey = key;
        this->*amount = last;
    }
    if (word->flag) this->*(word->flag) = true;
}

std::shared_ptr<BaseSpecial> BaseSpecial::Create(::SpecialControl* control, const ::SpecialData* data,
                                                 std::shared_ptr<BaseSkill> skill) {
    const std::string& t = data->Type;
    // These types must match the branches in HpReduceSpecial::OnCast: one listed only here would
    // count its steps and store nothing.
    if (t == "kuangbao1"sv || t == "kuangbao"sv || t == "kuangbao2"sv || t == "kuangbao3"sv || t == "kuangbao4"sv ||
        t == "kuangbao6"sv)
        return std::make_shared<HpReduceSpecial>(control, data, std::move(skill));
    return std::make_shared<BaseSpecial>(control, data, std::move(skill));
}

void BaseSpecial::ShowSpecial() {
    // A handle already held means the effect is running, so repeated calls do not stack a second
    // one; Shutdown clears it and allows a new start.
    if (texiaoui_start || !SpecialControl || !SpecialControl->Role) return;
    texiaoui_start = SpawnCue(*SpecialControl->Role, SpecialData->Texiao);
}

void BaseSpecial::Shutdown() {
    if (texiaoui_start) {
        texiaoui_start->Shutdown();
        texiaoui_start.reset();
    }
}

void HpReduceSpecial::OnCast() {
    BaseRole* role = SpecialControl ? SpecialControl->Role : nullptr;
    if (!role) return;
    const float m = role->GetMaxHp();
    const float h = role->GetCurHp();
    const float step = F("1");
    // Counts the whole steps of health lost. With maximum 1000, current 650 and a step of 0.1, the
    // lost share 0.35 makes 3.5 steps, floored to 3; a "2" of 5 then yields 15. The branches
    // assign rather than add, so casting again replaces the earlier bonus.
    float n = std::floor(((m - h) / m) / step);
    // A zero step or a zero maximum would give an infinite or undefined count.
    if (!std::isfinite(n)) n = 0;
    const std::string& t = SpecialData->Type;
    if (t == "kuangbao1"sv) {
        Armor = n * F("2");
    } else if (t == "kuangbao"sv) {
        Speed = n * F("2");
    } else if (t == "kuangbao2"sv) {
        Attack = n * F("2");
    } else if (t == "kuangbao3"sv) {
        HpRecovery = n * F("2");
    } else if (t == "kuangbao4"sv) {
        CritRate = n * F("2");
        CritDamage = n * F("3");
    } else if (t == "kuangbao6"sv) {
        PhyResPer = n * F("2");
        MagResPer = n * F("3");
    }
}

// ---------------------------------------------------------------- acting specials

BaseRole* BaseSpecial::Bearer() const { return SpecialControl ? SpecialControl->Role : nullptr; }

// Only works out the amount; the caller has to pass it to DealDamage. A missing bearer, victim or
// damage row gives 0.
float BaseSpecial::GetDamage(BaseRole* target, float value) {
    BaseRole* bearer = Bearer();
    if (!bearer || !target) return 0.0f;
    const std::string row = S("1");
    if (!JsonDataMgr::GetDamageDataByName(row)) return 0.0f;
    return target->OnDamage(bearer, row, nullptr, 1, 1.0f, false, value);
}

void BaseSpecial::Update_Sheild() {
    BaseRole* bearer = Bearer();
    if (bearer) bearer->SetCurSheild(bearer->GetCurSheild() + F("2"));
}

namespace {
// The periodic hits on the card's target set; `perMaxHp` scales the extra
// amount with each victim's maximum HP.
void PeriodicHits(BaseSpecial& s, bool perMaxHp) {
    BaseRole* bearer = s.Bearer();
    if (!bearer) return;
    const float p = s.F("1");
    const std::string type = s.Skill && s.Skill->SkillData ? s.Skill->SkillData->Target.Target_type : "";
    // Holds a shared reference to the bearer for the whole walk, since the hits may lead to its
    // release while the raw pointer is still in use.
    const auto keep = bearer->weak_from_this().lock();
    // A victim that died from an earlier hit of the walk has left the living
    // sets and is skipped.
    for (const auto& target : bearer->GetTargetsByType(type)) {
        if (!target || target->IsDead) continue;
        // With "1" at 0.05, a victim of 400 maximum health adds 20 when scaled; unscaled, "1" is
        // itself the extra amount for every victim.
        const float amount = s.GetDamage(target.get(), perMaxHp ? p * target->GetMaxHp() : p);
        target->DealDamage(bearer, amount, false, nullptr);
    }
}
}  // namespace

void BaseSpecial::Updatesiwang() { PeriodicHits(*this, true); }
void BaseSpecial::Updatexianji() { PeriodicHits(*this, false); }
