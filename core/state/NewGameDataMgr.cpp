#include "core/state/NewGameDataMgr.h"

#include <cstdio>

#include "core/state/FileMgr.h"
#include "core/state/SaveFolder.h"
#include "core/state/SaveVersion.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Utf8.h"

namespace {

NewGameDataMgr::CommitHook g_commitHook;

std::string TempOf(const char* name) { return engine::Files::TempPathFor(SaveFolder::PathOf(name)); }

void RemoveTemps() {
    for (const char* name : NewGameDataMgr::kFiles) std::remove(TempOf(name).c_str());
}

// Reads one save file into out.  A missing file leaves out as it is; a broken
// one is kept aside (logged) and also leaves out as it is.
template <class T>
bool ReadPart(const char* name, T& out) {
    const std::optional<std::string> text = SaveFolder::ReadFile(name);
    if (!text) {
        if (engine::Files::Exists(SaveFolder::PathOf(name))) SaveFolder::MoveAside(name, "cannot be read");
        return false;
    }
    if (!engine::utf8::IsValid(*text)) {
        SaveFolder::MoveAside(name, "not UTF-8 text");
        return false;
    }
    std::string error;
    if (!SaveFolder::Decode(*text, out, error)) {
        SaveFolder::MoveAside(name, error);
        return false;
    }
    return true;
}

}  // namespace

void NewGameDataMgr::SetCommitHook(CommitHook hook) { g_commitHook = std::move(hook); }

std::array<std::string, 11> NewGameDataMgr::SaveTexts() {
    const GameData& g = *FileMgr::GameData;
    const PlayerData empty;
    const PlayerData& p = g.PlayerData ? *g.PlayerData : empty;

    const UnLockHero heroes = ToSlim<UnLockHero>(p, kHeroesFields);
    const GameLevel level = ToSlim<GameLevel>(p, kLevelFields);
    const PlayerDataEx ex = ToSlim<PlayerDataEx>(p, kPlayerFields);

    return {SaveFolder::Encode(g.version),
            SaveFolder::Encode(heroes),
            SaveFolder::Encode(p.Cards),
            SaveFolder::Encode(level),
            SaveFolder::Encode(ex),
            SaveFolder::Encode(g.CurGameRoundData),
            SaveFolder::Encode(g.GameGiftData),
            SaveFolder::Encode(g.HeroData),
            SaveFolder::Encode(g.BackpackData),
            SaveFolder::Encode(g.SceneData),
            SaveFolder::Encode(g.AchieveData)};
}

bool NewGameDataMgr::SaveDatas() {
    if (!FileMgr::GameData) {
        engine::Log::Error("save skipped: no game state");
        return false;
    }
    std::array<std::string, 11> texts = SaveTexts();
    // 1. Stage every file; any failure leaves the old save untouched.
    std::vector<std::pair<std::string, std::string>> staged;
    for (size_t i = 0; i < kFiles.size(); ++i) staged.emplace_back(SaveFolder::PathOf(kFiles[i]), texts[i]);
    if (!engine::Files::WriteTemps(staged)) {
        RemoveTemps();
        engine::Log::Error("save failed while writing its files; the previous save is kept");
        return false;
    }
    // 2. The marker says that all temporary files are complete.
    std::string marker;
    for (const char* name : kFiles) marker += std::string(name) + "\n";
    if (!engine::Files::WriteAtomic(SaveFolder::PathOf(kCommitMarker), marker)) {
        RemoveTemps();
        engine::Log::Error("save failed at its commit marker; the previous save is kept");
        return false;
    }
    // 3. Rename into place, then drop the marker.  A failure here is finished
    //    by the next start-up from the marker.
    for (size_t i = 0; i < kFiles.size(); ++i) {
        if (g_commitHook && !g_commitHook(i)) return false;
        if (!engine::Files::CommitTemp(SaveFolder::PathOf(kFiles[i]))) {
            engine::Log::Error(std::string("save could not rename ") + kFiles[i] +
                               "; it is finished at the next start");
            return false;
        }
    }
    std::remove(SaveFolder::PathOf(kCommitMarker).c_str());
    return true;
}

void NewGameDataMgr::RecoverInterruptedSave() {
    const std::string markerPath = SaveFolder::PathOf(kCommitMarker);
    if (engine::Files::Exists(markerPath)) {
        // Every temporary file was complete when the marker was written.
        int finished = 0;
        for (const char* name : kFiles) {
            if (engine::Files::Exists(TempOf(name)) && engine::Files::CommitTemp(SaveFolder::PathOf(name))) {
                ++finished;
            }
        }
        std::remove(markerPath.c_str());
        engine::Log::Info("finished an interrupted save (" + std::to_string(finished) + " files)");
        return;
    }
    // A marker that was never renamed into place means nothing either.
    std::remove(TempOf(kCommitMarker).c_str());
    int dropped = 0;
    for (const char* name : kFiles) {
        if (engine::Files::Exists(TempOf(name))) {
            std::remove(TempOf(name).c_str());
            ++dropped;
        }
    }
    if (dropped > 0) {
        engine::Log::Info("discarded an unfinished save (" + std::to_string(dropped) + " files); the previous save is kept");
    }
}

void NewGameDataMgr::LoadData() {
    GameData g;
    g.PlayerData.emplace();
    PlayerData& p = *g.PlayerData;

    // version.txt decides whether the other files mean anything: version 0
    // (missing number or broken file) makes a new profile over them, so they
    // are kept aside first.
    if (!ReadPart("version.txt", g.version)) g.version = SaveVersion::kNone;
    if (g.version == SaveVersion::kNone) {
        for (size_t i = 1; i < kFiles.size(); ++i) {
            if (engine::Files::Exists(SaveFolder::PathOf(kFiles[i]))) {
                SaveFolder::MoveAside(kFiles[i], "replaced by a new profile (save version 0)");
            }
        }
        FileMgr::GameData = std::move(g);
        FileMgr::CompareOldSave();
        return;
    }

    // A file that is missing or kept aside leaves its profile fields as they are.
    if (UnLockHero heroes; ReadPart("heroes.txt", heroes))
        FromSlim(std::move(heroes), p, kHeroesFields);
    ReadPart("cards.txt", p.Cards);
    if (GameLevel level; ReadPart("level.txt", level))
        FromSlim(std::move(level), p, kLevelFields);
    if (PlayerDataEx ex; ReadPart("player.txt", ex))
        FromSlim(std::move(ex), p, kPlayerFields);
    ReadPart("round.txt", g.CurGameRoundData);
    ReadPart("gift.txt", g.GameGiftData);
    ReadPart("role.txt", g.HeroData);
    ReadPart("pack.txt", g.BackpackData);
    ReadPart("scene.txt", g.SceneData);
    ReadPart("achieve.txt", g.AchieveData);

    FileMgr::GameData = std::move(g);
    FileMgr::CompareOldSave();
}
