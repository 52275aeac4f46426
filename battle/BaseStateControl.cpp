/*
 * Runs a combatant's animation machine. A state that completes calls NextState, which offers the
 * head of the queue to ChangeState; that asks the current state for leave, then enters the new one
 * or falls back to idle.
 */
#include "battle/BaseStateControl.h"

#include "battle/Att.h"
#include "battle/Dead.h"
#include "battle/Hit.h"
#include "battle/Idle.h"
#include "combat/BaseRole.h"

void BaseStateControl::AddState(std::unique_ptr<BaseState> state) {
    if (!state) return;
    const StateType key = state->Type;
    // CurState moves to the new object before the assignment below destroys the old one. On an
    // empty machine both sides are null, so the first state added becomes current.
    if (CurState == States[key].get()) CurState = state.get();
    States[key] = std::move(state);
}

bool BaseStateControl::ChangeState(StateType key, const RoleStateData& data) {
    auto found = States.find(key);
    BaseState* next = found == States.end() ? nullptr : found->second.get();
    if (CurState && !CurState->ExternalEvent(key)) return false;
    // CurState still names the old state while InternalEvent runs; it changes only once the
    // request is accepted.
    if (next && next->InternalEvent(key, data)) {
        CurState = next;
        return true;
    }
    // Refused, or a kind without a state: the request is used up and the
    // combatant goes back to standing.
    auto idle = States.find(StateType::idle);
    if (idle == States.end() || !idle->second) return true;
    CurState = idle->second.get();
    CurState->InternalEvent(key, data);
    return true;
}

void BaseStateControl::NextState() {
    if (!StateLists.empty()) {
        // Copied: entering the state may queue more requests.
        const RoleStateData head = StateLists.front();
        // The request leaves the queue only when used up; if the current state may not be left, it
        // stays at the head for the next call.
        if (ChangeState(head.Type, head)) StateLists.pop_front();
        return;
    }
    if (!CurState || CurState->Type != StateType::idle) ChangeState(StateType::idle, RoleStateData{});
}

void BaseStateControl::Update(float time) {
    if (CurState) CurState->Update(time);
}

StateControl::StateControl(BaseRole& role) : BaseStateControl(role) {
    AddState(std::make_unique<Idle>(role, *this));
    AddState(std::make_unique<Att>(role, *this));
    AddState(std::make_unique<Hit>(role, *this));
    AddState(std::make_unique<Dead>(role, *this));
    ChangeState(StateType::idle, RoleStateData{});
}
