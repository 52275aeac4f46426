#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/state/Battle.h"
#include "core/state/GameData.h"
#include "core/state/MedicProperty.h"
#include "core/config/SceneRecords.h"
#include "engine/platform/Qr.h"

// Owner of the one game state, the hall of fame and the challenge records,
// and the entry points of the save files.  Never instantiated.
// An effect word a potion may roll, with what drinking it does (the word and
// the amount, already rounded down); no action: it does nothing.
struct PotionEffect {
    std::string_view word;
    void (*drink)(const std::string& word, float amount) = nullptr;
};

class FileMgr {
public:
    FileMgr() = delete;

    // The profile and the run in progress; nothing until loaded or made.
    static std::optional<::GameData> GameData;
    // The hall of fame (battles.json) and the challenge records (fighter.json).
    static std::vector<Battle> Battles;
    static std::vector<Fighter> Fighters;
    // Set when loading found a run in progress whose files were not whole:
    // the run was dropped; the title tells the player once.
    static bool RunBroken;
    static constexpr const char* kRunBrokenToast = "存档损坏，本次冒险无法继续";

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
    // The end of a run: the profile's files and battles.json as one commit,
    // so the run is either not ended or ended with its hero booked once.
    static bool SaveGameAndBattles();
    // A challenge's outcome: battles.json (the tally) and fighter.json (the
    // record) as one commit.
    static bool SaveChallenge();

    // ---- The QR payload of a stored hero (FileMgrPayload.cpp) ----------
    // The longest payload text read (a QR code holds at most about 3 KB).
    static constexpr size_t kMaxPayload = 8192;
    // The payload: the hero's JSON with the key tokens applied.
    static std::string SaveBattleRole(const Battle& battle);
    // The hero of a payload, or nothing (logged) when the text is no stored
    // hero of this game: not UTF-8, too long, unreadable after the tokens are
    // undone and the white space removed, or refused by BattleCheck.  The
    // text is only ever read, never used as a file name or a path.
    static std::optional<Battle> LoadBattleRole(std::string_view text);
    // An outside text as the log shows it: cut to 300 bytes, control
    // characters escaped.
    static std::string PayloadLogText(std::string_view text);
    // The QR picture of a text, width x height pixels with a margin of 2
    // modules; empty (logged) when the text does not fit in a code.
    static std::vector<engine::Rgba32> Encode(const std::string& textForEncoding, int width, int height);

    // ---- Inventory, levels and gold (FileMgrInventory.cpp) -------------
    // The card bag holds at most 12 kinds; a kind's stack is one entry.
    static bool AddCard(const SkillData& card);
    static void RemoveCard(const SkillData& card);
    // Removes the listed copies from the front of the list (the sold cards
    // leave it); stops at the first card the bag lacks and after 51 copies.
    static void RemoveCard(std::vector<SkillData>& cards, int count);
    static bool HasCardInBackpack(const std::string& name);
    // The equipment bag holds at most 16 pieces.
    static bool AddEquip(const EquipProperty& piece);
    // Removes the listed pieces from the front of the list; stops at the first
    // piece the bag does not hold and after 51 pieces.
    static void RemoveEquip(std::vector<EquipProperty>& items, int count);
    // Drinks a potion: each rolled effect in turn, by its row in PotionEffects().
    static void AddMedic(const MedicProperty& medic);
    // Every potion effect word, one row each.
    static const std::vector<PotionEffect>& PotionEffects();
    // HP and MP carried between fights; they need the player's combatant.
    static void AddCurHp(float value);
    static void AddCurMp(float value);
    static void AddMaxHp(float value);
    static void AddMaxMp(float value);
    static void AddRoleExp(float exp);
    static void AddPlayerLevel();
    static void AddPlayerExp(float exp);
    static float GetGold();
    static std::string GetGoldStr();
    // Positive amounts are raised by the "jinbi" skills first; gold is the
    // amount that was added.
    static void AddGold(float& gold);
    static void UnlockCard(const SkillData& skill);
    // Bookkeeping of a finished run.
    static void AddGameRound();
    // The hero's skills: the deck entries (empty ones as nullptr), then the
    // skills of the worn pieces in slot order.  Valid until the bag changes.
    static std::vector<const SkillData*> GetHeroSkills();
    static int Gethaoyun();
    static int GetCardCountEx();
    static int GetSceneCountEx();
    static float GetMaxTili();

    // ---- Stamina, graves and capture (FileMgrStamina.cpp) --------------
    static float GetTili();
    // Negative values are ignored; larger ones are clamped to GetMaxTili().
    static void SetTili(float value);
    // The chapter's base maximum, then a full refill.
    static void SetMaxTili(int value);
    // Records what the hero carries as the grave of the current chapter.
    static void SetDeadData();
    // The grave in effect for the current chapter (an empty one when none).
    static DeadData& GetDeadData();
    static std::vector<EquipProperty> GetDeadDateEquipByNum(int num);
    static std::vector<SkillData> GetDeadDateCardByNum(int num);
    // The captured monster: in the combatant's own field during a challenge
    // fight, else the run's.
    static void SetBuzhuo(const std::string& name, std::string& roleBuzhuo);
    static std::string GetBuzhuo(const std::string& roleBuzhuo);

    // ---- Chapters and the node queue (FileMgrChapters.cpp) -------------
    // Enters the next chapter; true when there is none (the campaign is over).
    static bool NextScene();
    // Takes the node in the map's recorded slot out of the queue.
    static void NextLevel(bool isBoss);
    // Removes the node in slot id and refills the slot.
    static void CurLevel1Change(int id, bool isBoss);
    static std::vector<SceneData2> GetScenesByEvent(const OrderedMap<std::string, SceneData2>& events);
    static std::vector<SceneData2> GetRandomList(OrderedMap<int, std::vector<SceneData2>>& buckets);
    static std::vector<SceneGameData> GetcurLevelScene(const std::vector<SceneData2>& pool);
    static const SceneData2* GetSceneData2(const OrderedMap<std::string, SceneData2>& events, const std::string& roll);

    // ---- The new run (FileMgrNewRun.cpp) -------------------------------
    // Builds the run for the hero and enters chapter 1; the caller has set
    // the difficulty and the graves in effect.
    static void NewCurGameData(::GameGiftData gmeGiftData, const std::string& heroName);
};
