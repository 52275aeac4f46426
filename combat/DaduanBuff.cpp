/*
 * Runs the base start step first, then closes the bearer's channel, with null passed when there is
 * no store.
 */
#include "combat/DaduanBuff.h"

#include "combat/BaseRole.h"
#include "combat/BuffControl.h"
#include "combat/PairedBuffs.h"

void DaduanBuff::Start() {
    BaseBuff::Start();
    CloseChannelOf(BuffControl ? BuffControl->Role : nullptr);
}
