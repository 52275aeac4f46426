/*
 * Lowers the body's alpha by elapsed time; Complete runs on the first tick that starts with _num
 * below zero.
 */
#include "battle/Dead.h"

#include "combat/BaseRole.h"
#include "combat/RosterSets.h"

void Dead::Update(float time) {
    auto view = LiveView();
    if (!view) return;
    if (_num < 0) {
        Complete();
        return;
    }
    view->SetRoleAlpha(_num - time);
    _num -= time;
}

void Dead::Complete() {
    if (RosterSets* roster = RosterSets::Current()) roster->RemoveDeadRole(*Role);
}
