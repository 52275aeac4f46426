// FileMgr: chapters, the chapter's node pool and its node queue.
#include <algorithm>

#include "core/config/JsonDataMgr.h"
#include "core/state/FileMgr.h"
#include "core/state/RunViews.h"
#include "core/state/SceneGameDataMgr.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

// From this attempt on, a queue position takes any entry.
constexpr int kRelaxedAttempt = 20;
// The first positions may repeat the roll placed before them.
constexpr int kFreePositions = 3;

// The index is held to 0..queue.size(), so a slot past the end appends and a negative one goes to
// the front; on an empty queue both bounds are 0.
void InsertClamped(std::vector<SceneGameData>& queue, int index, SceneGameData node) {
    index = std::clamp(index, 0, static_cast<int>(queue.size()));
    queue.insert(queue.begin() + index, std::move(node));
}

// Builds the closing node name and inserts it at index x; a missing row adds nothing.
void InsertClosing(std::vector<SceneGameData>& queue, int x, const std::string& name) {
    if (std::optional<SceneGameData> node = SceneGameDataMgr::SetSceneGameData(name, 1))
        InsertClamped(queue, x, std::move(*node));
}

}  // namespace

// Marks the chapter being left, raises the counter, then builds the new chapter's queue. The
// counter moves before the row is looked up, so at the campaign's end it stays one past the last
// row. True also comes back when there is no run at all.
bool FileMgr::NextScene() {
    if (!GameData || !GameData->SceneData) {
        engine::Log::Error("NextScene: no run in progress");
        return true;
    }
    SceneLevelData& level = *GameData->SceneData;
    const int c = level.scene;
    if (GameData->AchieveData) {
        // A chapter whose key is absent from the achievements is passed over; no key is created.
        if (int* mark = GameData->AchieveData->achieve.Get("l_" + std::to_string(c))) *mark = 1;
    }
    level.prayState = 0;
    level.boss = 0;
    level.pray = 0;
    // Must be raised before GetScenesByEvent runs, which reads it to name the "post_" and "grave_"
    // rows of the new chapter.
    level.scene = c + 1;
    const std::string name = "scene_" + std::to_string(c + 1);
    const SceneData* row = JsonDataMgr::GetSceneConfigByName(name);
    if (!row) {
        engine::Log::Info("没有这个场景:" + name);
        return true;
    }
    level.bg = row->Bg;
    // The refill comes before NextLevel, because CurLevel1Change pulls a boss forward when stamina
    // is below 1.
    SetMaxTili(row->Tili);
    level.scenes = GetcurLevelScene(GetScenesByEvent(row->Event));
    NextLevel(false);
    return false;
}

// Turns the chapter's rows into copies grouped by rank, adds the gift and grave nodes on top, and
// leaves the ordering to GetRandomList.
std::vector<SceneData2> FileMgr::GetScenesByEvent(const OrderedMap<std::string, SceneData2>& events) {
    OrderedMap<int, std::vector<SceneData2>> buckets;
    for (const auto& [key, entry] : events) {
        // The upper bound is exclusive, as the index draw in GetRandomList relies on: min 2 and
        // max 4 give 2 or 3 copies.
        const int k = engine::Random::Range(entry.min, entry.max);
        std::vector<SceneData2>& bucket = buckets[entry.rank];
        for (int n = 0; n < k; ++n) bucket.push_back(entry);
    }
    if (GameData) {
        const int c = GameData->SceneData ? GameData->SceneData->scene : 0;
        const int* gift7 = GameData->GameGiftData ? GameData->GameGiftData->gifts.Get("gift7") : nullptr;
        // The gift's value is the last chapter it reaches: 2 adds the post node in chapters 1 and
        // 2, not in 3.
        if (gift7 && *gift7 >= c) {
            if (const SceneData2* post = GetSceneData2(events, "post_" + std::to_string(c)))
                buckets[post->rank].push_back(*post);
        }
        if (GameData->PlayerData && GameData->PlayerData->DeadDatasCur.contains(c)) {
            if (const SceneData2* grave = GetSceneData2(events, "grave_" + std::to_string(c)))
                buckets[grave->rank].push_back(*grave);
        }
    }
    return GetRandomList(buckets);
}

