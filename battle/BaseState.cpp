/*
 * Shared behaviour of the animation states. Entering stores the request and restarts the frame
 * count, and completing hands control back to the machine, which picks the next request. The
 * helpers reach the owner's live view and the request's hits, and two free functions measure board
 * points.
 */
#include "battle/BaseState.h"

#include <cmath>

#include "battle/BaseStateControl.h"
#include "battle/EffectSpawner.h"
#include "combat/BaseRole.h"
#include "core/config/JsonDataMgr.h"
#include "engine/Log.h"

namespace {
const char* StateName(StateType t) {
    switch (t) {
        case StateType::none: return "none";
        case StateType::idle: return "idle";
        case StateType::att: return "att";
        case StateType::hit: return "hit";
        case StateType::dead: return "dead";
    }
    return "?";
}
}  // namespace

float Distance(const ViewPosition& a, const ViewPosition& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool Finite(const ViewPosition& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Accepts every request. The entry count rises on a re-entry too, which is how Att::Update notices
// that an event restarted the state mid-frame.
bool BaseState::InternalEvent(StateType, const ::RoleStateData& data) {
    if (engine::Log::Wanted(engine::LogLevel::Debug)) engine::Log::Debug(std::string("aaaaaaaaaaa state : ") + StateName(Type));
    Timer = 0;
    RoleStateData = data;
    ++entries_;
    return true;
}

void BaseState::Complete() { control_->NextState(); }

std::shared_ptr<IRoleView> BaseState::LiveView() const {
    auto v = Role->View();
    return v && v->Alive() ? v : nullptr;
}

// A request without hits yields one shared empty list, so callers can loop without a null test.
const StateList& BaseState::List() const {
    static const StateList empty;
    return RoleStateData.DamageList ? *RoleStateData.DamageList : empty;
}

void BaseState::Texiao(const TexiaoAnimatorData& cue) { EffectSpawner::PlayCue(*Role, cue, List()); }
