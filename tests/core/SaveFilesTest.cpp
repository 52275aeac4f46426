// The eleven save files: a new profile, round trips, key order, and saves cut
// short at every step.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <functional>

#include "core/state/MedicProperty.h"
#include "core/state/SaveFolder.h"
#include "engine/Log.h"
#include "tests/core/MidRunProfile.h"
#include "tests/core/SaveFixture.h"

namespace {

// The empty subclass gives these tests a suite name of their own and takes all its set-up from
// SaveFixture. Lists from OnDisk and SaveTexts are compared index by index in the order of
// kSaveFiles, so 1 is heroes.txt, 5 is round.txt, 7 is role.txt and 10 is achieve.txt; moving an
// entry of that table moves the indices used below.
class SaveFilesTest : public SaveFixture {};

// The keys of a JSON object text, in order (top level only).
std::vector<std::string> TopKeys(const std::string& text) {
    // Parse gives a true value on an error, so false means the text was read. This has to be an
    // EXPECT: ASSERT macros return without a value, which a function returning a vector cannot do.
    json::Document doc;
    EXPECT_FALSE(doc.Parse(text));
    std::vector<std::string> keys;
    const json::Node root = doc.root();
    for (size_t i = 0; i < root.size(); ++i) keys.push_back(root.keyAt(i));
    return keys;
}

// Checks the new profile twice, in memory and as exact file texts. SaveGame is never called here,
// so the files read below were written by LoadGame itself.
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
    // c_2 staying 0 shows that c_183 is a special case and not the result of unlocking every card.
    EXPECT_EQ(*g.PlayerData->Cards.Get("c_1"), 1);
    EXPECT_EQ(*g.PlayerData->Cards.Get("c_2"), 0);
    // Every row of the hero table, monsters included.
    EXPECT_EQ(g.PlayerData->Heroes.size(), 3u);
    EXPECT_TRUE(g.PlayerData->Heroes.contains("m_1"));
    ASSERT_TRUE(g.GameGiftData);
    EXPECT_EQ(*g.GameGiftData->gifts.Get("gift1"), 1);
    EXPECT_EQ(*g.GameGiftData->gifts.Get("gift3"), 0);
    // A new profile has no run and no hero. These empty parts are still written, as the text null,
    // so all eleven files exist from the first start.
    EXPECT_FALSE(g.CurGameRoundData);
    EXPECT_FALSE(g.HeroData);

    EXPECT_EQ(Read("version.txt"), "81");
    EXPECT_EQ(Read("round.txt"), "null");
    EXPECT_EQ(Read("role.txt"), "null");
    EXPECT_EQ(Read("pack.txt"), "null");
    EXPECT_EQ(Read("scene.txt"), "null");
    // The card keys stand in text order, where c_183 comes before c_2, while gift.txt below starts
    // with gift3. The whole text is compared, so a change in either order fails.
    EXPECT_EQ(Read("cards.txt"), R"({"c_1":1,"c_183":1,"c_2":0})");
    EXPECT_EQ(Read("level.txt"), R"({"Level":1,"difficulty":0,"difficultyLock":2})");
    // One PlayerData object is spread over several files: its heroes and run counter are here, its
    // cards in cards.txt, its levels in level.txt and the rest in player.txt.
    EXPECT_EQ(Read("heroes.txt"),
              R"({"GameRoundNum":0,"secretHero":0,"hero5":0,"hero6":0,"hero7":0,"Heroes":{"h_1":0,"h_5":0,"m_1":0}})");
    // Exp is written as 0.0 and CanRound as 0: a floating value keeps its decimal point even when
    // it is whole, and the byte comparisons rely on that.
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
    // Loading lists that have no file leaves them empty and must not create the files either,
    // which the Exists checks below confirm.
    FileMgr::LoadBattleRole();
    EXPECT_TRUE(FileMgr::Battles.empty());
    EXPECT_TRUE(FileMgr::Fighters.empty());
    EXPECT_FALSE(Exists("battles.json"));
    EXPECT_FALSE(Exists("fighter.json"));
}

