/*
 * Turns roll names into map nodes through the node-kind table, whose rows fill in the details, and
 * draws events for the run while steering clear of those already met.
 */
#include "core/state/SceneGameDataMgr.h"

#include "core/state/FileMgr.h"
#include "core/state/NodeKinds.h"
#include "engine/Random.h"

std::optional<SceneType> SceneGameDataMgr::KindOf(const std::string& type) {
    if (const NodeKind* row = FindNodeKind(type, NodeWordOrder::factory)) return row->kind;
    return std::nullopt;
}

std::optional<SceneGameData> SceneGameDataMgr::SetSceneGameData(const std::string& type, float expPer) {
    SceneGameData node;
    node.ExpPer = expPer;
    node.trainDatas = {0, 0, 0, 0};
    node.type = type;
    node.monsterLevel = 0;
    node.canClose = 1;

    const NodeKind* row = FindNodeKind(type, NodeWordOrder::factory);
    if (!row) return node;  // no kind word: an empty node that keeps its roll name
    if (!row->fill(node)) return std::nullopt;
    // Comes after fill, so a row that forbids closing wins over whatever fill left in canClose.
    if (!row->canClose) node.canClose = 0;
    return node;
}

std::string SceneGameDataMgr::GetEventName(const std::vector<std::string>& list, int count) {
    if (!FileMgr::GameData || list.empty()) return std::string();
    auto& round = FileMgr::GameData->CurGameRoundData;
    // The caller's count uses up tries: from 0, the draws at 0 to 50 are tested and the 52nd is
    // returned untested; from 40, only 11 are tested.
    for (;; ++count) {
        const std::string& draw = list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
        // Past 51 tested draws the next one is taken as it is, unrecorded.
        if (count > 50 || !round) return draw;
        auto& met = round->eventNames;
        bool seen = false;
        for (const std::string& name : met) {
            if (name == draw) {
                seen = true;
                break;
            }
        }
        if (!seen) {
            met.push_back(draw);
            return draw;
        }
    }
}
