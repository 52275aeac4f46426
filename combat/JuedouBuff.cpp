/*
 * Ends both sides of a duel together through EndPartner.
 */
#include "combat/JuedouBuff.h"

#include "combat/BaseRole.h"
#include "combat/BuffControl.h"
#include "combat/PairedBuffs.h"

void JuedouBuff::End() {
    BaseBuff::End();
    EndPartner(*this, "juedou1", "juedou2");
}