// A null round, hero, pack and scene must survive a load as null; if loading filled them with
// default objects, the texts would differ from the first ones.
TEST_F(SaveFilesTest, NewProfileLoadsBackToTheSameFiles) {
    FileMgr::LoadGame();
    const auto first = OnDisk();
    ResetState();
    FileMgr::LoadGame();
    ASSERT_TRUE(FileMgr::GameData);
    // Compared before SaveGame runs, so this tests the loaded profile itself. The OnDisk check at
    // the end would also pass if the save had found nothing to write.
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
    // The whole profile as one text is a second witness beside the eleven files: a member that
    // none of the files carried would come back with its default and differ here, provided it was
    // set to something else.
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
    // JSON object keys are strings, so the file holds "1" where the map has the number 1. Looking
    // up the integer 3 shows that the keys were converted back on loading.
    EXPECT_TRUE(g.PlayerData->DeadDatas.contains(3));
    EXPECT_NE(saved[8].find("\"curEquips\":[{"), std::string::npos);
    // The null has to stand between its neighbours. Dropping empty slots would shift the later
    // equipment to a lower index on the next load.
    EXPECT_NE(saved[8].find("},null,{"), std::string::npos);
    EXPECT_NE(saved[4].find("\"DeadDatas\":{\"1\":{"), std::string::npos);
}

// Empties two parts of a hero that is otherwise filled, and checks that each is written as an
// explicit null and loads as empty again.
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
    // A part that was not reset must still be there, so the two nulls above are not the result of
    // the whole hero failing to load its parts.
    EXPECT_TRUE(FileMgr::GameData->HeroData->EventProperty);
}

// Each written record lists its keys in the order of its declaration.
TEST_F(SaveFilesTest, KeysFollowDeclarationOrder) {
    FileMgr::LoadGame();
    // In a new profile the round, role, pack and scene texts are null and have no keys to compare,
    // so the profile must be filled first.
    FillMidRun(*FileMgr::GameData);
    const auto texts = NewGameDataMgr::SaveTexts();
    using Keys = std::vector<std::string>;
    // Indices 0 and 2 are left out: version.txt is a bare number, and the keys of cards.txt are
    // card ids from a table, not declared members.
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
    // FillMidRun has to leave at least one entry in ai, curEquips, scenes and DeadDatas, because
    // the first element of each is read directly here and below.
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
    // A default object is enough, as the keys and their order do not depend on the values.
    EXPECT_EQ(TopKeys(json::Write(MedicProperty{})), (Keys{"Number", "des", "Price", "pic", "Effect"}));
    // The equipment kind is written as its number.
    EXPECT_NE(json::Write(FileMgr::GameData->BackpackData->curEquips[2]).find("\"type\":2,"), std::string::npos);
}

// CheckFieldList gives an empty text when the list agrees with the type, and otherwise a text that
// the failed comparison prints. A type is checked only if it has a line here, so a newly saved
// record needs one too.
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

// Puts an unknown key, future, between two known ones, so the keys after it must still be read.
// The next save writes the known keys alone.
TEST_F(SaveFilesTest, ExtraKeysLoadAndAreDroppedAtTheNextSave) {
    FileMgr::LoadGame();
    Write("heroes.txt", R"({"GameRoundNum":4,"future":[1,2],"secretHero":1,"hero5":0,"hero6":0,"hero7":0,"Heroes":{"h_1":2}})");
    ResetState();
    FileMgr::LoadGame();
    EXPECT_EQ(FileMgr::GameData->PlayerData->GameRoundNum, 4);
    EXPECT_EQ(FileMgr::GameData->PlayerData->secretHero, 1);
    ASSERT_TRUE(FileMgr::SaveGame());
    // Heroes still holds h_1 alone: loading a file does not add the other rows of the hero table,
    // h_5 and m_1, which a new profile has.
    EXPECT_EQ(Read("heroes.txt"),
              R"({"GameRoundNum":4,"secretHero":1,"hero5":0,"hero6":0,"hero7":0,"Heroes":{"h_1":2}})");
}

