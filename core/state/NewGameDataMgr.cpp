#include "core/state/NewGameDataMgr.h"

#include <cstdio>

#include "core/state/FileMgr.h"
#include "core/state/SaveFolder.h"
#include "engine/Files.h"
#include "engine/Log.h"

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
    if (!SaveFolder::IsValidUtf8(*text)) {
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

    UnLockHero heroes;
    heroes.GameRoundNum = p.GameRoundNum;
    heroes.secretHero = p.secretHero;
    heroes.hero5 = p.hero5;
    heroes.hero6 = p.hero6;
    heroes.hero7 = p.hero7;
    heroes.Heroes = p.Heroes;

    GameLevel level;
    level.Level = p.Level;
    level.difficulty = p.difficulty;
    level.difficultyLock = p.difficultyLock;

    PlayerDataEx ex;
    ex.AutoFight = p.AutoFight;
    ex.IsGuide = p.IsGuide;
    ex.IsLook = p.IsLook;
    ex.Exp = p.Exp;
    ex.musicVolume = p.musicVolume;
    ex.audioVolume = p.audioVolume;
    ex.CanRound = p.CanRound;
    ex.taked = p.taked;
    ex.DeadDatas = p.DeadDatas;
    ex.DeadDatasCur = p.DeadDatasCur;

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
    if (!ReadPart("version.txt", g.version)) g.version = 0;
    if (g.version == 0) {
        for (size_t i = 1; i < kFiles.size(); ++i) {
            if (engine::Files::Exists(SaveFolder::PathOf(kFiles[i]))) {
                SaveFolder::MoveAside(kFiles[i], "replaced by a new profile (save version 0)");
            }
        }
        FileMgr::GameData = std::move(g);
        FileMgr::CompareOldSave();
        return;
    }

    UnLockHero heroes;
    heroes.Heroes = p.Heroes;
    if (ReadPart("heroes.txt", heroes)) {
        p.GameRoundNum = heroes.GameRoundNum;
        p.secretHero = heroes.secretHero;
        p.hero5 = heroes.hero5;
        p.hero6 = heroes.hero6;
        p.hero7 = heroes.hero7;
        p.Heroes = std::move(heroes.Heroes);
    }
    ReadPart("cards.txt", p.Cards);
    GameLevel level{p.Level, p.difficulty, p.difficultyLock};
    if (ReadPart("level.txt", level)) {
        p.Level = level.Level;
        p.difficulty = level.difficulty;
        p.difficultyLock = level.difficultyLock;
    }
    PlayerDataEx ex;
    ex.AutoFight = p.AutoFight;
    if (ReadPart("player.txt", ex)) {
        p.AutoFight = ex.AutoFight;
        p.IsGuide = ex.IsGuide;
        p.IsLook = ex.IsLook;
        p.Exp = ex.Exp;
        p.musicVolume = ex.musicVolume;
        p.audioVolume = ex.audioVolume;
        p.CanRound = ex.CanRound;
        p.taked = ex.taked;
        p.DeadDatas = std::move(ex.DeadDatas);
        p.DeadDatasCur = std::move(ex.DeadDatasCur);
    }
    ReadPart("round.txt", g.CurGameRoundData);
    ReadPart("gift.txt", g.GameGiftData);
    ReadPart("role.txt", g.HeroData);
    ReadPart("pack.txt", g.BackpackData);
    ReadPart("scene.txt", g.SceneData);
    ReadPart("achieve.txt", g.AchieveData);

    FileMgr::GameData = std::move(g);
    FileMgr::CompareOldSave();
}
