/*
 * Eases a combatant towards KeepPosition and, once it is closer than 0.5, snaps it exactly home
 * before asking for the next state.
 */
#include "battle/Idle.h"

#include <algorithm>

#include "battle/BaseStateControl.h"
#include "combat/BaseRole.h"
#include "core/config/CommonConfig.h"

bool Idle::InternalEvent(StateType, const ::RoleStateData&) { return true; }

void Idle::Update(float time) {
    auto view = LiveView();
    if (!view) return;
    const ViewPosition home = Role->KeepPosition;
    ViewPosition p = view->SlotPosition();
    if (Distance(p, home) < 0.5f) {
        view->SetSlotPosition(home);
        Control().NextState();
        return;
    }
    // The step is a share of the remaining way; the clamp keeps a long frame from overshooting.
    const float t = std::clamp(CommonConfig::roleAnimaMoveSpeed * time, 0.0f, 1.0f);
    p = {p.x + (home.x - p.x) * t, p.y + (home.y - p.y) * t, p.z + (home.z - p.z) * t};
    if (Finite(p)) view->SetSlotPosition(p);
}
