#pragma once
#include <optional>
#include <string>
#include <string_view>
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
    // The kind words in the order the factory tests them (the first found
    // wins), with the table list a node of that kind is read from.
    struct KindWord {
        std::string_view word;
        SceneType kind;
        std::string_view table;
    };
    static const std::vector<KindWord>& KindWords();
    // The node kind a roll name stands for, by the factory's kind-word order;
    // nothing for a name without a kind word.
    static std::optional<SceneType> KindOf(const std::string& type);
};
