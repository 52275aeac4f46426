#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/state/SceneGameData.h"

// Builds map nodes from roll names.  Stateless.
class SceneGameDataMgr {
public:
    SceneGameDataMgr() = delete;

    // A new node for the roll name, or nothing when the row it needs is missing.
    static std::optional<SceneGameData> SetSceneGameData(const std::string& type, float expPer);
    // One event of list that the run has not met yet (recorded as met), as far
    // as 51 tested draws allow; empty without a game state.
    static std::string GetEventName(const std::vector<std::string>& list, int count);
    // The node kind a roll name stands for, by the factory's kind-word order
    // (NodeKinds.h); nothing for a name without a kind word.
    static std::optional<SceneType> KindOf(const std::string& type);
};
