#include "combat/HitQueue.h"

#include <memory>
#include <vector>

#include "combat/BaseRole.h"

bool QueueHit(const StateData& record) {
    auto target = record.Target.lock();
    if (!target || !target->StateControl || !HasHitAnimation(record)) return false;
    RoleStateData hit;
    hit.Type = StateType::hit;
    hit.Animator = record.Animator;
    hit.Datas = std::make_shared<std::vector<std::shared_ptr<StateData>>>();
    hit.Datas->push_back(std::make_shared<StateData>(StateData::Reverse(record)));
    target->StateControl->AddStateList(hit);
    if (record.Animator == "dead") {
        RoleStateData dead = hit;
        dead.Type = StateType::dead;
        dead.Animator = "dead";
        target->StateControl->AddStateList(dead);
    }
    return true;
}
