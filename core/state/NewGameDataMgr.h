#pragma once
#include <array>
#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include "core/state/GameData.h"
#include "engine/json/Json.h"

// heroes.txt: the run counters and hero unlock marks of the profile.
struct UnLockHero {
    int GameRoundNum = 0;
    int secretHero = 0;
    int hero5 = 0;
    int hero6 = 0;
    int hero7 = 0;
    OrderedMap<std::string, int> Heroes;
};

QB_JSON_RECORD(UnLockHero, GameRoundNum, secretHero, hero5, hero6, hero7, Heroes)

// level.txt: account level and difficulty.
struct GameLevel {
    int Level = 0;
    int difficulty = 0;
    int difficultyLock = 0;
};

QB_JSON_RECORD(GameLevel, Level, difficulty, difficultyLock)

// player.txt: the rest of the profile.
struct PlayerDataEx {
    bool AutoFight = true;
    int IsGuide = 0;
    int IsLook = 0;
    float Exp = 0;
    float musicVolume = 0;
    float audioVolume = 0;
    int CanRound = 0;
    int taked = 0;
    OrderedMap<int, DeadData> DeadDatas;
    OrderedMap<int, DeadData> DeadDatasCur;
};

QB_JSON_RECORD(PlayerDataEx, AutoFight, IsGuide, IsLook, Exp, musicVolume, audioVolume, CanRound, taked, DeadDatas,
               DeadDatasCur)

// One field of a slim save record and the profile field it is kept in.
template <class Slim, class M>
struct SlimField {
    M Slim::*slim;
    M PlayerData::*profile;
};

// The field map of each slim record: writing copies the profile fields into
// the record, reading copies them back.  A new profile field saved in one of
// these files is one line here.
inline constexpr auto kHeroesFields = std::make_tuple(
    SlimField<UnLockHero, int>{&UnLockHero::GameRoundNum, &PlayerData::GameRoundNum},
    SlimField<UnLockHero, int>{&UnLockHero::secretHero, &PlayerData::secretHero},
    SlimField<UnLockHero, int>{&UnLockHero::hero5, &PlayerData::hero5},
    SlimField<UnLockHero, int>{&UnLockHero::hero6, &PlayerData::hero6},
    SlimField<UnLockHero, int>{&UnLockHero::hero7, &PlayerData::hero7},
    SlimField<UnLockHero, OrderedMap<std::string, int>>{&UnLockHero::Heroes, &PlayerData::Heroes});
inline constexpr auto kLevelFields = std::make_tuple(
    SlimField<GameLevel, int>{&GameLevel::Level, &PlayerData::Level},
    SlimField<GameLevel, int>{&GameLevel::difficulty, &PlayerData::difficulty},
    SlimField<GameLevel, int>{&GameLevel::difficultyLock, &PlayerData::difficultyLock});
inline constexpr auto kPlayerFields = std::make_tuple(
    SlimField<PlayerDataEx, bool>{&PlayerDataEx::AutoFight, &PlayerData::AutoFight},
    SlimField<PlayerDataEx, int>{&PlayerDataEx::IsGuide, &PlayerData::IsGuide},
    SlimField<PlayerDataEx, int>{&PlayerDataEx::IsLook, &PlayerData::IsLook},
    SlimField<PlayerDataEx, float>{&PlayerDataEx::Exp, &PlayerData::Exp},
    SlimField<PlayerDataEx, float>{&PlayerDataEx::musicVolume, &PlayerData::musicVolume},
    SlimField<PlayerDataEx, float>{&PlayerDataEx::audioVolume, &PlayerData::audioVolume},
    SlimField<PlayerDataEx, int>{&PlayerDataEx::CanRound, &PlayerData::CanRound},
    SlimField<PlayerDataEx, int>{&PlayerDataEx::taked, &PlayerData::taked},
    SlimField<PlayerDataEx, OrderedMap<int, DeadData>>{&PlayerDataEx::DeadDatas, &PlayerData::DeadDatas},
    SlimField<PlayerDataEx, OrderedMap<int, DeadData>>{&PlayerDataEx::DeadDatasCur, &PlayerData::DeadDatasCur});

// The slim record of the profile's fields in the map.
template <class Slim, class Fields>
Slim ToSlim(const PlayerData& p, const Fields& fields) {
    Slim s;
    std::apply([&](const auto&... f) { ((s.*(f.slim) = p.*(f.profile)), ...); }, fields);
    return s;
}

// The profile fields in the map, taken from a slim record.
template <class Slim, class Fields>
void FromSlim(Slim&& s, PlayerData& p, const Fields& fields) {
    std::apply([&](const auto&... f) { ((p.*(f.profile) = std::move(s.*(f.slim))), ...); }, fields);
}

// Writes and reads the eleven split save files of the data folder.
//
// A save stages all eleven files as temporary files, then writes the commit
// marker (each file's name, size and checksum), then renames the files into
// place and removes the marker, so a crash or a refused rename at any point
// leaves the whole old profile or the whole new one.  A pending marker is
// settled (finished, or rolled back while nothing of it is in place) before
// anything else is staged, and the temporary files it covers are never removed.
class NewGameDataMgr {
public:
    NewGameDataMgr() = delete;

    // The eleven files in the order they are written and read.
    static constexpr std::array<const char*, 11> kFiles = {
        "version.txt", "heroes.txt", "cards.txt", "level.txt", "player.txt", "round.txt",
        "gift.txt", "role.txt", "pack.txt", "scene.txt", "achieve.txt"};
    // Written once all eleven temporary files are complete.
    static constexpr const char* kCommitMarker = "save.commit";

    // Serialises value and writes it (atomically) to the data folder under name.
    template <class T>
    static bool SaveData(const std::string& name, const T& value);
    // Writes the eleven files from FileMgr::GameData; false when nothing was
    // changed on disk because a write failed.
    static bool SaveDatas();
    // Reads the eleven files into a new GameData, then upgrades it.
    static void LoadData();
    // Finishes a save whose commit marker exists, or discards the temporary
    // files of one cut short before its marker.  Run before any read.  When
    // the renames are refused, the marker stays and LoadData reads the new
    // save from where its files are.
    static void RecoverInterruptedSave();

    // The text of each of the eleven files for the current GameData.
    static std::array<std::string, 11> SaveTexts();

    // Test hook: called before each rename of a save's commit with the file's
    // index; returning false stops the save there, as a crash would.
    using CommitHook = std::function<bool(size_t index)>;
    static void SetCommitHook(CommitHook hook);
};

#include "core/state/SaveFolder.h"
#include "engine/Files.h"

template <class T>
bool NewGameDataMgr::SaveData(const std::string& name, const T& value) {
    return engine::Files::WriteAtomic(SaveFolder::PathOf(name), SaveFolder::Encode(value));
}