// The very first save failing promises no previous save to fall back on.
TEST_F(SaveFilesTest, AFailedFirstSaveDoesNotPromiseAnEarlierOne) {
    ResetState();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // A write hook that returns false makes that write fail, so here not even the first file can
    // be staged.
    engine::Files::SetWriteHook([](const std::string&) { return false; });
    engine::LogCapture log;
    FileMgr::NewGameData();  // a fresh profile saves at once
    engine::Files::SetWriteHook(nullptr);
    EXPECT_FALSE(Exists("version.txt"));
    EXPECT_TRUE(log.Contains("save failed while writing its files; there is no earlier save")) << log.Text();
    EXPECT_FALSE(log.Contains("previous save is kept")) << log.Text();
}

// A save that fails at any file it writes, or at its marker, leaves the
// previous profile whole.  It writes the files whose text changed, each
// once, then the marker.
TEST_F(SaveFilesTest, SaveCutShortAtAnyFileKeepsTheOldProfile) {
    // Runs once with a small change and once with all the files changed, since the number of
    // writes, and so of places to fail, depends on how many texts differ.
    for (Change change : {Change::AStep, Change::EveryFile}) {
        const auto oldFiles = StartSave(change);
        const auto newTexts = NewGameDataMgr::SaveTexts();
        const auto changed = Changed(oldFiles, newTexts);
        // At least two files must change, because a save of a single file writes no marker and the
        // list of expected writes below would be wrong.
        ASSERT_GE(changed.size(), change == Change::EveryFile ? kSaveFiles.size() : 2u);
        std::vector<std::string> expectedWrites;
        // The write hook is given the path of the final file, not of its temporary one, so the
        // expected paths carry no temporary suffix.
        for (const std::string& name : changed) expectedWrites.push_back(Path(name));
        expectedWrites.push_back(Path(NewGameDataMgr::kCommitMarker));
        // Each pass ends by loading the old profile, so the next pass needs this copy to put the
        // changed one back into memory before saving again.
        const GameData state = *FileMgr::GameData;
        // The marker counts as a write too: with 2 changed files there are 3 passes, failing at
        // write 0, at write 1 and at the marker, write 2.
        for (size_t failAt = 0; failAt < expectedWrites.size(); ++failAt) {
            SCOPED_TRACE(std::to_string(changed.size()) + " files changed, failing write " + std::to_string(failAt));
            FileMgr::GameData = state;
            std::vector<std::string> writes;
            engine::Files::SetWriteHook([&](const std::string& path) {
                // The path is recorded before the verdict, so the failing write is in the list as
                // well. With failAt 0 the first call makes the size 1, equal to failAt + 1, and is
                // refused.
                writes.push_back(path);
                return writes.size() != failAt + 1;
            });
            engine::LogCapture log;
            EXPECT_FALSE(FileMgr::SaveGame());
            EXPECT_TRUE(log.Contains("previous save is kept"));
            engine::Files::SetWriteHook(nullptr);
            // The list must end at the failing write: a save that went on to later files after a
            // failure would record more than failAt + 1 paths.
            EXPECT_EQ(writes, std::vector<std::string>(expectedWrites.begin(), expectedWrites.begin() + failAt + 1));

            ResetState();  // the next start
            FileMgr::LoadGame();
            ASSERT_TRUE(FileMgr::GameData);
            EXPECT_EQ(FileMgr::GameData->PlayerData->GameRoundNum, 0);
            EXPECT_FALSE(FileMgr::GameData->HeroData);
            EXPECT_EQ(OnDisk(), oldFiles);
            for (const SaveFile& file : kSaveFiles) EXPECT_FALSE(Exists(engine::Files::TempPathFor(file.name)));
        }
    }
}

