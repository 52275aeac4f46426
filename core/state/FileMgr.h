#pragma once
#include <optional>
#include <vector>

#include "core/state/Battle.h"
#include "core/state/GameData.h"

// Owner of the one game state, the hall of fame and the challenge records,
// and the entry points of the save files.  Never instantiated.
class FileMgr {
public:
    FileMgr() = delete;

    // The profile and the run in progress; nothing until loaded or made.
    static std::optional<::GameData> GameData;
    // The hall of fame (battles.json) and the challenge records (fighter.json).
    static std::vector<Battle> Battles;
    static std::vector<Fighter> Fighters;

    // Makes a new profile and writes the save files.
    static void NewGameData();
    static ::GameGiftData NewGameGiftData();

    // Writes the eleven save files; false (logged) when the disk refused, in
    // which case the files on disk still hold the previous save whole.
    static bool SaveGame();
    // Start-up: loads the save files, or migrates Save.json, or makes a new profile.
    static void LoadGame();
    // Brings GameData up to the current save version.
    static void CompareOldSave();

    // Snapshot of the current hero for the hall of fame.
    static Battle CreateBattleRole();
    static bool SaveBattleData();
    static void LoadBattleData();
    static bool SaveBattleRole();
    static void LoadBattleRole();
};
