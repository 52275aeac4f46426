/*
 * Ends the bearer's life with the buff, naming the bearer as its own killer.
 */
#include "combat/JingxiangBuff.h"

#include "combat/BaseRole.h"
#include "combat/BuffControl.h"

void JingxiangBuff::End() {
    BaseBuff::End();
    if (BaseRole* bearer = BuffControl ? BuffControl->Role : nullptr) bearer->OnDead(bearer, 0, 0);
}
