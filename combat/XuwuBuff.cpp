/*
 * Start dims the bearer's picture to 70% opacity and End makes it opaque, each after the base step
 * and only when a bearer with a view exists.
 */
#include "combat/XuwuBuff.h"

#include "combat/BaseRole.h"
#include "combat/BuffControl.h"

void XuwuBuff::Start() {
    BaseBuff::Start();
    if (BuffControl && BuffControl->Role)
        if (auto v = BuffControl->Role->View()) v->SetRoleAlpha(0.7f);
}

void XuwuBuff::End() {
    BaseBuff::End();
    // Sets full opacity outright; the alpha from before Start is not remembered.
    if (BuffControl && BuffControl->Role)
        if (auto v = BuffControl->Role->View()) v->SetRoleAlpha(1.0f);
}
