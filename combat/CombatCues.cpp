#include "combat/CombatCues.h"

#include "combat/CombatRecords.h"

EffectHandle SpawnCue(BaseRole& on, const std::string& cueName) {
    // Without a screen there is nothing to show: the rows need not be looked up.
    auto spawner = CombatViews::Effects();
    if (!spawner) return nullptr;
    const auto* cue = JsonDataMgr::GetAnimatorEventDataByName(cueName);
    if (!cue) return nullptr;
    const auto* particle = JsonDataMgr::GetParticalData(cue->Texiao.name);
    if (!particle) return nullptr;
    return spawner->Spawn(on, cueName, particle->Number);
}
