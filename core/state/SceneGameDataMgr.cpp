/*
 * Builds one map node from a roll name: KindOf finds the kind by a word inside the name,
 * SetSceneGameData picks the filler for it, and the filler copies the table row. Fights draw a
 * monster group and event lists draw an event, while the other kinds are read from a row of their
 * own. The met events are kept in the current round of FileMgr::GameData, so building an event
 * node can change the run. A filler that returns false makes the whole build return nothing.
 */
#include "core/state/SceneGameDataMgr.h"

#include <string_view>
#include <utility>

#include "core/state/FileMgr.h"
#include "core/config/JsonDataMgr.h"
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

template <class Row>
bool FillPlain(SceneGameData& node, const Row* row) {
    if (!row) return false;
    FillFromRow(node, *row);
    // A plain node's scene is its roll name; fights and events put the drawn group or event there
    // instead.
    node.scene = node.type;
    return true;
}

bool FillFight(SceneGameData& node) {
    const EnemyListData* row = JsonDataMgr::GetEnemyListDataConfigByName(node.type);
    if (!row) return false;
    std::vector<std::string> groups;
    for (const auto& [key, group] : row->Enemy_group) {
        // Dropping the "none" slots before the draw gives every remaining slot the same chance, so
        // a group listed twice comes up twice as often.
        if (group != "none") groups.push_back(group);
    }
    // Nothing to fight: no node rather than a fight without monsters.
    if (groups.empty()) return false;
    // The upper bound has to be exclusive: three groups need an index of 0, 1 or 2.
    node.scene = groups[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(groups.size())))];
    node.cost = row->Tili_cost;
    node.closeTip = row->Close_tip;
    node.Button_text = row->Button_text;
    // A group without a row of its own still makes a node, with des and icon left empty.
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

bool FillEventList(SceneGameData& node) {
    const EventListData* row = JsonDataMgr::GetEventListDataConfigByName(node.type);
    if (!row) return false;
    std::vector<std::string> events;
    for (const auto& [key, ev] : row->Event) {
        if (ev != "none") events.push_back(ev);
    }
    if (events.empty()) return false;
    // The drawn event is recorded as met before FillEvent looks up its row.
    return FillEvent(node, SceneGameDataMgr::GetEventName(events, 0));
}

bool FillPost(SceneGameData& node) {
    const auto& data = FileMgr::GameData;
    // Without a game state or player data the difficulty counts as 0, which leads to the ordinary
    // post.
    const int difficulty = data && data->PlayerData ? data->PlayerData->difficulty : 0;
    if (difficulty < 6) return FillPlain(node, JsonDataMgr::GetPostDataByName(node.type));
    // At the highest difficulties the post becomes the chapter's fixed event,
    // which does not count as met.
    const int chapter = data && data->SceneData ? data->SceneData->scene : 0;
    // The type is replaced along with the content, so that KindOf reads the finished node as an
    // event list. Chapter 2 gives event_36.
    node.type = "eventlist_1";
    return FillEvent(node, "event_" + std::to_string(chapter + 34));
}

}  // namespace

const std::vector<SceneGameDataMgr::KindWord>& SceneGameDataMgr::KindWords() {
    // The order is part of the rule, because a word may stand anywhere in the name: boss_common_1
    // would be common, as "common_" is tested before "boss_". "fr" has no underscore and takes any
    // name containing these two letters that no earlier word has claimed.
    static const std::vector<KindWord> words = {
        {"common_", SceneType::common, "enemylist_config"},  {"elite_", SceneType::elite, "enemylist_config"},
        {"eventlist_", SceneType::eventlist, "eventlist_config"}, {"shop_", SceneType::shop, "shop_config"},
        {"fr", SceneType::fish, "fish_roll"},                 {"train_", SceneType::train, "Train_config"},
        {"rest_", SceneType::rest, "rest_config"},            {"pray_", SceneType::pray, "Pray_config"},
        {"post_", SceneType::post, "Post_config"},            {"grave_", SceneType::grave, "Grave_config"},
        {"next_", SceneType::next, "Next_config"},            {"boss_", SceneType::boss, "enemylist_config"},
        {"special_", SceneType::special, "enemylist_config"}, {"win_", SceneType::win, "Win_config"},
    };
    return words;
}

std::optional<SceneType> SceneGameDataMgr::KindOf(const std::string& type) {
    for (const KindWord& w : KindWords()) {
        if (type.find(w.word) != std::string::npos) return w.kind;
    }
    return std::nullopt;
}

std::optional<SceneGameData> SceneGameDataMgr::SetSceneGameData(const std::string& type, float expPer) {
    SceneGameData node;
    node.ExpPer = expPer;
    node.trainDatas = {0, 0, 0, 0};
    node.type = type;
    node.monsterLevel = 0;
    node.canClose = 1;

    const std::optional<SceneType> kind = KindOf(type);
    if (!kind) return node;  // no kind word: an empty node that keeps its roll name

    bool made = false;
    switch (*kind) {
        case SceneType::common:
        case SceneType::elite:
        case SceneType::boss:
        case SceneType::special:
            made = FillFight(node);
            break;
        case SceneType::eventlist: made = FillEventList(node); break;
        case SceneType::shop: made = FillPlain(node, JsonDataMgr::GetShopConfigByName(type)); break;
        case SceneType::fish: made = FillPlain(node, JsonDataMgr::GetFishRollDataByName(type)); break;
        case SceneType::train: made = FillPlain(node, JsonDataMgr::GetTrainDataByName(type)); break;
        case SceneType::rest: made = FillPlain(node, JsonDataMgr::GetRestDataByName(type)); break;
        case SceneType::pray: made = FillPlain(node, JsonDataMgr::GetPrayDataByName(type)); break;
        case SceneType::post: made = FillPost(node); break;
        case SceneType::grave: made = FillPlain(node, JsonDataMgr::GetGraveDataByName(type)); break;
        // Despite their names, this lookup and the one for win are given the full roll name, like
        // the others.
        case SceneType::next: made = FillPlain(node, JsonDataMgr::GetNextDataByNumber(type)); break;
        case SceneType::win: made = FillPlain(node, JsonDataMgr::GetWinDataByNumber(type)); break;
    }
    if (!made) return std::nullopt;
    // These four kinds lose the canClose of 1 set at the start; the rest keep it, as does a node
    // without a kind word.
    switch (*kind) {
        case SceneType::next:
        case SceneType::boss:
        case SceneType::special:
        case SceneType::win:
            node.canClose = 0;
            break;
        default:
            break;
    }
    return node;
}

std::string SceneGameDataMgr::GetEventName(const std::vector<std::string>& list, int count) {
    if (!FileMgr::GameData || list.empty()) return std::string();
    auto& round = FileMgr::GameData->CurGameRoundData;
    // Draws with replacement, so an event turned down once may come up again. The limit on count
    // is what ends the loop when every event of the list has been met. A higher starting count
    // leaves fewer tested draws: 40 leaves 11.
    for (;; ++count) {
        const std::string& draw = list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
        // Past 51 tested draws the next one is taken as it is, unrecorded.
        if (count > 50 || !round) return draw;
        // A reference into the run's data, so the push_back below is what makes later draws pass
        // over this event.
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
