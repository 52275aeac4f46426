/*
 * Gives the bearer mana at a fixed interval, with UpdatePeriodic keeping the time and calling
 * Update_buff.
 */
#include "combat/ManaBuff.h"

#include "combat/BaseRole.h"
#include "combat/BuffControl.h"

ManaBuff::ManaBuff(::BuffControl* store, BuffList* list, const ::BuffData* row, std::shared_ptr<BaseRole> source,
            std::shared_ptr<BaseSkill> card)
    : BaseBuff(store, list, row, std::move(source), std::move(card)) {
    // Read once here, while the amount is read again at each tick.
    _time = F("1");
}

bool ManaBuff::Update_1f(float time) {
    return UpdatePeriodic(time, _timer, _time, [this] { Update_buff(); });
}

void ManaBuff::Update_buff() {
    if (BuffControl && BuffControl->Role) BuffControl->Role->AddMp(F("2"));
}
