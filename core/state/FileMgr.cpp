#include "core/state/FileMgr.h"

#include <algorithm>

#include "engine/FloatToInt.h"
#include "core/config/CommonConfig.h"
#include "core/config/JsonDataMgr.h"
#include "core/state/NewGameDataMgr.h"
#include "core/state/SaveFolder.h"
#include "core/state/SaveVersion.h"
#include "engine/DateTime.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Utf8.h"

std::optional<GameData> FileMgr::GameData;
std::vector<Battle> FileMgr::Battles;
std::vector<Fighter> FileMgr::Fighters;
bool FileMgr::RunBroken = false;

namespace {

constexpr const char* kOldSave = "Save.json";
constexpr const char* kBattles = "battles.json";
constexpr const char* kFighters = "fighter.json";

// Sets both counters of each configured achievement to 0. New games and the upgrade of older saves
// share it.
AchieveData FreshAchieveData() {
    AchieveData achieve;
    for (const AchieveConfigData& row : JsonDataMgr::SceneConfig.achieve_config) {
        achieve.achieve[row.Number] = 0;
        achieve.tachieve[row.Number] = 0;
    }
    return achieve;
}

template <class K, class V>
float ValueOr0(const OrderedMap<K, V>* map, const char* key) {
    // Accepts a null map, so callers can pass the map of a profile part that is absent. The lookup
    // doesn't add the key.
    if (!map) return 0.0f;
    const V* v = map->Get(std::string(key));
    return v ? static_cast<float>(*v) : 0.0f;
}

// A list file that could be neither read nor moved aside: it is not written
// over, so that the list on disk is never replaced by an empty one.
std::vector<std::string> g_heldLists;

bool Held(const char* name) { return std::find(g_heldLists.begin(), g_heldLists.end(), name) != g_heldLists.end(); }

// Keeps an unusable list file aside; when even that fails, holds it.
void PutAside(const char* name, const std::string& reason) {
    // Holds the name only while the file is still there: once it is gone, there is nothing left to
    // protect and saving may go on.
    if (SaveFolder::MoveAside(name, reason).empty() && SaveFolder::Present(name) && !Held(name))
        g_heldLists.push_back(name);
}

// Loads a hall-of-fame style list: whitespace is stripped before parsing, and
// a broken or unreadable file is kept aside rather than replaced by an empty list.
template <class T>
void LoadList(const char* name, std::vector<T>& out) {
    out.clear();
    std::erase(g_heldLists, std::string(name));
    std::string reason;
    const std::string from = NewGameDataMgr::ReadName(name);
    std::optional<engine::Files::Bytes> text = SaveFolder::ReadBytes(from, SaveFolder::kListLimit, reason);
    if (!text) {
        if (!reason.empty()) PutAside(from.c_str(), reason);
        return;
    }
    const size_t size = text->size();
    // The UTF-8 check and the white-space strip go over the text once.
    if (!SaveFolder::StripWhitespaceOfUtf8(*text)) {
        PutAside(name, "not UTF-8 text");
        return;
    }
    // The name and size only: the whole text would grow the log at every start.
    engine::Log::Info(std::string(name) + ": " + engine::Files::SizeText(size));
    std::vector<T> list;
    std::string error;
    if (!SaveFolder::DecodeList(text->view(), list, error)) {
        PutAside(name, error);
        return;
    }
    out = std::move(list);
}

// The text of a list with the white space inside its texts escaped, so that
// the loader's stripping gives the same texts back; nothing (logged) for a
// held file.
template <class T>
std::optional<ListText> ListOf(const char* name, const std::vector<T>& list) {
    if (Held(name)) {
        engine::Log::Error(std::string(name) + " is not written: the file there could not be read or kept aside");
        return std::nullopt;
    }
    return ListText{name, SaveFolder::EscapeWhitespace(SaveFolder::Encode(list))};
}

// Writes the given lists as one commit; false when one is held or the disk refused.
bool SaveLists(std::initializer_list<std::optional<ListText>> wanted) {
    std::vector<ListText> lists;
    bool all = true;
    for (const std::optional<ListText>& l : wanted) {
        if (l)
            lists.push_back(*l);
        else
            all = false;
    }
    return NewGameDataMgr::SaveLists(lists) && all;
}

}  // namespace

