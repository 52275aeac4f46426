/*
 * Runs effect records on one combatant and keeps its stored one-shot effects. AddEffect files a
 * record under its type word, and UseEffect later folds that list into a single number and empties
 * it. OnEffect looks the record's type word up in the word table, passes the action this object,
 * the recipient and the caster, and then refreshes the fight screen.
 */
#include "combat/EffectControl.h"

#include <algorithm>
#include <limits>

#include "combat/BaseRole.h"
#include "combat/ConfigRead.h"
#include "combat/EffectWords.h"
#include "combat/Player.h"
#include "core/state/FileMgr.h"
#include <string_view>

using namespace std::string_view_literals;

void EffectControl::AddEffect(const std::string& type, const EffectData& data) {
    for (auto& entry : Effects)
        if (entry.first == type) {
            // Only the address is kept, so the record must stay in place until UseEffect has
            // drained the list.
            entry.second.push_back(&data);
            return;
        }
    Effects.emplace_back(type, std::vector<const EffectData*>{&data});
}

float EffectControl::UseEffect(std::string_view type) {
    std::vector<const EffectData*>* list = nullptr;
    for (auto& entry : Effects)
        if (entry.first == type) list = &entry.second;
    if (!list || list->empty()) return 0.0f;
    float value = 0.0f;
    if (type == "shanbi"sv) {
        value = 1.0f;
    } else if (type == "gangyi"sv) {
        // The list holds at least one record here, so the infinite start value gives way to the
        // first number read: 3 and 5 yield 3.
        value = std::numeric_limits<float>::infinity();
        for (const auto* e : *list) value = std::min(value, ReadFloat(e->Float, "1", e->Number));
    } else if (type == "zheshe"sv) {
        value = 1.0f;
        // The shares compound instead of adding up: 0.2 and 0.5 give 0.8 * 0.5 = 0.4.
        for (const auto* e : *list) value *= 1.0f - ReadFloat(e->Float, "1", e->Number);
    } else {
        for (const auto* e : *list) value += ReadFloat(e->Float, "1", e->Number);
    }
    // The type's entry stays with an empty list, so a second drain returns 0 until AddEffect fills
    // it again.
    list->clear();
    return value;
}

float EffectControl::GetDamage(BaseRole* caster, const std::string& key, float damageEx) {
    if (!Role || !caster || !JsonDataMgr::GetDamageDataByName(key)) return 0.0f;
    return Role->OnDamage(caster, key, nullptr, 1, 1, false, damageEx);
}

namespace {

// The stat texts of the player's hero and both info panels.
void RefreshFight() {
    auto fight = CombatViews::Fight();
    if (!fight) return;
    if (RosterSets* r = RosterSets::Current(); r && fight->ShowsStats())
        if (auto p = r->Player) {  // its getters write the texts
            p->GetCurAtt();
            p->GetCurArmor();
            p->GetStrength();
            p->GetAgility();
            p->GetIntellect();
            p->GetLucky();
            p->GetCurSpeed();
            p->GetDamage_res();
            p->GetCurPhysical_res();
            p->GetCurMagic_res();
        }
    fight->UpdateRoleDesHero();
    fight->UpdateRoleDesEnemy();
}

}  // namespace

bool EffectControl::Knows(std::string_view word) { return FindEffectWord(word) != nullptr; }

void EffectControl::OnEffect(const std::shared_ptr<BaseSkill>& card, const EffectData& data, BaseRole* caster, int pos,
                             float damageEx) {
    if (!Role) return;
    const auto keep = Role->shared_from_this();  // the recipient may die and leave the roster
    const auto keepCaster = caster ? caster->shared_from_this() : nullptr;
    const auto keepCard = card;  // a transformation or a new hand may drop the casting card
    if (const EffectWordEntry* word = FindEffectWord(data.Type))
        word->Run(*this, *Role, caster, keepCard, data, pos, damageEx);
    // Runs for an unknown word too, and after the action, so the texts show the values it left
    // behind.
    RefreshFight();
}
