/*
 * Takes its amounts once, in the constructor, from Target's current values; later changes to
 * Target do not alter the stored attack and armour.
 */
#include "combat/XianjiBuff.h"

#include "combat/BaseRole.h"
#include "combat/BuffControl.h"

XianjiBuff::XianjiBuff(::BuffControl* store, BuffList* list, const ::BuffData* row, std::shared_ptr<BaseRole> source,
            std::shared_ptr<BaseSkill> card)
    : BaseBuff(store, list, row, std::move(source), std::move(card)) {
    BaseRole* bearer = store ? store->Role : nullptr;
    // Without a Target both amounts stay 0 and no HP is given.
    if (!Target) return;
    // With 200 current HP and a "1" of 0.5, the bearer is given 100.
    if (bearer) bearer->AddHpOnTip(Target->GetCurHp() * F("1"), Target.get());
    _att = Target->GetCurAtt() * F("2");
    _arm = Target->GetCurArmor() * F("3");
}
