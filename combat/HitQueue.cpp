/*
 * Turns one hit record into animation requests for the role that was hit.
 */
#include "combat/HitQueue.h"

#include <memory>
#include <vector>

#include "combat/BaseRole.h"
#include <string_view>

using namespace std::string_view_literals;

bool QueueHit(const StateData& record) {
    // The lock keeps the target alive until both requests are queued.
    auto target = record.Target.lock();
    if (!target || !target->StateControl || !HasHitAnimation(record)) return false;
    auto list = std::make_shared<StateList>(StateList{std::make_shared<StateData>(StateData::Reverse(record))});
    target->StateControl->AddStateList(RoleStateData(StateType::hit, list, record.Animator));
    // Queued after the hit, sharing its list.
    if (record.Animator == "dead"sv) target->StateControl->AddStateList(RoleStateData(StateType::dead, list, "dead"));
    return true;
}
