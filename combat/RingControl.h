#pragma once
#include <memory>
#include <vector>

class BaseRole;
class BaseSkill;

// A combatant's auras.  The aura rules (handing specials to other combatants,
// withdrawing them) come with the periodic specials; until then it holds none.
class RingControl {
public:
    BaseRole* Role = nullptr;
    explicit RingControl(BaseRole* role) : Role(role) {}
    void Shutdown() {}
    void UpdateRings() {}
    // Registers the aura specials of a list of cards.
    void AddRingsSpecial(const std::vector<std::shared_ptr<BaseSkill>>& /*cards*/) {}
};