// A save rewrites only the files whose text changed; one that changes
// nothing touches no file at all.
TEST_F(SaveFilesTest, SaveRewritesOnlyTheFilesThatChanged) {
    FileMgr::LoadGame();
    FillMidRun(*FileMgr::GameData);
    ASSERT_TRUE(FileMgr::SaveGame());
    // Inode numbers show whether a file was replaced even when its text is the same. A staged file
    // exists beside the old one before it is renamed over it, so a replaced file has a different
    // number, while an untouched one keeps its own.
    auto inodes = [&] {
        std::vector<ino_t> out;
        for (const SaveFile& file : kSaveFiles) {
            struct stat st {};
            EXPECT_EQ(::stat(Path(file.name).c_str(), &st), 0) << file.name;
            // A failed stat still pushes the zeroed number, so the list keeps one entry per file
            // and its indices stay in line with kSaveFiles.
            out.push_back(st.st_ino);
        }
        return out;
    };
    const struct {
        const char* label;
        std::function<void(GameData&)> step;
        std::vector<std::string> rewritten;
    } cases[] = {
        {"nothing changed", [](GameData&) {}, {}},
        {"gold and the hero's level",
         [](GameData& g) {
             g.CurGameRoundData->Gold += 1;
             g.HeroData->level += 1;
         },
         {"round.txt", "role.txt"}},
        {"an achievement", [](GameData& g) { g.AchieveData->achieve["l_2"] = 1; }, {"achieve.txt"}},
    };
    // The cases build on one another: each changes the profile the last one saved, with no reset
    // between, so the inodes are read afresh every time.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto before = inodes();
        c.step(*FileMgr::GameData);
        std::vector<std::string> writes;
        engine::Files::SetWriteHook([&](const std::string& path) {
            // Keeps the part after the last slash, so a path ending in /round.txt is recorded as
            // round.txt and can be compared with the table of cases.
            writes.push_back(path.substr(path.find_last_of('/') + 1));
            return true;
        });
        ASSERT_TRUE(FileMgr::SaveGame());
        engine::Files::SetWriteHook(nullptr);
        std::vector<std::string> expected = c.rewritten;
        // Two files or more go through the commit marker.
        if (expected.size() > 1) expected.push_back(NewGameDataMgr::kCommitMarker);
        EXPECT_EQ(writes, expected);
        const auto after = inodes();
        for (size_t i = 0; i < kSaveFiles.size(); ++i) {
            const bool rewritten = std::find(c.rewritten.begin(), c.rewritten.end(), kSaveFiles[i].name) !=
                                   c.rewritten.end();
            // Works in both directions: a changed file must have a new inode, and an unchanged one
            // must keep its old one.
            EXPECT_EQ(after[i] != before[i], rewritten) << kSaveFiles[i].name;
        }
        EXPECT_EQ(OnDisk(), NewGameDataMgr::SaveTexts());
        EXPECT_FALSE(Exists(NewGameDataMgr::kCommitMarker));
    }
}

// A save that changes one file commits it by its rename alone: cut before
// it, the next start discards the staged file and loads the old profile;
// after it, the new one.
TEST_F(SaveFilesTest, OneChangedFileIsCommittedByItsRename) {
    for (bool cut : {true, false}) {
        SCOPED_TRACE(cut ? "cut before the rename" : "not cut");
        ResetState();
        FileMgr::NewGameData();
        const auto oldFiles = OnDisk();
        FileMgr::GameData->AchieveData->achieve["l_2"] = 1;
        const auto newTexts = NewGameDataMgr::SaveTexts();
        // The test depends on exactly one text differing; a second one would bring in the marker
        // and a different way of committing.
        ASSERT_EQ(Changed(oldFiles, newTexts), std::vector<std::string>{"achieve.txt"});
        std::vector<size_t> renames;
        // The commit hook runs before each rename with the file's index in kSaveFiles. Returning
        // false stops the save there as a crash would, leaving the disk as it is.
        NewGameDataMgr::SetCommitHook([&](size_t i) {
            renames.push_back(i);
            return !cut;
        });
        EXPECT_EQ(FileMgr::SaveGame(), !cut);
        NewGameDataMgr::SetCommitHook(nullptr);
        EXPECT_EQ(renames, std::vector<size_t>{IndexOf("achieve.txt")});
        // Holds for both passes: with one file there is nothing that could be half done, so the
        // rename decides alone and no marker is needed.
        EXPECT_FALSE(Exists(NewGameDataMgr::kCommitMarker));
        EXPECT_EQ(Exists("achieve.txt.tmp"), cut);

        ResetState();
        FileMgr::LoadGame();
        ASSERT_TRUE(FileMgr::GameData);
        // With no marker beside it, a staged achieve.txt.tmp does not count as a save, so the cut
        // pass must load the old text and not the staged one.
        EXPECT_EQ(OnDisk(), cut ? oldFiles : newTexts);
        EXPECT_EQ(NewGameDataMgr::SaveTexts(), cut ? oldFiles : newTexts);
        EXPECT_FALSE(Exists("achieve.txt.tmp"));
    }
}

