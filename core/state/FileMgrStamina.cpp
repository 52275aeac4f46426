// FileMgr: stamina, the graves of lost fights and the captured monster.
#include <algorithm>

#include "core/state/FileMgr.h"
#include "core/state/RunViews.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

// Falls back to chapter 0 when no run is loaded, so callers always get a usable map key.
int CurrentChapter() {
    return FileMgr::GameData && FileMgr::GameData->SceneData ? FileMgr::GameData->SceneData->scene : 0;
}

// Draws up to num entries of pool without repetition, each uniform among the
// entries left.
template <class T>
std::vector<T> DrawWithoutRepetition(std::vector<T> pool, int num) {
    std::vector<T> drawn;
    while (static_cast<int>(drawn.size()) < num && !pool.empty()) {
        // The upper bound is exclusive, so i is a valid index; erasing the entry afterwards is
        // what prevents repeats.
        const int i = engine::Random::Range(0, static_cast<int>(pool.size()));
        drawn.push_back(std::move(pool[i]));
        pool.erase(pool.begin() + i);
    }
    return drawn;
}

}  // namespace

float FileMgr::GetTili() { return GameData && GameData->SceneData ? GameData->SceneData->Tili : 0.0f; }

void FileMgr::SetTili(float value) {
    // A negative value is dropped, not clamped to 0: setting -5 leaves the stamina as it was.
    if (value < 0 || !GameData || !GameData->SceneData) return;
    value = std::min(value, GetMaxTili());
    GameData->SceneData->Tili = value;
    if (IRunMap* map = RunViews::Map()) map->ShowTili(value);
}

void FileMgr::SetMaxTili(int value) {
    if (!GameData || !GameData->SceneData) return;
    GameData->SceneData->MaxTili = value;
    // Changing the maximum also refills the stamina to it.
    GameData->SceneData->Tili = GetMaxTili();
}

// Stores the grave in DeadDatas, while GetDeadData reads DeadDatasCur, so this call alone does not
// make it visible there.
void FileMgr::SetDeadData() {
    if (!GameData || !GameData->PlayerData || !GameData->BackpackData) {
        engine::Log::Error("SetDeadData: no run in progress");
        return;
    }
    const BackpackData& bag = *GameData->BackpackData;
    // A copy of what the hero carries now: later changes to the bag stay out of it.
    DeadData grave;
    for (const std::optional<EquipProperty>& piece : bag.curEquips)
        if (piece) grave.equips.push_back(*piece);
    grave.equips.insert(grave.equips.end(), bag.equips.begin(), bag.equips.end());
    for (const auto& [key, stack] : bag.cards) grave.skills.push_back(stack);
    GameData->PlayerData->DeadDatas.Set(CurrentChapter(), std::move(grave));
}

DeadData& FileMgr::GetDeadData() {
    if (!GameData || !GameData->PlayerData) {
        static DeadData none;
        // The shared fallback is emptied on each call, so nothing a caller wrote into it survives.
        none = {};
        return none;
    }
    return GameData->PlayerData->DeadDatasCur[CurrentChapter()];
}

std::vector<EquipProperty> FileMgr::GetDeadDateEquipByNum(int num) {
    const DeadData& grave = GetDeadData();
    // Asking for at least as many as there are returns the whole list in stored order without a
    // random draw.
    if (num >= static_cast<int>(grave.equips.size())) return grave.equips;
    return DrawWithoutRepetition(grave.equips, num);
}

std::vector<SkillData> FileMgr::GetDeadDateCardByNum(int num) {
    std::vector<SkillData> cards;
    // Each stack is spread into single cards: a stack with Count 3 fills three places in the pool,
    // so it is three times as likely per draw as a single card and can come up three times.
    for (const BackCard& stack : GetDeadData().skills)
        for (int k = 0; k < stack.Count; ++k) cards.push_back(stack.SkillData);
    return DrawWithoutRepetition(std::move(cards), num);
}

void FileMgr::SetBuzhuo(const std::string& name, std::string& roleBuzhuo) {
    // A challenge fight keeps the name in the caller's string and leaves the run's record alone;
    // GetBuzhuo must choose by the same test.
    if (RunViews::IsChallengeFight()) {
        roleBuzhuo = name;
    } else if (GameData && GameData->CurGameRoundData) {
        GameData->CurGameRoundData->buzhuo = name;
    } else {
        engine::Log::Error("SetBuzhuo: no run in progress");
    }
}

std::string FileMgr::GetBuzhuo(const std::string& roleBuzhuo) {
    if (RunViews::IsChallengeFight()) return roleBuzhuo;
    if (GameData && GameData->CurGameRoundData) return GameData->CurGameRoundData->buzhuo;
    return "none";
}