GameGiftData FileMgr::NewGameGiftData() {
    ::GameGiftData gift;
    // Every talent gets an entry at 0; gift1 is raised after the loop, which would otherwise reset
    // it.
    for (const GiftData& row : JsonDataMgr::SceneConfig.gift_config) gift.gifts[row.Number] = 0;
    gift.gifts["gift1"] = 1;
    gift.cards = {"z_1_1", "z_1_1", "z_1_1"};
    gift.nocardtype = {0, 0, 0};
    return gift;
}

// Replaces the whole game state, so references into the old one are dead afterwards. The new state
// is also saved at once.
void FileMgr::NewGameData() {
    GameData.emplace();
    GameData->version = SaveVersion::kCurrent;
    ::PlayerData& player = GameData->PlayerData.emplace();
    player.GameRoundNum = 0;
    player.difficulty = 0;
    player.Level = 1;
    player.audioVolume = 0.8f;
    player.Exp = 0;
    player.musicVolume = 0.5f;
    player.difficultyLock = 2;
    player.Heroes.clear();
    player.Cards.clear();
    GameData->GameGiftData = NewGameGiftData();
    GameData->AchieveData = FreshAchieveData();
    for (const CardData& row : JsonDataMgr::SkillConfig.card_config) player.Cards[row.Number] = row.Is_lock;
    for (const RoleData& row : JsonDataMgr::RoleConfig.hero_config) player.Heroes[row.Name] = 0;
    // Must follow the loop over the card table, which would overwrite it with the row's Is_lock.
    player.Cards["c_183"] = 1;
    NewGameDataMgr::SaveDatas();
}

bool FileMgr::SaveGame() { return NewGameDataMgr::SaveDatas(); }

void FileMgr::LoadGame() {
    NewGameDataMgr::RecoverInterruptedSave();
    // The version file (the first save file) tells a split save from none.
    if (engine::Files::Exists(SaveFolder::PathOf(kSaveFiles[0].name))) {
        NewGameDataMgr::LoadData();
        return;
    }
    if (engine::Files::Exists(SaveFolder::PathOf(kOldSave))) {
        // The single-file save of older versions: read once, then the split
        // files take over.  It stays where it is.
        GameData.reset();
        std::string error;
        const std::optional<std::string> text = SaveFolder::ReadFile(kOldSave, SaveFolder::kSaveLimit, error);
        ::GameData old;
        if (!text) {
            engine::Log::Info("Save.json: " + (error.empty() ? std::string("cannot be read") : error));
        } else if (!engine::utf8::IsValid(*text)) {
            engine::Log::Info("Save.json: not UTF-8 text");
        } else if (!SaveFolder::Decode(*text, old, error)) {
            engine::Log::Info("Save.json: " + error);
        } else {
            GameData = std::move(old);
        }
        CompareOldSave();
        NewGameDataMgr::SaveDatas();
        return;
    }
    NewGameData();
}

void FileMgr::CompareOldSave() {
    if (!GameData) {
        NewGameData();
        return;
    }
    // The version as loaded. Steps that test v look at what the file held, while steps that test
    // GameData->version pick up where the step before left off. A save at kGravesInEffect thus
    // skips the grave copy but still gets the achievements and the starter card.
    const int v = GameData->version;
    if (v == SaveVersion::kCurrent) return;
    if (v == SaveVersion::kNone) {
        NewGameData();
        GameData->version = SaveVersion::kDifficultyLock;
        // The profile surely exists here, because NewGameData has just created it.
        GameData->PlayerData->difficultyLock = 2;
    }
    // An old record may lack the profile; the steps below need one.
    if (!GameData->PlayerData) GameData->PlayerData.emplace();
    ::PlayerData& player = *GameData->PlayerData;
    if (v == SaveVersion::kFirst) {
        GameData->version = SaveVersion::kDifficultyLock;
        player.difficultyLock = 2;
    }
    if (v <= SaveVersion::kOneGraveMap) {
        GameData->version = SaveVersion::kGravesInEffect;
        // Older saves had one grave map, so the current one starts as a copy of it.
        player.DeadDatasCur = player.DeadDatas;
    }
    if (GameData->version == SaveVersion::kGravesInEffect) {
        GameData->version = SaveVersion::kAchievements;
        GameData->AchieveData = FreshAchieveData();
    }
    if (GameData->version == SaveVersion::kAchievements) {
        GameData->version = SaveVersion::kStarterCard;
        player.Cards["c_183"] = 1;
    }
    GameData->version = SaveVersion::kCurrent;
}

