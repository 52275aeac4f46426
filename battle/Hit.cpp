/*
 * Plays the reaction of a struck or dodging combatant. InternalEvent shows the number and tints
 * the body, Update shifts the slot for a few frames, and either Complete or ExternalEvent takes
 * the tint off. They share _once: false marks a tint still to be undone, and Untint sets it back,
 * so a second exit does not undo it twice.
 */
#include "battle/Hit.h"

#include <cmath>

#include "battle/BaseStateControl.h"
#include "combat/BaseRole.h"
#include "core/config/CommonConfig.h"
#include "core/config/JsonDataMgr.h"

bool Hit::InternalEvent(StateType key, const ::RoleStateData& data) {
    BaseState::InternalEvent(key, data);
    const AnimatorData* row = JsonDataMgr::GetAnimatorDataByName(data.Animation);
    // Without an animator row the state is refused, though the base entry steps have already run.
    if (!row) return false;
    for (const auto& [k, name] : row->Event)
        if (const AnimatorEventData* e = JsonDataMgr::GetAnimatorEventDataByName(name)) BaseState::Texiao(e->Texiao);
    _isMove = row->Move == "att0";
    _isMiss = data.Animation == "dodge";
    auto view = LiveView();
    const StateList& list = List();
    if (view && !list.empty() && list.front()) {
        const StateData& first = *list.front();
        view->DropHp(static_cast<int>(first.Type), first.Damage, static_cast<int>(first.Colour));
    }
    const AnimatorDataTexiao& tint = row->Texiao;
    // One zero or non-finite factor skips the whole tint and leaves _once as it was.
    const bool usable = std::isfinite(tint.Scale) && tint.Scale != 0 && tint.R != 0 && tint.G != 0 && tint.B != 0 &&
                        tint.A != 0 && std::isfinite(tint.R) && std::isfinite(tint.G) && std::isfinite(tint.B) &&
                        std::isfinite(tint.A);
    if (usable && view) {
        _once = false;
        Texiao = tint;
        view->TintBody(tint.R, tint.G, tint.B, tint.A, tint.Scale, false);
    }
    return true;
}

void Hit::Update(float time) {
    auto view = LiveView();
    const StateList& list = List();
    // A step that would end more than 2 units from KeepPosition is dropped, not clamped, so the
    // body stays where it is.
    if (!_isMove && view && !list.empty() && list.front()) {
        const ViewPosition p = view->SlotPosition();
        ViewPosition next = p;
        if (_isMiss) {
            next.y = p.y + CommonConfig::roleAnimaDodgeSpeed * time;
        } else {
            const float scale = Role->Config ? Role->Config->scale : 1.0f;
            // The square root flattens big hits: 25 damage on 100 maximum HP gives a factor of
            // 0.5, and all 100 gives only 1.
            next.x = p.x - CommonConfig::roleAnimaHitSpeed * std::sqrt(list.front()->Damage / Role->GetMaxHp()) /
                               scale * time * view->Direct();
        }
        // A hit without a sensible size (no maximum HP, a zero scale) stays put.
        if (Finite(next) && Distance(next, Role->KeepPosition) <= 2.0f) view->SetSlotPosition(next);
    }
    ++Timer;
    // Counts calls, not seconds: from a Timer of 0 the third Update completes the state.
    if (Timer > 2) Complete();
}

void Hit::Untint() {
    if (_once) return;
    _once = true;
    if (auto view = LiveView()) view->TintBody(Texiao.R, Texiao.G, Texiao.B, Texiao.A, Texiao.Scale, true);
}

bool Hit::ExternalEvent(StateType) {
    Untint();
    return true;
}

void Hit::Complete() {
    // The tint comes off before the next request starts, so a second hit in a
    // row shows its own tint and the body never grows past one tint's scale.
    Untint();
    BaseState::Complete();
}