// Draws without replacement until the buckets are empty, so the caller's map is used up. A row
// with more copies is likelier to be drawn. Rank is the earliest position an entry may take: rank
// 5 stays out of positions 0 to 4 unless attempt 20 is reached.
std::vector<SceneData2> FileMgr::GetRandomList(OrderedMap<int, std::vector<SceneData2>>& buckets) {
    std::size_t total = 0;
    for (const auto& [rank, bucket] : buckets) total += bucket.size();
    std::vector<SceneData2> result;
    std::string placed;
    for (std::size_t i = 0; i < total; ++i) {
        for (int j = 1;; ++j) {
            // The late attempts drop both the rank rule and the repeat rule. Since total - i
            // entries are still left, the draw then succeeds, which is what ends this otherwise
            // unbounded loop.
            const bool relaxed = j >= kRelaxedAttempt;
            auto eligible = [&](int rank, const std::vector<SceneData2>& bucket) {
                return !bucket.empty() && (relaxed || rank <= static_cast<int>(i));
            };
            int sum = 0;
            for (const auto& [rank, bucket] : buckets)
                if (eligible(rank, bucket)) sum += static_cast<int>(bucket.size());
            // Nothing left has a low enough rank for this position; the attempts run on until the
            // relaxed one admits the rest.
            if (sum == 0) continue;
            // One index over all eligible buckets laid end to end: with sizes 2 and 3, r = 3 skips
            // the first bucket, becomes 1 and picks the second entry of the second.
            int r = engine::Random::Range(0, sum);
            std::vector<SceneData2>* from = nullptr;
            for (auto& [rank, bucket] : buckets) {
                if (!eligible(rank, bucket)) continue;
                if (r < static_cast<int>(bucket.size())) {
                    from = &bucket;
                    break;
                }
                r -= static_cast<int>(bucket.size());
            }
            const SceneData2& draw = (*from)[r];
            if (!result.empty() && i >= kFreePositions && !relaxed && draw.Roll == result.back().Roll) continue;
            result.push_back(draw);
            from->erase(from->begin() + r);
            // Reads the copy in result, because the erase above has ended the life of the entry
            // that draw refers to.
            placed += result.back().Roll + "\n";
            break;
        }
    }
    engine::Log::Info(placed);
    return result;
}

std::vector<SceneGameData> FileMgr::GetcurLevelScene(const std::vector<SceneData2>& pool) {
    const bool noRest = GameData && GameData->PlayerData && GameData->PlayerData->difficulty >= 5;
    std::vector<SceneGameData> queue;
    for (const SceneData2& entry : pool) {
        // Matches "rest_" anywhere in the Roll; from difficulty 5 on such entries are left out and
        // the queue gets shorter.
        if (noRest && entry.Roll.find("rest_") != std::string::npos) continue;
        if (std::optional<SceneGameData> node = SceneGameDataMgr::SetSceneGameData(entry.Roll, 1))
            queue.push_back(std::move(*node));
    }
    return queue;
}

// Searches by Roll, not by map key, and the first match wins. The pointer leads into events, so it
// lasts no longer than that map's entry.
const SceneData2* FileMgr::GetSceneData2(const OrderedMap<std::string, SceneData2>& events, const std::string& roll) {
    for (const auto& [key, entry] : events)
        if (entry.Roll == roll) return &entry;
    return nullptr;
}

void FileMgr::NextLevel(bool isBoss) {
    IRunMap* map = RunViews::Map();
    if (map && map->CurSceneId() >= 0) CurLevel1Change(map->CurSceneId(), isBoss);
}

// The first GetSceneCountEx() nodes are the shown slots, the rest wait behind them. Erasing closes
// the gap, so the first waiting node slides to the last shown index x and is then moved to slot
// id. With 3 shown, A B C D E and id 0 becomes B C D E, then D B C E: B and C keep their slots.
void FileMgr::CurLevel1Change(int id, bool isBoss) {
    if (!GameData || !GameData->SceneData) return;
    std::vector<SceneGameData>& queue = GameData->SceneData->scenes;
    if (queue.empty()) return;
    // A slot beyond the queue (the shown count shrank while the node was open)
    // removes nothing; its refill goes to the end.
    if (id >= 0 && id < static_cast<int>(queue.size())) queue.erase(queue.begin() + id);
    const int n = GetSceneCountEx();
    const int size = std::min(static_cast<int>(queue.size()), n);
    // At least 1, so that x stays a valid insert position when the removal emptied the queue.
    const int s = std::max(size, 1);
    const int x = s - 1;
    if (isBoss) {
        const int c = GameData->SceneData->scene;
        const std::string ch = std::to_string(c);
        const int lock = GameData->PlayerData ? GameData->PlayerData->difficultyLock : 0;
        CurGameRoundData* round = GameData->CurGameRoundData ? &*GameData->CurGameRoundData : nullptr;
        if (c <= 2) {
            // Both go in at x, so the later call ends up in front: the shop at x, the way onward
            // behind it. The refill below then moves the front one to slot id.
            InsertClosing(queue, x, "next_" + ch);
            InsertClosing(queue, x, "rewardshop_" + ch);
        } else if (c == 3) {
            if (round) round->pass = 1;
            InsertClosing(queue, x, "win_" + ch);
            if (lock >= 3) {
                InsertClosing(queue, x, "next_" + ch);
                InsertClosing(queue, x, "rewardshop_" + ch);
            }
        } else if (c == 4) {
            if (round) round->pass = 2;
            InsertClosing(queue, x, "win_" + ch);
            if (lock >= 4) InsertClosing(queue, x, "special_" + ch);
        }
    }
    // No node waits behind the shown ones, so there is nothing to move and the closed-up order
    // stands.
    if (static_cast<int>(queue.size()) <= s) return;
    // Out of stamina, the first boss node takes the freed slot in place of the usual refill;
    // without a boss in the queue the usual refill follows.
    if (GetTili() < 1) {
        auto boss = std::find_if(queue.begin(), queue.end(),
                                 [](const SceneGameData& node) { return node.type.find("boss") != std::string::npos; });
        if (boss != queue.end()) {
            SceneGameData node = std::move(*boss);
            queue.erase(boss);
            InsertClamped(queue, id, std::move(node));
            return;
        }
    }
    SceneGameData node = std::move(queue[x]);
    queue.erase(queue.begin() + x);
    InsertClamped(queue, id, std::move(node));
}
