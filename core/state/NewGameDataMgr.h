#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/state/GameData.h"
#include "core/state/SaveFolder.h"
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

// One file of the save: its name, the text it holds for a game state, and
// how that text is read back into one.
struct SaveFile {
    const char* name;
    // Writes the text for g into out, in place of what out held (a save
    // keeps its buffers from one save to the next).
    void (*encode)(const GameData& g, std::string& out);
    // Reads text into g (whose PlayerData is present); on failure g is
    // untouched and error says why.
    bool (*decode)(std::string_view text, GameData& g, std::string& error);
};

// The encoders and decoders of the three kinds of save file, and a table row
// of each kind.
namespace savefile {

// The profile a save writes: a missing one is written as a new one.
inline const PlayerData& ProfileOf(const GameData& g) {
    static const PlayerData kNew;
    return g.PlayerData ? *g.PlayerData : kNew;
}

// A part of the game state kept whole (null when absent).
template <auto Member>
void EncodePart(const GameData& g, std::string& out) {
    SaveFolder::EncodeInto(g.*Member, out);
}
template <auto Member>
bool DecodePart(std::string_view text, GameData& g, std::string& error) {
    return SaveFolder::Decode(text, g.*Member, error);
}
template <auto Member>
constexpr SaveFile Part(const char* name) {
    return {name, &EncodePart<Member>, &DecodePart<Member>};
}

// A field of the profile kept whole.
template <auto Member>
void EncodeProfileField(const GameData& g, std::string& out) {
    SaveFolder::EncodeInto(ProfileOf(g).*Member, out);
}
template <auto Member>
bool DecodeProfileField(std::string_view text, GameData& g, std::string& error) {
    return SaveFolder::Decode(text, (*g.PlayerData).*Member, error);
}
template <auto Member>
constexpr SaveFile ProfileField(const char* name) {
    return {name, &EncodeProfileField<Member>, &DecodeProfileField<Member>};
}

// A slim record: the profile fields of its field map.
template <class Slim, const auto& Fields>
void EncodeSlim(const GameData& g, std::string& out) {
    SaveFolder::EncodeInto(ToSlim<Slim>(ProfileOf(g), Fields), out);
}
template <class Slim, const auto& Fields>
bool DecodeSlim(std::string_view text, GameData& g, std::string& error) {
    Slim slim;
    if (!SaveFolder::Decode(text, slim, error)) return false;
    FromSlim(std::move(slim), *g.PlayerData, Fields);
    return true;
}
template <class Slim, const auto& Fields>
constexpr SaveFile SlimRecord(const char* name) {
    return {name, &EncodeSlim<Slim, Fields>, &DecodeSlim<Slim, Fields>};
}

}  // namespace savefile

// The files of a save, in the order they are written, renamed into place
// and read.  Staging, the commit marker, recovery and loading all walk this
// table; a new save file is one row here.  The version comes first: it
// decides whether the other files are read at all.
inline constexpr std::array kSaveFiles = {
    savefile::Part<&GameData::version>("version.txt"),
    savefile::SlimRecord<UnLockHero, kHeroesFields>("heroes.txt"),
    savefile::ProfileField<&PlayerData::Cards>("cards.txt"),
    savefile::SlimRecord<GameLevel, kLevelFields>("level.txt"),
    savefile::SlimRecord<PlayerDataEx, kPlayerFields>("player.txt"),
    savefile::Part<&GameData::CurGameRoundData>("round.txt"),
    savefile::Part<&GameData::GameGiftData>("gift.txt"),
    savefile::Part<&GameData::HeroData>("role.txt"),
    savefile::Part<&GameData::BackpackData>("pack.txt"),
    savefile::Part<&GameData::SceneData>("scene.txt"),
    savefile::Part<&GameData::AchieveData>("achieve.txt"),
};
static_assert(std::string_view(kSaveFiles[0].name) == "version.txt", "the version is read first");

// The hall-of-fame files a commit may carry beside the profile's files (the
// run end books its hero in the same commit that ends the run) or without
// them (a challenge's tally and its record).  Their index in a commit comes
// after the save files'.
inline constexpr std::array<const char*, 2> kListFiles = {"battles.json", "fighter.json"};
inline constexpr size_t kCommitFileCount = kSaveFiles.size() + kListFiles.size();

// One list file of a commit and its text.
struct ListText {
    const char* name;
    std::string text;
};

// Writes and reads the save files of the data folder (kSaveFiles).
//
// A save stages all its files as temporary files, then writes the commit
// marker (each file's name, size and checksum), then renames the files into
// place and removes the marker, so a crash or a refused rename at any point
// leaves the whole old profile or the whole new one.  A pending marker is
// settled (finished, or rolled back while nothing of it is in place) before
// anything else is staged, and the temporary files it covers are never removed.
class NewGameDataMgr {
public:
    NewGameDataMgr() = delete;

    // The text of each save file, in table order.
    using Texts = std::array<std::string, kSaveFiles.size()>;
    // Written once all temporary files of a save are complete.
    static constexpr const char* kCommitMarker = "save.commit";

    // Writes the save files from FileMgr::GameData; false when nothing was
    // changed on disk because a write failed.
    static bool SaveDatas();
    // The same, with the given list files in the same commit: after a crash
    // either all of them are in place or none.
    static bool SaveDatas(const std::vector<ListText>& lists);
    // The list files alone, as one commit (the profile's files untouched).
    static bool SaveLists(const std::vector<ListText>& lists);
    // The name to read a list file from: its staged file while a pending
    // commit could not rename it into place, else the name itself.
    static std::string ReadName(const char* name);
    // Reads the save files into a new GameData, then upgrades it.
    static void LoadData();
    // Finishes a save whose commit marker exists, or discards the temporary
    // files of one cut short before its marker.  Run before any read.  When
    // the renames are refused, the marker stays and LoadData reads the new
    // save from where its files are.
    static void RecoverInterruptedSave();

    // The text of each save file for the current GameData.
    static Texts SaveTexts();

    // Test hook: called before each rename of a save's commit with the file's
    // index in the commit's table (kSaveFiles, then kListFiles); returning false stops the save there, as a crash would.
    using CommitHook = std::function<bool(size_t index)>;
    static void SetCommitHook(CommitHook hook);

private:
    // Stages, marks and renames the profile's files (when profile is set)
    // and the given list files as one commit.
    static bool Commit(bool profile, const std::vector<ListText>& lists);
};
