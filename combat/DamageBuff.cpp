/*
 * Splits timing from effect: Update_1f hands the timer and interval to UpdatePeriodic, whose
 * callback runs the virtual DropHp, so a subclass changes what a tick does and leaves the timing
 * alone. Poison also carries a growing extra amount from one buff object to the next.
 */
#include "combat/DamageBuff.h"

#include "combat/BaseRole.h"
#include "combat/BaseSkill.h"
#include "combat/BuffControl.h"
#include "combat/PairedBuffs.h"

DamageBuff::DamageBuff(::BuffControl* store, BuffList* list, const ::BuffData* row, std::shared_ptr<BaseRole> source,
                       std::shared_ptr<BaseSkill> card)
    : BaseBuff(store, list, row, std::move(source), std::move(card)) {
    _time = F("1");
}

bool DamageBuff::Update_1f(float time) {
    return UpdatePeriodic(time, _timer, _time, [this] { DropHp(); });
}

void DamageBuff::DropHp() {
    BaseRole* bearer = BuffControl ? BuffControl->Role : nullptr;
    if (!bearer) return;
    const float amount = GetDamage(0);
    bearer->DealDamage(Target.get(), amount, false, nullptr);
}

void DoomBuff::Start() {
    DamageBuff::Start();
    CloseChannelOf(BuffControl ? BuffControl->Role : nullptr);
}

PosionBuff::PosionBuff(::BuffControl* store, BuffList* list, const ::BuffData* row, std::shared_ptr<BaseRole> source,
                       std::shared_ptr<BaseSkill> card)
    : DamageBuff(store, list, row, std::move(source), std::move(card)) {
    // The stack is read before DisplaceAll changes the list, and only the front entry's stack is
    // taken over.
    if (list && !list->empty()) {
        DamageEx = list->front()->GetDamageEx();
        DisplaceAll(*list);
    }
}

void PosionBuff::SetTimer(float time) {
    DamageBuff::SetTimer(time);
    // Each call adds again: a stack of 6 with an added 3 becomes 9, and later ticks use 9.
    DamageEx += F("2");
}

void PosionBuff::DropHp() {
    BaseRole* bearer = BuffControl ? BuffControl->Role : nullptr;
    if (!bearer) return;
    const float amount = GetDamage(DamageEx);
    bearer->DealDamage(Target.get(), amount, false, nullptr);
}

void ShuimianBuff::DropHp() { GetDamage(0); }

void YaozhuBuff::End() {
    DamageBuff::End();
    EndPartner(*this, "yaozhu1", "yaozhu2");
}