Battle FileMgr::CreateBattleRole() {
    Battle battle;
    // The two numbers are joined as text, not added: ticks 5000 and draw 42 give "500042".
    battle.UUid = std::to_string(engine::DateTime::NowTicks()) + std::to_string(engine::Random::Range(0, 999));
    if (!GameData || !GameData->HeroData) {
        engine::Log::Error("CreateBattleRole: no hero in the game state");
        // Without a hero the record carries nothing but its UUid; callers still get a valid
        // object.
        return battle;
    }
    const ::GameData& g = *GameData;
    const RoleProperty& hero = *g.HeroData;
    // Copies with defaults stand in for an absent round or event block, so the sums below need no
    // further checks.
    const ::CurGameRoundData round = g.CurGameRoundData.value_or(::CurGameRoundData{});
    const ::EventProperty ep = hero.EventProperty.value_or(::EventProperty{});
    const OrderedMap<std::string, int>* gifts = g.GameGiftData ? &g.GameGiftData->gifts : nullptr;
    const OrderedMap<std::string, float>* medics = g.BackpackData ? &g.BackpackData->medics : nullptr;

    battle.gl = FloatToInt(round.Gold);
    battle.bz = g.CurGameRoundData ? round.buzhuo : std::string("none");
    battle.version = g.version;
    battle.name = hero.name;
    battle.level = hero.level;

    battle.propertys = hero.propertys;
    // Adjusts only stats the hero already has; a bonus for a missing key is not added. The work is
    // done on the battle's copy, so the hero's own stats stay as they are.
    for (auto& [key, v] : battle.propertys) {
        // A talent or potion key that is missing counts as 0.
        if (key == "Strength") {
            // Flat bonuses are summed before the percentage applies: base 10, event 2, talent 3,
            // potion 1 and round 4 with StrengthPer 0.5 give 20 * 1.5 = 30.
            v = (v + (ep.Strength + ValueOr0(gifts, "gift2") + ValueOr0(medics, "Strength")) + round.Strength) *
                (1 + round.StrengthPer);
        } else if (key == "Agility") {
            v = (v + (ep.Agility + ValueOr0(gifts, "gift3") + ValueOr0(medics, "Agility")) + round.Agility) *
                (1 + round.AgilityPer);
        } else if (key == "Intellect") {
            v = (v + (ep.Intellect + ValueOr0(gifts, "gift4") + ValueOr0(medics, "Intellect")) + round.Intellect) *
                (1 + round.IntellectPer);
        } else if (key == "Lucky") {
            // Luck takes event and round bonuses but none from talents or potions.
            v = (v + ep.Luck + round.Luck) * (1 + round.LuckPer);
        } else if (key == "Mana_regeneration") {
            v = v + ep.Mana_regeneration;
        }
    }

    if (g.BackpackData) {
        for (const std::optional<SkillData>& slot : g.BackpackData->curSkills) {
            // An empty slot is stored as an empty entry, so positions in the record match the
            // slots in the bag.
            battle.skills.push_back(slot ? std::optional<std::string>(slot->Number) : std::nullopt);
        }
        for (const std::optional<EquipProperty>& slot : g.BackpackData->curEquips) {
            if (!slot) {
                battle.equips.emplace_back();
                continue;
            }
            BattleEquip equip;
            equip.propertys = slot->propertys;
            // Merges the extra stats into the base ones: Att 10 with an extra 2 becomes 12, and a
            // stat found only among the extras starts from 0.
            for (const auto& [key, extra] : slot->attachpropertys) equip.propertys[key] += extra;
            // The record's name field takes the piece's table number, not its display name.
            equip.name = slot->number;
            equip.level = slot->level;
            equip.skills = slot->skills;
            battle.equips.emplace_back(std::move(equip));
        }
    }
    return battle;
}

bool FileMgr::SaveBattleData() { return SaveLists({ListOf(kBattles, Battles)}); }
void FileMgr::LoadBattleData() { LoadList(kBattles, Battles); }
bool FileMgr::SaveBattleRole() { return SaveLists({ListOf(kFighters, Fighters)}); }
bool FileMgr::SaveChallenge() { return SaveLists({ListOf(kBattles, Battles), ListOf(kFighters, Fighters)}); }

bool FileMgr::SaveGameAndBattles() {
    std::vector<ListText> lists;
    if (std::optional<ListText> battles = ListOf(kBattles, Battles)) lists.push_back(std::move(*battles));
    return NewGameDataMgr::SaveDatas(lists);
}
void FileMgr::LoadBattleRole() { LoadList(kFighters, Fighters); }
