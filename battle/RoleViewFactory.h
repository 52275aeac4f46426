#pragma once
#include <memory>
#include <string>

#include "combat/CombatViews.h"
#include "battle/BaseStateControl.h"

class BaseRole;

// Makes the board pieces of a new combatant.  The fight screen makes
// "Profabs/Role" views under the board's slots; the headless fight makes
// recording views or none.
class IRoleViewFactory {
public:
    virtual ~IRoleViewFactory() = default;
    // The view of a combatant at a position of a group ("Hero group" or
    // "Enemy group"), facing 1 (hero side) or -1; nothing when there is no board.
    virtual std::shared_ptr<IRoleView> CreateView(BaseRole& role, const std::string& group, int pos, int facing) = 0;
    // Its animation state machine (made only when a view was made).
    virtual std::shared_ptr<IStateControl> CreateStates(BaseRole& role) { return std::make_shared<StateControl>(role); }
    // The home point of a position: the local position of its "shadow" marker.
    virtual ViewPosition HomePoint(const std::string& /*group*/, int /*pos*/) { return {}; }
};
