/*
 * Keeps a running charge count across buff objects: the constructor inherits the old count and
 * SetTimer adds to it.
 */
#include "combat/XuliBuff.h"

#include "combat/BaseRole.h"
#include "combat/BuffControl.h"
#include "combat/PairedBuffs.h"

XuliBuff::XuliBuff(::BuffControl* store, BuffList* list, const ::BuffData* row, std::shared_ptr<BaseRole> source,
            std::shared_ptr<BaseSkill> card)
    : BaseBuff(store, list, row, std::move(source), std::move(card)) {
    if (list && !list->empty()) {
        // The count must be read before DisplaceAll clears out the old charge; an inherited 2
        // becomes 3 at the next SetTimer.
        DamageEx = list->front()->GetDamageEx();
        DisplaceAll(*list);
    }
}

void XuliBuff::SetTimer(float time) {
    BaseBuff::SetTimer(time);
    IsXuli = false;
    DamageEx += 1;
}
