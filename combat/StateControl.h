#pragma once
#include <memory>
#include <vector>

#include "combat/StateData.h"

// A combatant's animation requests as the rules see them: the rules queue one
// request per attack or death and fill its hit list afterwards; the state
// machine plays the list frame by frame.
class IStateControl {
public:
    virtual ~IStateControl() = default;
    virtual void AddStateList(const RoleStateData& request) = 0;
    // One presentation step.
    virtual void Update(float time) = 0;
};

// Plays every queued request at its next step, all of its hits at once: each
// hit's number goes to its target's view.  Stands in for the animated states.
class PassThroughStates : public IStateControl {
public:
    void AddStateList(const RoleStateData& request) override { queue_.push_back(request); }
    void Update(float time) override;

    // Hits played so far (every record of every attack request).
    long HitsPlayed() const { return hits_; }

private:
    std::vector<RoleStateData> queue_;
    long hits_ = 0;
};
