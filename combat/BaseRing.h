#pragma once
#include <memory>
#include <string>

#include "combat/CombatRecords.h"

class BaseRole;
class BaseSkill;

// One aura: the card (or equipment skill) that carries it hands the special
// named by the ring row to every combatant of the card's target set, once per
// combatant, and takes it back from the owner's current set at the teardown.
class BaseRing {
public:
    BaseRole* Role = nullptr;                 // the owner
    std::string RingId;                       // owner's RoleIndex + "_" + ring number, e.g. "7_2"
    const ::SpecialData* RingData = nullptr;  // the ring_config row
    std::shared_ptr<BaseSkill> Skill;

    BaseRing(BaseRole* role, int index, const ::SpecialData* ringData, std::shared_ptr<BaseSkill> skill);

    // Gives the special to the members of the set that do not hold it yet.
    void AddSpecials();
    // Withdraws it from the members of the owner's set as it stands now.
    void Shutdown();
};
