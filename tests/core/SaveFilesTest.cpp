// The eleven save files: a new profile, round trips, key order, and saves cut
// short at every step.
#include <gtest/gtest.h>

#include "core/state/MedicProperty.h"
#include "core/state/SaveFolder.h"
#include "engine/Log.h"
#include "tests/core/MidRunProfile.h"
#include "tests/core/SaveFixture.h"

namespace {

class SaveFilesTest : public SaveFixture {};

// The keys of a JSON object text, in order (top level only).
std::vector<std::string> TopKeys(const std::string& text) {
    json::Document doc;
    EXPECT_FALSE(doc.Parse(text));
    std::vector<std::string> keys;
    const json::Node root = doc.root();
    for (size_t i = 0; i < root.size(); ++i) keys.push_back(root.keyAt(i));
    return keys;
}

TEST_F(SaveFilesTest, FirstStartMakesANewProfileAndWritesElevenFiles) {
    FileMgr::LoadGame();
    ASSERT_TRUE(FileMgr::GameData);
    const GameData& g = *FileMgr::GameData;
    EXPECT_EQ(g.version, 81);
    ASSERT_TRUE(g.PlayerData);
    EXPECT_TRUE(g.PlayerData->AutoFight);
    EXPECT_EQ(g.PlayerData->Level, 1);
    EXPECT_EQ(g.PlayerData->difficultyLock, 2);
    EXPECT_FLOAT_EQ(g.PlayerData->musicVolume, 0.5f);
    EXPECT_FLOAT_EQ(g.PlayerData->audioVolume, 0.8f);
    // Locked in the table, unlocked in every new profile.
    EXPECT_EQ(*g.PlayerData->Cards.Get("c_183"), 1);
    EXPECT_EQ(*g.PlayerData->Cards.Get("c_1"), 1);
    EXPECT_EQ(*g.PlayerData->Cards.Get("c_2"), 0);
    // Every row of the hero table, monsters included.
    EXPECT_EQ(g.PlayerData->Heroes.size(), 3u);
    EXPECT_TRUE(g.PlayerData->Heroes.contains("m_1"));
    ASSERT_TRUE(g.GameGiftData);
    EXPECT_EQ(*g.GameGiftData->gifts.Get("gift1"), 1);
    EXPECT_EQ(*g.GameGiftData->gifts.Get("gift3"), 0);
    EXPECT_FALSE(g.CurGameRoundData);
    EXPECT_FALSE(g.HeroData);

    EXPECT_EQ(Read("version.txt"), "81");
    EXPECT_EQ(Read("round.txt"), "null");
    EXPECT_EQ(Read("role.txt"), "null");
    EXPECT_EQ(Read("pack.txt"), "null");
    EXPECT_EQ(Read("scene.txt"), "null");
    EXPECT_EQ(Read("cards.txt"), R"({"c_1":1,"c_183":1,"c_2":0})");
    EXPECT_EQ(Read("level.txt"), R"({"Level":1,"difficulty":0,"difficultyLock":2})");
    EXPECT_EQ(Read("heroes.txt"),
              R"({"GameRoundNum":0,"secretHero":0,"hero5":0,"hero6":0,"hero7":0,"Heroes":{"h_1":0,"h_5":0,"m_1":0}})");
    EXPECT_EQ(Read("player.txt"),
              R"({"AutoFight":true,"IsGuide":0,"IsLook":0,"Exp":0.0,"musicVolume":0.5,"audioVolume":0.8,)"
              R"("CanRound":0,"taked":0,"DeadDatas":{},"DeadDatasCur":{}})");
    EXPECT_EQ(Read("gift.txt"),
              R"({"gifts":{"gift3":0,"gift2":0,"gift1":1,"gift4":0},"cards":["z_1_1","z_1_1","z_1_1"],"nocardtype":[0,0,0]})");
    EXPECT_EQ(Read("achieve.txt"),
              R"({"achieve":{"l_1":0,"l_2":0,"h_1":0,"h_2":0},"tachieve":{"l_1":0,"l_2":0,"h_1":0,"h_2":0}})");
    // No leftovers of the staged write.
    for (const SaveFile& file : kSaveFiles) EXPECT_FALSE(Exists(engine::Files::TempPathFor(file.name))) << file.name;
    EXPECT_FALSE(Exists(NewGameDataMgr::kCommitMarker));
    // The hall-of-fame files are written only when a list changes.
    FileMgr::LoadBattleData();
    FileMgr::LoadBattleRole();
    EXPECT_TRUE(FileMgr::Battles.empty());
    EXPECT_TRUE(FileMgr::Fighters.empty());
    EXPECT_FALSE(Exists("battles.json"));
    EXPECT_FALSE(Exists("fighter.json"));
}

TEST_F(SaveFilesTest, NewProfileLoadsBackToTheSameFiles) {
    FileMgr::LoadGame();
    const auto first = OnDisk();
    ResetState();
    FileMgr::LoadGame();
    ASSERT_TRUE(FileMgr::GameData);
    EXPECT_EQ(NewGameDataMgr::SaveTexts(), first);
    EXPECT_FALSE(FileMgr::GameData->HeroData);
    EXPECT_FALSE(FileMgr::GameData->CurGameRoundData);
    ASSERT_TRUE(FileMgr::SaveGame());
    EXPECT_EQ(OnDisk(), first);
}

TEST_F(SaveFilesTest, MidRunProfileRoundTripsByteForByte) {
    FileMgr::LoadGame();
    FillMidRun(*FileMgr::GameData);
    ASSERT_TRUE(FileMgr::SaveGame());
    const auto saved = OnDisk();
    const std::string before = json::Write(*FileMgr::GameData);
    ResetState();
    FileMgr::LoadGame();
    ASSERT_TRUE(FileMgr::GameData);
    EXPECT_EQ(json::Write(*FileMgr::GameData), before);
    EXPECT_EQ(NewGameDataMgr::SaveTexts(), saved);

    const GameData& g = *FileMgr::GameData;
    // Empty slots stay empty; integer grave keys come back as numbers.
    ASSERT_EQ(g.BackpackData->curEquips.size(), 5u);
    EXPECT_FALSE(g.BackpackData->curEquips[3]);
    EXPECT_FALSE(g.BackpackData->curSkills[4]);
    EXPECT_TRUE(g.PlayerData->DeadDatas.contains(3));
    EXPECT_NE(saved[8].find("\"curEquips\":[{"), std::string::npos);
    EXPECT_NE(saved[8].find("},null,{"), std::string::npos);
    EXPECT_NE(saved[4].find("\"DeadDatas\":{\"1\":{"), std::string::npos);
}

TEST_F(SaveFilesTest, NullPartsOfTheHeroStayNull) {
    FileMgr::LoadGame();
    FillMidRun(*FileMgr::GameData);
    FileMgr::GameData->HeroData->CurChangeValue.reset();
    FileMgr::GameData->HeroData->mode.reset();
    ASSERT_TRUE(FileMgr::SaveGame());
    const std::string role = Read("role.txt");
    EXPECT_NE(role.find("\"mode\":null"), std::string::npos);
    EXPECT_NE(role.find("\"CurChangeValue\":null"), std::string::npos);
    ResetState();
    FileMgr::LoadGame();
    EXPECT_FALSE(FileMgr::GameData->HeroData->CurChangeValue);
    EXPECT_FALSE(FileMgr::GameData->HeroData->mode);
    EXPECT_TRUE(FileMgr::GameData->HeroData->EventProperty);
}

// Each written record lists its keys in the order of its declaration.
TEST_F(SaveFilesTest, KeysFollowDeclarationOrder) {
    FileMgr::LoadGame();
    FillMidRun(*FileMgr::GameData);
    const auto texts = NewGameDataMgr::SaveTexts();
    using Keys = std::vector<std::string>;
    EXPECT_EQ(TopKeys(texts[1]), (Keys{"GameRoundNum", "secretHero", "hero5", "hero6", "hero7", "Heroes"}));
    EXPECT_EQ(TopKeys(texts[3]), (Keys{"Level", "difficulty", "difficultyLock"}));
    EXPECT_EQ(TopKeys(texts[4]), (Keys{"AutoFight", "IsGuide", "IsLook", "Exp", "musicVolume", "audioVolume", "CanRound",
                                       "taked", "DeadDatas", "DeadDatasCur"}));
    EXPECT_EQ(TopKeys(texts[5]),
              (Keys{"IsGuide", "common", "elite", "boss", "Gold", "Exp", "pass", "buzhuo", "Strength", "Agility",
                    "Intellect", "Luck", "StrengthPer", "AgilityPer", "IntellectPer", "LuckPer", "eventNames",
                    "card_config", "weapon_config"}));
    EXPECT_EQ(TopKeys(texts[6]), (Keys{"gifts", "cards", "nocardtype"}));
    EXPECT_EQ(TopKeys(texts[7]), (Keys{"name", "Pic", "Pic1", "mode", "des", "level", "price", "scale", "propertys",
                                       "CurChangeValue", "EventProperty", "type", "exp", "skills", "ai"}));
    EXPECT_EQ(TopKeys(texts[8]), (Keys{"curEquips", "curSkills", "equips", "cards", "medics"}));
    EXPECT_EQ(TopKeys(texts[9]),
              (Keys{"Tili", "MaxTili", "bg", "scene", "boss", "pray", "prayNum", "prayState", "scenes"}));
    EXPECT_EQ(TopKeys(texts[10]), (Keys{"achieve", "tachieve"}));
    EXPECT_EQ(TopKeys(json::Write(FileMgr::GameData->HeroData->CurChangeValue)),
              (Keys{"curHp", "curMp", "maxHp", "maxMp"}));
    EXPECT_EQ(TopKeys(json::Write(FileMgr::GameData->HeroData->EventProperty)),
              (Keys{"Strength", "Agility", "Intellect", "Luck", "Mana_regeneration"}));
    EXPECT_EQ(TopKeys(json::Write(FileMgr::GameData->HeroData->ai[0])),
              (Keys{"hpPerMin", "mpPerMin", "hpPerMax", "mpPerMax", "skillNum", "skills"}));
    EXPECT_EQ(TopKeys(json::Write(*FileMgr::GameData->BackpackData->curEquips[0])),
              (Keys{"number", "type", "level", "rare", "name", "icon", "bg", "islock", "price", "propertys",
                    "attachpropertys", "skills", "mode"}));
    EXPECT_EQ(TopKeys(json::Write(FileMgr::GameData->SceneData->scenes[0])),
              (Keys{"canClose", "type", "scene", "cost", "icon", "des", "closeTip", "Button_text", "trainDatas",
                    "ExpPer", "monsterLevel"}));
    EXPECT_EQ(TopKeys(json::Write(FileMgr::GameData->PlayerData->DeadDatas.begin()->second)),
              (Keys{"equips", "skills"}));
    EXPECT_EQ(TopKeys(json::Write(MedicProperty{})), (Keys{"Number", "des", "Price", "pic", "Effect"}));
    // The equipment kind is written as its number.
    EXPECT_NE(json::Write(FileMgr::GameData->BackpackData->curEquips[2]).find("\"type\":2,"), std::string::npos);
}

TEST_F(SaveFilesTest, FieldListsNameEveryMember) {
    EXPECT_EQ(json::CheckFieldList<CurChangeValue>("CurChangeValue"), "");
    EXPECT_EQ(json::CheckFieldList<EventProperty>("EventProperty"), "");
    EXPECT_EQ(json::CheckFieldList<RoleAiData>("RoleAiData"), "");
    EXPECT_EQ(json::CheckFieldList<RoleProperty>("RoleProperty"), "");
    EXPECT_EQ(json::CheckFieldList<EquipProperty>("EquipProperty"), "");
    EXPECT_EQ(json::CheckFieldList<MedicProperty>("MedicProperty"), "");
    EXPECT_EQ(json::CheckFieldList<SceneGameData>("SceneGameData"), "");
    EXPECT_EQ(json::CheckFieldList<DeadData>("DeadData"), "");
    EXPECT_EQ(json::CheckFieldList<PlayerData>("PlayerData"), "");
    EXPECT_EQ(json::CheckFieldList<CurGameRoundData>("CurGameRoundData"), "");
    EXPECT_EQ(json::CheckFieldList<GameGiftData>("GameGiftData"), "");
    EXPECT_EQ(json::CheckFieldList<BackpackData>("BackpackData"), "");
    EXPECT_EQ(json::CheckFieldList<SceneLevelData>("SceneLevelData"), "");
    EXPECT_EQ(json::CheckFieldList<AchieveData>("AchieveData"), "");
    EXPECT_EQ(json::CheckFieldList<GameData>("GameData"), "");
    EXPECT_EQ(json::CheckFieldList<UnLockHero>("UnLockHero"), "");
    EXPECT_EQ(json::CheckFieldList<GameLevel>("GameLevel"), "");
    EXPECT_EQ(json::CheckFieldList<PlayerDataEx>("PlayerDataEx"), "");
    EXPECT_EQ(json::CheckFieldList<Battle>("Battle"), "");
    EXPECT_EQ(json::CheckFieldList<BattleEquip>("BattleEquip"), "");
    EXPECT_EQ(json::CheckFieldList<Fighter>("Fighter"), "");
}

TEST_F(SaveFilesTest, ExtraKeysLoadAndAreDroppedAtTheNextSave) {
    FileMgr::LoadGame();
    Write("heroes.txt", R"({"GameRoundNum":4,"future":[1,2],"secretHero":1,"hero5":0,"hero6":0,"hero7":0,"Heroes":{"h_1":2}})");
    ResetState();
    FileMgr::LoadGame();
    EXPECT_EQ(FileMgr::GameData->PlayerData->GameRoundNum, 4);
    EXPECT_EQ(FileMgr::GameData->PlayerData->secretHero, 1);
    ASSERT_TRUE(FileMgr::SaveGame());
    EXPECT_EQ(Read("heroes.txt"),
              R"({"GameRoundNum":4,"secretHero":1,"hero5":0,"hero6":0,"hero7":0,"Heroes":{"h_1":2}})");
}

// The very first save failing promises no previous save to fall back on.
TEST_F(SaveFilesTest, AFailedFirstSaveDoesNotPromiseAnEarlierOne) {
    ResetState();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::Files::SetWriteHook([](const std::string&) { return false; });
    engine::LogCapture log;
    FileMgr::NewGameData();  // a fresh profile saves at once
    engine::Files::SetWriteHook(nullptr);
    EXPECT_FALSE(Exists("version.txt"));
    EXPECT_TRUE(log.Contains("save failed while writing its files; there is no earlier save")) << log.Text();
    EXPECT_FALSE(log.Contains("previous save is kept")) << log.Text();
}

// A save that fails at any of the eleven files, or at its marker, leaves the
// previous profile whole.
TEST_F(SaveFilesTest, SaveCutShortAtAnyFileKeepsTheOldProfile) {
    FileMgr::LoadGame();
    const auto oldFiles = OnDisk();
    for (size_t failAt = 0; failAt <= kSaveFiles.size(); ++failAt) {
        SCOPED_TRACE("failing write " + std::to_string(failAt));
        FillMidRun(*FileMgr::GameData);
        FileMgr::GameData->PlayerData->GameRoundNum = 9;
        size_t writes = 0;
        engine::Files::SetWriteHook([&](const std::string&) { return writes++ != failAt; });
        engine::LogCapture log;
        EXPECT_FALSE(FileMgr::SaveGame());
        EXPECT_TRUE(log.Contains("previous save is kept"));
        engine::Files::SetWriteHook(nullptr);

        ResetState();  // the next start
        FileMgr::LoadGame();
        ASSERT_TRUE(FileMgr::GameData);
        EXPECT_EQ(FileMgr::GameData->PlayerData->GameRoundNum, 0);
        EXPECT_FALSE(FileMgr::GameData->HeroData);
        EXPECT_EQ(OnDisk(), oldFiles);
        for (const SaveFile& file : kSaveFiles) EXPECT_FALSE(Exists(engine::Files::TempPathFor(file.name)));
    }
}

// A crash before the marker was in place leaves temporary files that the
// next start removes.
TEST_F(SaveFilesTest, LeftoversOfASaveWithoutMarkerAreRemoved) {
    FileMgr::LoadGame();
    const auto oldFiles = OnDisk();
    Write("version.txt.tmp", "99");
    Write("pack.txt.tmp", "{");
    Write("save.commit.tmp", "version.txt\n");
    ResetState();
    FileMgr::LoadGame();
    EXPECT_EQ(OnDisk(), oldFiles);
    EXPECT_FALSE(Exists("version.txt.tmp"));
    EXPECT_FALSE(Exists("pack.txt.tmp"));
    EXPECT_FALSE(Exists("save.commit.tmp"));
    EXPECT_EQ(FileMgr::GameData->version, 81);
}

// A crash after the marker, with some files renamed and some not, is
// finished at the next start: the whole new profile loads.
TEST_F(SaveFilesTest, CrashDuringTheCommitFinishesAtTheNextStart) {
    FileMgr::LoadGame();
    FillMidRun(*FileMgr::GameData);
    const auto newTexts = NewGameDataMgr::SaveTexts();
    for (size_t stopAt = 0; stopAt < kSaveFiles.size(); ++stopAt) {
        SCOPED_TRACE("stopping before rename " + std::to_string(stopAt));
        ResetState();
        FileMgr::NewGameData();  // back to the new profile on disk
        const auto oldFiles = OnDisk();
        FillMidRun(*FileMgr::GameData);
        NewGameDataMgr::SetCommitHook([&](size_t i) { return i != stopAt; });
        EXPECT_FALSE(FileMgr::SaveGame());
        NewGameDataMgr::SetCommitHook(nullptr);
        EXPECT_TRUE(Exists(NewGameDataMgr::kCommitMarker));
        // On disk now: the first stopAt files new, the rest old.
        for (size_t i = 0; i < oldFiles.size(); ++i)
            EXPECT_EQ(Read(kSaveFiles[i].name), i < stopAt ? newTexts[i] : oldFiles[i]);

        ResetState();
        FileMgr::LoadGame();
        ASSERT_TRUE(FileMgr::GameData);
        EXPECT_EQ(NewGameDataMgr::SaveTexts(), newTexts);
        EXPECT_EQ(OnDisk(), newTexts);
        EXPECT_FALSE(Exists(NewGameDataMgr::kCommitMarker));
    }
}

}  // namespace
