#include "battle/Att.h"

#include <cmath>

#include "battle/BaseStateControl.h"
#include "combat/BaseRole.h"
#include "combat/HitQueue.h"
#include "core/config/CommonConfig.h"
#include "core/config/JsonDataMgr.h"

bool Att::InternalEvent(StateType key, const ::RoleStateData& data) {
    BaseState::InternalEvent(key, data);
    const AnimatorData* row = JsonDataMgr::GetAnimatorDataByName(data.Animation);
    if (!row) return false;
    _eventDataList.clear();
    for (const auto& [k, name] : row->Event)
        if (const AnimatorEventData* e = JsonDataMgr::GetAnimatorEventDataByName(name)) _eventDataList.push_back(e);
    _isBack = false;
    _curTargetIndex = row->Move == "att3" ? 0 : -1;
    _isMove = row->Move == "att0";
    return true;
}

void Att::Update(float time) {
    if (!_isMove)
        if (auto view = LiveView()) {
            const ViewPosition p = view->SlotPosition();
            const float scale = Role->Config ? Role->Config->scale : 1.0f;
            const ViewPosition next{p.x + CommonConfig::roleAnimaAttSpeed * scale * time * view->Direct(), p.y, p.z};
            if (Finite(next) && Distance(next, Role->KeepPosition) <= 2.5f) view->SetSlotPosition(next);
        }
    ++Timer;
    // An event may complete the state and the machine may enter it again at
    // once: the frame's remaining events belong to the old pass and stop there.
    const unsigned entry = Entries();
    const auto events = _eventDataList;
    const int frame = Timer;
    for (const AnimatorEventData* e : events) {
        if (e->time != frame) continue;
        Fire(*e);
        if (Entries() != entry || Control().CurState != this || Timer != frame) break;
    }
}

void Att::Fire(const AnimatorEventData& e) {
    Texiao(e.Texiao);
    const StateList& list = List();
    if (e.Event == "end") {
        Complete();
    } else if (e.Event == "shanghai") {
        Event_Texiao();
    } else if (e.Event == "target") {
        if (!list.empty()) JumpOnto(list.front().get());
    } else if (e.Event == "targets") {
        // Without a current target (an animation that is not "att3", or the
        // list used up) there is nobody to jump onto: the pass ends.
        if (_curTargetIndex >= 0 && static_cast<size_t>(_curTargetIndex) < list.size()) {
            JumpOnto(list[static_cast<size_t>(_curTargetIndex)].get());
            ++_curTargetIndex;
        } else {
            Complete();
        }
    }
}

void Att::JumpOnto(const StateData* record) {
    auto view = LiveView();
    auto target = record ? record->Target.lock() : nullptr;
    auto targetView = target ? target->View() : nullptr;
    if (!view || !targetView || !targetView->Alive()) return;
    const ViewPosition p = targetView->SlotPosition();
    if (!Finite(p)) return;
    view->SetSlotPosition(p);
    _isBack = true;
}

void Att::Event_Texiao() {
    // Copied: a hit on the owner itself queues on this machine.
    const StateList list = List();
    // One pass per target ("att3"): each pass lands the hit of the target it
    // jumped onto, so every hit shows once.
    if (_curTargetIndex >= 0) {
        const size_t i = _curTargetIndex > 0 ? static_cast<size_t>(_curTargetIndex - 1) : 0;
        if (i < list.size() && list[i] && HasHitAnimation(*list[i])) QueueHit(*list[i]);
        return;
    }
    for (const auto& record : list) {
        if (!record || !HasHitAnimation(*record)) break;
        QueueHit(*record);
    }
}

void Att::Complete() {
    auto view = LiveView();
    if (!view) return;
    if (_isBack) {
        view->SetSlotPosition(Role->KeepPosition);
        _isBack = false;
    }
    Timer = 0;
    const size_t n = List().size();
    if (_curTargetIndex < 0 || static_cast<size_t>(_curTargetIndex) >= n) {
        _curTargetIndex = -1;
        _eventDataList.clear();
        BaseState::Complete();
    }
}
