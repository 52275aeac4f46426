#pragma once
#include "core/state/RoleProperty.h"
#include "core/config/RoleRecords.h"

// Builds combatant records from configuration rows.  The fight roster and the
// run start both go through here.
class RoleBuilder {
public:
    RoleBuilder() = delete;

    // A combatant record for a configuration row at a level.
    static RoleProperty GetRoleByName(const RoleData& config, int level);
    // The same record written over `record`, whatever it held: every field
    // ends as in GetRoleByName's, and the record's room (its strings and
    // lists) is used again.
    static void BuildRole(RoleProperty& record, const RoleData& config, int level);
    // Copies the descriptive fields, base stats and basic attack of the row.
    static void GetNewRoleData(RoleProperty& record, const RoleData& data);
};
