/*
 * Empties the bearer's buff store as the buff is constructed.
 */
#include "combat/MomianBuff.h"

#include "combat/BaseRole.h"
#include "combat/BuffControl.h"

MomianBuff::MomianBuff(::BuffControl* store, BuffList* list, const ::BuffData* row, std::shared_ptr<BaseRole> source,
            std::shared_ptr<BaseSkill> card)
    : BaseBuff(store, list, row, std::move(source), std::move(card)) {
    // Without a store there is nothing to clear.
    if (store) store->ClearBuff();
}
