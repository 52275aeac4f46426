/*
 * Turns a map node that has only its type set into one with text, icon, cost and scene, and holds
 * the table that says how each kind behaves. FindNodeKind picks a row by the kind word in a roll
 * name, and the row's fill function then looks up the config row and copies it into the node. A
 * fill that returns false means there is no node to play. The sorted lists point into the one
 * static table, so its rows must stay put.
 */
#include "core/state/NodeKinds.h"

#include <algorithm>

#include "core/config/JsonDataMgr.h"
#include "core/state/FileMgr.h"
#include "core/state/SceneGameDataMgr.h"
#include "engine/Random.h"

namespace {

// Copies the display fields shared by the plain node rows.
template <class Row>
void FillFromRow(SceneGameData& node, const Row& row) {
    node.des = row.Des;
    node.icon = row.Pic;
    node.cost = static_cast<float>(row.Tili_cost);
    node.closeTip = row.Close_tip;
    node.Button_text = row.Button_text;
}

// A node read from the row of its own name, by lookup.
template <auto Lookup>
bool FillPlain(SceneGameData& node) {
    const auto* row = Lookup(node.type);
    if (!row) return false;
    FillFromRow(node, *row);
    node.scene = node.type;
    return true;
}

// FillFromRow does not serve here because the text and icon come from the monster group drawn,
// while cost and buttons come from the enemy list row.
bool FillFight(SceneGameData& node) {
    const EnemyListData* row = JsonDataMgr::GetEnemyListDataConfigByName(node.type);
    if (!row) return false;
    std::vector<std::string> groups;
    for (const auto& [key, group] : row->Enemy_group) {
        if (group != "none") groups.push_back(group);
    }
    // Nothing to fight: no node rather than a fight without monsters.
    if (groups.empty()) return false;
    // The draw needs the non-empty check above: with no groups there is no index to pick.
    // Filtering "none" first gives unused slots no share in the draw.
    node.scene = groups[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(groups.size())))];
    node.cost = row->Tili_cost;
    node.closeTip = row->Close_tip;
    node.Button_text = row->Button_text;
    // A group without a config row still makes a node; its des and icon keep the values they had.
    if (const MonsterGroupData* group = JsonDataMgr::GetMonsterGroupConfigByName(node.scene)) {
        node.des = group->des;
        node.icon = group->pic;
    }
    return true;
}

bool FillEvent(SceneGameData& node, const std::string& eventName) {
    const EventConfigData* ev = JsonDataMgr::GetEventDataConfigByName(eventName);
    if (!ev) return false;
    FillFromRow(node, *ev);
    node.scene = eventName;
    return true;
}

// The node keeps its list name as type, while scene becomes the name of the event picked.
bool FillEventList(SceneGameData& node) {
    const EventListData* row = JsonDataMgr::GetEventListDataConfigByName(node.type);
    if (!row) return false;
    std::vector<std::string> events;
    for (const auto& [key, ev] : row->Event) {
        if (ev != "none") events.push_back(ev);
    }
    if (events.empty()) return false;
    return FillEvent(node, SceneGameDataMgr::GetEventName(events, 0));
}

bool FillPost(SceneGameData& node) {
    const auto& data = FileMgr::GameData;
    // Without a profile the difficulty counts as 0, which takes the plain post row. Difficulty 5
    // still does so too; 6 is the first to get the event.
    const int difficulty = data && data->PlayerData ? data->PlayerData->difficulty : 0;
    if (difficulty < 6) return FillPlain<&JsonDataMgr::GetPostDataByName>(node);
    // At the highest difficulties the post becomes the chapter's fixed event,
    // which does not count as met.
    const int chapter = data && data->SceneData ? data->SceneData->scene : 0;
    node.type = "eventlist_1";
    // The event is named directly, without GetEventName: chapter 0 gives "event_34", chapter 2
    // gives "event_36".
    return FillEvent(node, "event_" + std::to_string(chapter + 34));
}

using T = SceneType;
using O = NodeOpen;

}  // namespace

const std::vector<NodeKind>& NodeKinds() {
    // kind, word, table, fill, canClose, isFight, open, factoryOrder, cardOrder
    static const std::vector<NodeKind> rows = {
        {T::common, "common_", "enemylist_config", FillFight, true, true, O::fight, 0, 0},
        {T::elite, "elite_", "enemylist_config", FillFight, true, true, O::specialFight, 1, 1},
        {T::next, "next_", "Next_config", FillPlain<&JsonDataMgr::GetNextDataByNumber>, false, false,
         O::nextChapter, 10, 12},
        {T::eventlist, "eventlist_", "eventlist_config", FillEventList, true, false, O::eventScreen, 2, 4},
        {T::shop, "shop_", "shop_config", FillPlain<&JsonDataMgr::GetShopConfigByName>, true, false, O::shopScreen,
         3, 5},
        {T::fish, "fr", "fish_roll", FillPlain<&JsonDataMgr::GetFishRollDataByName>, true, false, O::fishing, 4, 6},
        {T::train, "train_", "Train_config", FillPlain<&JsonDataMgr::GetTrainDataByName>, true, false,
         O::trainScreen, 5, 7},
        {T::rest, "rest_", "rest_config", FillPlain<&JsonDataMgr::GetRestDataByName>, true, false, O::restScreen, 6,
         8},
        {T::pray, "pray_", "Pray_config", FillPlain<&JsonDataMgr::GetPrayDataByName>, true, false, O::prayScreen, 7,
         9},
        {T::post, "post_", "Post_config", FillPost, true, false, O::post, 8, 10},
        {T::grave, "grave_", "Grave_config", FillPlain<&JsonDataMgr::GetGraveDataByName>, true, false, O::grave, 9,
         11},
        {T::boss, "boss_", "enemylist_config", FillFight, false, true, O::bossFight, 11, 2},
        {T::special, "special_", "enemylist_config", FillFight, false, true, O::specialFight, 12, 3},
        {T::win, "win_", "Win_config", FillPlain<&JsonDataMgr::GetWinDataByNumber>, false, false, O::runEnd, 13, 13},
    };
    return rows;
}

// Indexes by the enum value with no search, so a row out of SceneType order would answer for the
// wrong kind.
const NodeKind& NodeKindRow(SceneType kind) { return NodeKinds()[static_cast<size_t>(kind)]; }

const std::vector<const NodeKind*>& NodeKindsInOrder(NodeWordOrder order) {
    auto sorted = [](int NodeKind::*rank) {
        std::vector<const NodeKind*> list;
        for (const NodeKind& row : NodeKinds()) list.push_back(&row);
        // std::sort does not keep the order of equal ranks, so the ranks in each order column must
        // stay distinct.
        std::sort(list.begin(), list.end(),
                  [rank](const NodeKind* a, const NodeKind* b) { return a->*rank < b->*rank; });
        return list;
    };
    static const std::vector<const NodeKind*> factory = sorted(&NodeKind::factoryOrder);
    static const std::vector<const NodeKind*> card = sorted(&NodeKind::cardOrder);
    return order == NodeWordOrder::factory ? factory : card;
}

// The word may stand anywhere in type, so the order matters when a name holds two.
// "eventlist_boss_1" is an eventlist for the factory (rank 2 before 11) but a boss for the card
// (rank 2 before 4).
const NodeKind* FindNodeKind(std::string_view type, NodeWordOrder order) {
    for (const NodeKind* row : NodeKindsInOrder(order))
        if (type.find(row->word) != std::string_view::npos) return row;
    return nullptr;
}
