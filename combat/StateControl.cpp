/*
 * Plays animation requests without waiting for animations: one Update drains the queue and shows
 * each valid record's number over the one struck.
 */
#include "combat/StateControl.h"

#include "combat/BaseRole.h"

void PassThroughStates::Update(float) {
    if (queue_.empty()) return;
    std::vector<RoleStateData> due;
    // Swapping empties the queue first, so a request queued during the walk waits for the next
    // Update.
    due.swap(queue_);
    for (const RoleStateData& r : due) {
        if (!r.Datas) continue;
        for (const auto& hit : *r.Datas) {
            if (!hit) continue;
            // Counted before the checks below, so a hit whose target has expired still counts.
            if (r.Type == StateType::att) ++hits_;
            // A hit request carries the reversed record: its Role is the one hit.
            auto target = r.Type == StateType::hit ? hit->Role.lock() : hit->Target.lock();
            if (!target || hit->Type == DropHpType::none) continue;
            // Death outranks the recorded kind: a crit (2) that kills is shown as dead (5).
            const DropHpType kind = hit->IsDead ? DropHpType::dead : hit->Type;
            if (auto v = target->View()) v->DropHp(static_cast<int>(kind), hit->Damage, static_cast<int>(hit->Colour));
        }
    }
}
