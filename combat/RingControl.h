#pragma once
#include <memory>
#include <string>
#include <vector>

#include "combat/BaseRing.h"

class BaseRole;
class BaseSkill;

// A combatant's auras, made at the fight set-up from the cards and equipment
// skills whose first effect names a ring.
class RingControl {
public:
    int Index = 0;  // rings made so far
    BaseRole* Role = nullptr;
    std::vector<std::shared_ptr<BaseRing>> Rings;

    explicit RingControl(BaseRole* role) : Role(role) {}

    // A ring for every card of the list whose first effect names one.
    template <class Card>
    void AddRingsSpecial(const std::vector<std::shared_ptr<Card>>& skills) {
        for (const auto& card : skills)
            if (card) AddRing(card);
    }
    // The ring of one card; a ring name that ring_config lacks (or "none") adds none.
    void AddRing(const std::shared_ptr<BaseSkill>& skill);
    void AddRing(const std::string& data, std::shared_ptr<BaseSkill> skill);
    // Hands every ring's special to whoever has joined its set since the last call.
    void UpdateRings();
    void Shutdown();
};
