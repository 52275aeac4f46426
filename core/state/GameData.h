#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/state/EquipProperty.h"
#include "engine/json/Json.h"
#include "core/config/EquipRecords.h"
#include "core/config/SkillRecords.h"
#include "core/state/RoleProperty.h"
#include "core/state/SceneGameData.h"

// A grave: what the hero carried when it fell in a chapter.
struct DeadData {
    std::vector<EquipProperty> equips;
    std::vector<BackCard> skills;
};

QB_JSON_RECORD(DeadData, equips, skills)

// The profile.  Split across heroes.txt, cards.txt, level.txt and player.txt.
struct PlayerData {
    bool AutoFight = true;
    int IsGuide = 0;
    int IsLook = 0;
    int Level = 0;
    float Exp = 0;
    float musicVolume = 0;
    float audioVolume = 0;
    int CanRound = 0;
    int taked = 0;
    int GameRoundNum = 0;
    int difficulty = 0;
    int difficultyLock = 0;
    int secretHero = 0;
    int hero5 = 0;
    int hero6 = 0;
    int hero7 = 0;
    OrderedMap<std::string, int> Heroes;
    OrderedMap<std::string, int> Cards;
    OrderedMap<int, DeadData> DeadDatas;
    OrderedMap<int, DeadData> DeadDatasCur;
};

QB_JSON_RECORD(PlayerData, AutoFight, IsGuide, IsLook, Level, Exp, musicVolume, audioVolume, CanRound, taked,
               GameRoundNum, difficulty, difficultyLock, secretHero, hero5, hero6, hero7, Heroes, Cards, DeadDatas,
               DeadDatasCur)

// Statistics and pools of the run in progress.
struct CurGameRoundData {
    int IsGuide = 0;
    int common = 0;
    int elite = 0;
    int boss = 0;
    float Gold = 0;
    float Exp = 0;
    int pass = 0;
    std::string buzhuo;
    float Strength = 0;
    float Agility = 0;
    float Intellect = 0;
    float Luck = 0;
    float StrengthPer = 0;
    float AgilityPer = 0;
    float IntellectPer = 0;
    float LuckPer = 0;
    std::vector<std::string> eventNames;
    std::vector<CardData> card_config;
    std::vector<EquipData> weapon_config;
};

QB_JSON_RECORD(CurGameRoundData, IsGuide, common, elite, boss, Gold, Exp, pass, buzhuo, Strength, Agility, Intellect,
               Luck, StrengthPer, AgilityPer, IntellectPer, LuckPer, eventNames, card_config, weapon_config)

// Talent levels, the chosen gift cards and the excluded card tags.
struct GameGiftData {
    OrderedMap<std::string, int> gifts;
    std::vector<std::string> cards;
    std::vector<int> nocardtype;
};

QB_JSON_RECORD(GameGiftData, gifts, cards, nocardtype)

// The run's inventory.  Empty worn slots and deck slots hold nothing.
struct BackpackData {
    std::vector<std::optional<EquipProperty>> curEquips;
    std::vector<std::optional<SkillData>> curSkills;
    std::vector<EquipProperty> equips;
    OrderedMap<std::string, BackCard> cards;
    OrderedMap<std::string, float> medics;
};

QB_JSON_RECORD(BackpackData, curEquips, curSkills, equips, cards, medics)

// Chapter, stamina and node queue of the run.
struct SceneLevelData {
    float Tili = 0;
    int MaxTili = 0;
    std::string bg;
    int scene = 0;
    int boss = 0;
    int pray = 0;
    int prayNum = 0;
    int prayState = 0;
    std::vector<SceneGameData> scenes;
};

QB_JSON_RECORD(SceneLevelData, Tili, MaxTili, bg, scene, boss, pray, prayNum, prayState, scenes)

// Achievement progress and claimed rewards by achievement key.
struct AchieveData {
    OrderedMap<std::string, int> achieve;
    OrderedMap<std::string, int> tachieve;
};

QB_JSON_RECORD(AchieveData, achieve, tachieve)

// The whole profile and the run in progress.  Absent parts are nothing.
struct GameData {
    int version = 0;
    std::optional<::PlayerData> PlayerData;
    std::optional<::CurGameRoundData> CurGameRoundData;
    std::optional<::GameGiftData> GameGiftData;
    std::optional<RoleProperty> HeroData;
    std::optional<::BackpackData> BackpackData;
    std::optional<SceneLevelData> SceneData;
    std::optional<::AchieveData> AchieveData;
};
QB_JSON_RECORD(GameData, version, PlayerData, CurGameRoundData, GameGiftData, HeroData, BackpackData, SceneData,
               AchieveData)