// A crash before the marker was in place leaves temporary files that the
// next start removes.
TEST_F(SaveFilesTest, LeftoversOfASaveWithoutMarkerAreRemoved) {
    FileMgr::LoadGame();
    const auto oldFiles = OnDisk();
    // 99 is a readable version, so if staged files were used without a marker, the version check
    // at the end would see 99 instead of 81.
    Write("version.txt.tmp", "99");
    Write("pack.txt.tmp", "{");
    // This is the marker's own temporary file. It names version.txt, but until it is renamed into
    // place it must not commit anything.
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
// finished at the next start: the whole new profile loads.  The commit is
// stopped before each rename it makes, and it makes one for each file whose
// text changed.
TEST_F(SaveFilesTest, CrashDuringTheCommitFinishesAtTheNextStart) {
    for (Change change : {Change::AStep, Change::EveryFile}) {
        // This first start only finds out which files change, and so how many stops to try. Each
        // pass below starts again from StartSave, because the previous one has altered the disk.
        const auto probe = StartSave(change);
        const auto changed = Changed(probe, NewGameDataMgr::SaveTexts());
        ASSERT_GE(changed.size(), change == Change::EveryFile ? kSaveFiles.size() : 2u);
        std::vector<size_t> expectedRenames;
        for (const std::string& name : changed) expectedRenames.push_back(IndexOf(name));
        // The bound is inclusive: with 2 changed files, stopAt 0 and 1 cut the commit before the
        // first and second rename, and stopAt 2 lets it run to its end.
        for (size_t stopAt = 0; stopAt <= changed.size(); ++stopAt) {
            SCOPED_TRACE(std::to_string(changed.size()) + " files changed, stopping before rename " +
                         std::to_string(stopAt));
            const auto oldFiles = StartSave(change);
            const auto newTexts = NewGameDataMgr::SaveTexts();
            std::vector<size_t> renames;
            NewGameDataMgr::SetCommitHook([&](size_t i) {
                renames.push_back(i);
                // With stopAt 1 the first call makes the size 1 and goes on, and the second makes
                // it 2 and stops, so exactly stopAt renames are done. When stopAt equals the
                // number of files, the size never reaches stopAt + 1.
                return renames.size() != stopAt + 1;
            });
            const bool saved = FileMgr::SaveGame();
            NewGameDataMgr::SetCommitHook(nullptr);
            if (stopAt == changed.size()) {
                // Not stopped: every rename the commit made, in table order.
                EXPECT_TRUE(saved);
                EXPECT_EQ(renames, expectedRenames);
                EXPECT_EQ(OnDisk(), newTexts);
                continue;
            }
            EXPECT_FALSE(saved);
            EXPECT_TRUE(Exists(NewGameDataMgr::kCommitMarker));
            // On disk now: the changed files before the stop new, the rest old.
            for (size_t i = 0; i < oldFiles.size(); ++i) {
                const auto at = std::find(expectedRenames.begin(), expectedRenames.end(), i);
                // A file is new only if its place in the list of renames is before the stop. With
                // renames 5 and 7 and stopAt 1, file 5 is at place 0 and new, file 7 at place 1
                // and still old, and an index not in the list is old.
                const bool renamed = at != expectedRenames.end() && size_t(at - expectedRenames.begin()) < stopAt;
                EXPECT_EQ(Read(kSaveFiles[i].name), renamed ? newTexts[i] : oldFiles[i]) << kSaveFiles[i].name;
            }

            ResetState();
            FileMgr::LoadGame();
            ASSERT_TRUE(FileMgr::GameData);
            // Once the marker is in place recovery goes forward, never back: even at stopAt 0,
            // with no file renamed yet, the new profile must load.
            EXPECT_EQ(NewGameDataMgr::SaveTexts(), newTexts);
            EXPECT_EQ(OnDisk(), newTexts);
            EXPECT_FALSE(Exists(NewGameDataMgr::kCommitMarker));
        }
    }
}

// What an older build wrote in the marker: FNV-1a over the text a byte at a
// time, untagged.
std::string OlderChecksum(const std::string& text) {
    std::uint64_t h = 1469598103934665603ULL;
    for (char c : text) {
        // The cast keeps a byte of 0x80 or more from being sign-extended where char is signed:
        // 0xE8 would otherwise become 0xFFFFFFFFFFFFFFE8 and flip the upper bits of the sum. Names
        // in UTF-8 contain such bytes.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    // Sixteen hexadecimal digits and the closing null. The 016 in the format pads small sums with
    // zeros, so the width is the same for any text.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

// A marker left by an older build (checksums a byte at a time, or names
// alone) is still read at the next start: finished when its files are the
// ones it describes, not used when one is not.
TEST_F(SaveFilesTest, MarkersOfOlderBuildsAreStillFinished) {
    enum class Format { ByteSums, WrongByteSum, NamesOnly };
    const struct {
        const char* label;
        Format format;
        size_t stopAt;  // renames made before the crash
        bool loadsNew;
    } cases[] = {
        {"checksums a byte at a time", Format::ByteSums, 1, true},
        {"checksums a byte at a time, nothing renamed", Format::ByteSums, 0, true},
        {"a byte-at-a-time checksum that does not match", Format::WrongByteSum, 0, false},
        {"names only", Format::NamesOnly, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto oldFiles = StartSave(Change::AStep);
        const auto newTexts = NewGameDataMgr::SaveTexts();
        size_t renames = 0;
        // Compares before it counts: with stopAt 1 the first call sees 0 and lets the rename
        // happen, the second sees 1 and stops, leaving one file renamed and the others staged.
        NewGameDataMgr::SetCommitHook([&](size_t) { return renames++ != c.stopAt; });
        EXPECT_FALSE(FileMgr::SaveGame());
        NewGameDataMgr::SetCommitHook(nullptr);
        ASSERT_TRUE(Exists(NewGameDataMgr::kCommitMarker));
        // The tag w64: must be in the marker just written, which shows that the untagged one put
        // in its place below really is a different format.
        EXPECT_NE(Read(NewGameDataMgr::kCommitMarker).find(" w64:"), std::string::npos);
        // The same commit as an older build would have described it.
        std::string marker;
        // Lists all the files with their new texts, not only the changed ones. Those that were
        // renamed or never changed have no staged file and are found in place. A text of 81 gives
        // a line with the name, the size 2 and the sum.
        for (size_t i = 0; i < kSaveFiles.size(); ++i) {
            marker += kSaveFiles[i].name;
            if (c.format != Format::NamesOnly) {
                // The wrong sum: role.txt's text with one byte more.
                const bool wrong =
                    c.format == Format::WrongByteSum && std::string_view(kSaveFiles[i].name) == "role.txt";
                // The size is that of the real text even in the wrong case, so only the checksum
                // can tell that role.txt is not the file described.
                marker += " " + std::to_string(newTexts[i].size()) + " " +
                          OlderChecksum(newTexts[i] + (wrong ? "x" : ""));
            }
            marker += "\n";
        }
        Write(NewGameDataMgr::kCommitMarker, marker);

        ResetState();
        FileMgr::LoadGame();
        ASSERT_TRUE(FileMgr::GameData);
        // The mismatch case stops before any rename, so the old files are still whole and turning
        // the marker down must give back exactly the old profile.
        EXPECT_EQ(NewGameDataMgr::SaveTexts(), c.loadsNew ? newTexts : oldFiles);
        EXPECT_EQ(OnDisk(), c.loadsNew ? newTexts : oldFiles);
        EXPECT_FALSE(Exists(NewGameDataMgr::kCommitMarker));
        // The staged files must be gone in every case, whether they were renamed into place or the
        // marker was turned down.
        for (const SaveFile& file : kSaveFiles) EXPECT_FALSE(Exists(engine::Files::TempPathFor(file.name)));
    }
}

}  // namespace
