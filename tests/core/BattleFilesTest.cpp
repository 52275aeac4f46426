// The hall-of-fame snapshot and the two list files.
#include <gtest/gtest.h>

#include "tests/core/MidRunProfile.h"
#include "tests/core/SaveFixture.h"

namespace {

class BattleFilesTest : public SaveFixture {
protected:
    // The order is fixed: NewGameData creates the object that FillMidRun then fills, so each test
    // starts from the same profile in the middle of a run.
    void SetUp() override {
        SaveFixture::SetUp();
        FileMgr::NewGameData();
        FillMidRun(*FileMgr::GameData);
    }
    // Reads the static pointer at each call, so it follows GameData when that is replaced.
    GameData& G() { return *FileMgr::GameData; }
};

TEST_F(BattleFilesTest, SnapshotFoldsTheRunsBoostsIntoTheStats) {
    RoleProperty& hero = *G().HeroData;
    hero.propertys = {};
    hero.propertys["Strength"] = 10;
    hero.propertys["Agility"] = 5;
    hero.propertys["Lucky"] = 2;
    hero.propertys["Mana_regeneration"] = 1;
    hero.propertys["Att"] = 7;
    // In order of use below, 2 goes to Strength, 1 to Agility, 3 to Lucky and 0.5 to
    // Mana_regeneration, which becomes 1.5. The 4 finds no stat in the hero's map and leaves no
    // trace in the snapshot.
    hero.EventProperty = EventProperty{2, 1, 4, 3, 0.5f};
    G().GameGiftData->gifts["gift2"] = 1;
    G().GameGiftData->gifts["gift3"] = 2;
    G().BackpackData->medics["Strength"] = 3;
    G().BackpackData->medics["Agility"] = 0;
    CurGameRoundData& r = *G().CurGameRoundData;
    r.Strength = 4;
    // The Per fields are extra shares, so the factor is 1 + value: 0.5 multiplies by 1.5 and 0
    // changes nothing.
    r.StrengthPer = 0.5f;
    r.Agility = 0;
    r.AgilityPer = 0;
    r.Luck = 1;
    r.LuckPer = 1;

    const Battle b = FileMgr::CreateBattleRole();
    // (10 + (2 + 1 + 3) + 4) x 1.5 = 30; (5 + (1 + 2 + 0) + 0) x 1 = 8; (2 + 3 + 1) x 2 = 12.
    EXPECT_EQ(json::Write(b.propertys), R"({"Strength":30.0,"Agility":8.0,"Lucky":12.0,"Mana_regeneration":1.5,"Att":7.0})");
    EXPECT_EQ(b.version, 81);
    EXPECT_EQ(b.name, "h_1");
    EXPECT_EQ(b.level, 7);
    EXPECT_EQ(b.win, 0);
    EXPECT_EQ(b.all, 0);
    EXPECT_EQ(b.gl, 345);
    EXPECT_EQ(b.bz, "none");
}

// With no bonus at all the base values come out unchanged, and the snapshot gains no stats that
// the hero's map lacks.
TEST_F(BattleFilesTest, MissingTalentOrPotionKeysCountAsZero) {
    RoleProperty& hero = *G().HeroData;
    hero.propertys = {};
    hero.propertys["Strength"] = 10;
    hero.propertys["Intellect"] = 10;
    hero.EventProperty = EventProperty{};
    G().GameGiftData->gifts = {};
    G().BackpackData->medics = {};
    *G().CurGameRoundData = CurGameRoundData{};
    const Battle b = FileMgr::CreateBattleRole();
    EXPECT_EQ(json::Write(b.propertys), R"({"Strength":10.0,"Intellect":10.0})");
}

// An empty slot stays in its place as null instead of being dropped, so an index in the snapshot
// still equals the slot number.
TEST_F(BattleFilesTest, EmptySlotsAreNullAndExtraStatsAreAdded) {
    BackpackData& pack = *G().BackpackData;
    pack.curSkills.resize(4);
    pack.curSkills[3].reset();
    pack.curEquips[4].reset();
    EquipProperty& piece = *pack.curEquips[0];
    piece.propertys = {};
    piece.propertys["Att"] = 10;
    piece.attachpropertys = {};
    // Extra stats are added key by key: Att becomes 10 + 5 = 15, while Dodge, found only among the
    // extras, is appended with its 2.
    piece.attachpropertys["Att"] = 5;
    piece.attachpropertys["Dodge"] = 2;
    const Battle b = FileMgr::CreateBattleRole();
    ASSERT_EQ(b.skills.size(), 4u);
    EXPECT_EQ(b.skills[0], std::optional<std::string>("z_0_1"));
    EXPECT_FALSE(b.skills[3]);
    ASSERT_EQ(b.equips.size(), 5u);
    EXPECT_FALSE(b.equips[3]);
    EXPECT_FALSE(b.equips[4]);
    ASSERT_TRUE(b.equips[0]);
    EXPECT_EQ(json::Write(*b.equips[0]), R"({"name":"w_0","level":0,"propertys":{"Att":15.0,"Dodge":2.0},"skills":["ws_1","ws_2"]})");
    const std::string text = json::Write(b);
    EXPECT_NE(text.find(R"("skills":["z_0_1","z_1_1","z_2_1",null])"), std::string::npos);
    // The key order is also the QR payload's.
    json::Document doc;
    ASSERT_FALSE(doc.Parse(text));
    std::string keys;
    // Joining the keys in file order checks names and order in one comparison, so moving a field
    // fails as surely as renaming it.
    for (size_t i = 0; i < doc.root().size(); ++i) keys += doc.root().keyAt(i) + " ";
    EXPECT_EQ(keys, "UUid version name level win all propertys skills equips bz gl ");
}

TEST_F(BattleFilesTest, IdentifierIsLocalTicksFollowedByARandomNumber) {
    const Battle b = FileMgr::CreateBattleRole();
    // The ticks take 18 digits, so 19 is the shortest length that leaves room for at least one
    // digit of the random number.
    ASSERT_GE(b.UUid.size(), 19u);
    for (char c : b.UUid) EXPECT_TRUE(c >= '0' && c <= '9') << b.UUid;
    // Ticks of this century start with 63...
    EXPECT_EQ(b.UUid.substr(0, 2), "63");
}

TEST_F(BattleFilesTest, ListsRoundTripAndIndentedFilesLoadTheSame) {
    FileMgr::Battles = {FileMgr::CreateBattleRole()};
    FileMgr::Battles[0].UUid = "638000000000000000123";
    FileMgr::Battles[0].name = "英 雄";  // white space inside texts is written escaped
    Fighter f;
    f.UUid = "638000000000000000123";
    f.win = 1;
    FileMgr::Fighters = {f};
    ASSERT_TRUE(FileMgr::SaveBattleData());
    ASSERT_TRUE(FileMgr::SaveBattleRole());
    const std::string battles = Read("battles.json");
    EXPECT_EQ(Read("fighter.json"), R"([{"UUid":"638000000000000000123","fight":0,"win":1,"lose":0}])");

    // Memory is cleared before loading, so what the lists hold afterwards can only have come from
    // the files.
    ResetState();
    FileMgr::LoadBattleData();
    FileMgr::LoadBattleRole();
    ASSERT_EQ(FileMgr::Battles.size(), 1u);
    EXPECT_EQ(FileMgr::Battles[0].name, "英 雄");
    ASSERT_EQ(FileMgr::Fighters.size(), 1u);
    EXPECT_EQ(FileMgr::Fighters[0].win, 1);

    // The same list written with indentation and line breaks.
    std::string pretty;
    // The break goes in after each comma and opening bracket without regard to quotes, so the
    // texts in this list must not contain those characters or they would be changed.
    for (char c : battles) {
        pretty += c;
        if (c == ',' || c == '{' || c == '[') pretty += "\n    ";
    }
    Write("battles.json", pretty);
    // Written from the lists loaded above, before they are cleared again. Comparing the written
    // text covers each saved field at once.
    const std::string compact = json::Write(FileMgr::Battles);
    ResetState();
    FileMgr::LoadBattleData();
    EXPECT_EQ(json::Write(FileMgr::Battles), compact);
}

}  // namespace
