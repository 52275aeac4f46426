/*
 * Resolves a cue name through its animation row to a particle row and passes that row's Number to
 * the spawner; the first missing link ends with null.
 */
#include "combat/CombatCues.h"

#include "combat/CombatRecords.h"

EffectHandle SpawnCue(BaseRole& on, const std::string& cueName) {
    const auto* cue = JsonDataMgr::GetAnimatorEventDataByName(cueName);
    if (!cue) return nullptr;
    const auto* particle = JsonDataMgr::GetParticalData(cue->Texiao.name);
    if (!particle) return nullptr;
    auto spawner = CombatViews::Effects();
    if (!spawner) return nullptr;
    return spawner->Spawn(on, cueName, particle->Number);
}
