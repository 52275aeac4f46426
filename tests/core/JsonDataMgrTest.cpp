/*
 * Loads the fixture tables with Init and checks the static lookups that answer from them: which
 * file a row came from, which of two equal keys wins, and which keys find nothing. The tables are
 * static and outlive the store object, so the fixtures call Clear after each test. A second
 * fixture spoils one file in a copied folder and checks the text of LastError and how far the
 * reading got. The last tests need no tables: they check the field lists of the config records,
 * the written text of one record and the title helpers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "core/config/CommonConfig.h"
#include "core/config/ConfigTables.h"
#include "core/config/JsonDataMgr.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {

const std::string kTables = std::string(QUORBANT_TEST_DIR) + "/core/fixtures/tables";

// Holds the store that Init fills. The tests then go through static functions and tables, so the
// store is mentioned again only where GetMe must return its address.
class JsonDataMgrTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test dereferences a lookup
    // result after a failed load.
    void SetUp() override { ASSERT_TRUE(store.Init(kTables)) << store.LastError(); }
    // Without this the static tables would carry the rows of one test, including its edits, into
    // the next.
    void TearDown() override { JsonDataMgr::Clear(); }
    JsonDataMgr store;
};

TEST_F(JsonDataMgrTest, ReadsEveryFileUnderItsRootKey) {
    EXPECT_EQ(JsonDataMgr::GetMe(), &store);
    ASSERT_EQ(JsonDataMgr::TableFiles().size(), ConfigTables().size());
    // The six files whose root key is not their own name.
    ASSERT_EQ(JsonDataMgr::SkillConfig.pos_config.size(), 1u);
    EXPECT_EQ(JsonDataMgr::SkillConfig.pos_config[0].Number, 5);
    EXPECT_EQ(JsonDataMgr::SkillConfig.pos_config[0].f9, 9);
    EXPECT_EQ(JsonDataMgr::SkillConfig.card_pic.size(), 2u);
    EXPECT_NE(JsonDataMgr::GetLineData("p_1"), nullptr);
    EXPECT_NE(JsonDataMgr::GetMonsterGroupConfigByName("g_1"), nullptr);
    EXPECT_NE(JsonDataMgr::GetEventDataConfigByName("event_35"), nullptr);
    EXPECT_NE(JsonDataMgr::GetPostDataByName("post_1"), nullptr);
    // Same root key, different files and stores.
    EXPECT_EQ(JsonDataMgr::GetEventDataConfigByName("rest_1"), nullptr);
    EXPECT_NE(JsonDataMgr::GetRestDataByName("rest_1"), nullptr);
    EXPECT_EQ(JsonDataMgr::GetTrainDataByName("post_1"), nullptr);
    // The key p_1 exists both as a particle and as a line. The different names prove that each
    // lookup goes to its own table.
    EXPECT_EQ(JsonDataMgr::GetParticalData("p_1")->Name, "粒子");
    EXPECT_EQ(JsonDataMgr::GetLineData("p_1")->Name, "线");
    // The two single-object files.
    EXPECT_EQ(JsonDataMgr::RoleConfig.quality_config.Strength.Health, 2.0f);
    EXPECT_EQ(JsonDataMgr::RoleConfig.quality_config.Agility.Speed, 0.1f);
    ASSERT_NE(JsonDataMgr::GetMusicDataByNumber("battle1"), nullptr);
    EXPECT_EQ(*JsonDataMgr::GetMusicDataByNumber("battle1"), "fight1");
    EXPECT_EQ(JsonDataMgr::GetMusicDataByNumber("scene9"), nullptr);
}

TEST_F(JsonDataMgrTest, MergedTablesFindTheEarliestFile) {
    const auto& S = JsonDataMgr::SkillConfig;
    // Three files of two rows each are merged in file order: rows 0 and 1 from skill1, 2 and 3
    // from skill2, 4 and 5 from weapon_skill. The per-file lists checked further down keep their
    // own two rows besides.
    ASSERT_EQ(S.skill_config.size(), 6u);
    EXPECT_EQ(S.skill_config[2].Des_name, "二号技能");
    EXPECT_EQ(S.skill_config[4].Des_name, "武器技能");
    // Rows 0 and 2 both carry z_1_1, and the lookup has to stop at row 0. In the same way z_3_1
    // stands in rows 3 and 4 and answers row 3, whose Des_name is empty, not the weapon row.
    EXPECT_EQ(JsonDataMgr::GetSkillDataByName("z_1_1")->Des_name, "一号技能");
    EXPECT_EQ(JsonDataMgr::GetSkillDataByName("z_3_1")->Des_name, "");  // skill2 before weapon_skill
    EXPECT_NE(JsonDataMgr::GetSkillDataByName("w_s_1"), nullptr);
    EXPECT_EQ(S.skill1_config.size(), 2u);
    EXPECT_EQ(S.weapon_skill.size(), 2u);
    ASSERT_EQ(S.animator_config.size(), 3u);
    EXPECT_EQ(JsonDataMgr::GetAnimatorDataByName("idle")->Move, "stand");
    EXPECT_NE(JsonDataMgr::GetAnimatorDataByName("arrow"), nullptr);
    ASSERT_EQ(S.event_animator.size(), 3u);
    EXPECT_EQ(JsonDataMgr::GetAnimatorEventDataByName("ev_1")->time, 3);
    EXPECT_EQ(JsonDataMgr::GetAnimatorEventDataByName("texiao29")->Texiao.name, "p_1");
}

TEST_F(JsonDataMgrTest, SpecialLookupRules) {
    // Basic attacks are found only through their own lookup.
    EXPECT_NE(JsonDataMgr::GetAttSkillDataByName("a_1"), nullptr);
    EXPECT_EQ(JsonDataMgr::GetSkillDataByName("a_1"), nullptr);
    // Both card lookups compare Skill, not Number.
    EXPECT_EQ(JsonDataMgr::GetCardDataByName("c_1"), nullptr);
    EXPECT_EQ(JsonDataMgr::GetCardDataBySkillName("c_1"), nullptr);
    ASSERT_NE(JsonDataMgr::GetCardDataByName("z_9_1"), nullptr);
    EXPECT_EQ(JsonDataMgr::GetCardDataBySkillName("z_9_1")->Number, "c_1");
    // "none" finds nothing for these four even though the tables hold a "none" row...
    EXPECT_EQ(JsonDataMgr::GetRoleDataByName("none"), nullptr);
    EXPECT_EQ(JsonDataMgr::GetSpecialDataByName("none"), nullptr);
    EXPECT_EQ(JsonDataMgr::GetEffectDataByName("none"), nullptr);
    EXPECT_EQ(JsonDataMgr::GetRingData("none"), nullptr);
    // ...while the others scan for it.
    ASSERT_NE(JsonDataMgr::GetBuffDataByName("none"), nullptr);
    EXPECT_EQ(JsonDataMgr::GetBuffDataByName("none")->Type, "nothing");
    // No key finds nothing.
    EXPECT_EQ(JsonDataMgr::GetSkillDataByName(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(JsonDataMgr::GetSkillDataByName(""), nullptr);
    // The random pools answer the row named "Number", not the first row.
    ASSERT_NE(JsonDataMgr::GetSkillRandomData1(), nullptr);
    EXPECT_EQ(JsonDataMgr::GetSkillRandomData1()->skill.Get("z_2_1") != nullptr, true);
    EXPECT_EQ(*JsonDataMgr::GetSkillRandomData2()->skill.Get("z_3_1"), 2);
    // Keys are exact and case-sensitive; the first of equal keys wins.
    EXPECT_EQ(JsonDataMgr::GetRoleDataByName("H_1"), nullptr);
    EXPECT_EQ(JsonDataMgr::GetRoleDataByName("h_1")->Desname, "剑士");
}

// The lookups answer from the table as it is now, whatever changed it since
// the last lookup: a row renamed in place, the whole table copied over with
// the same length, rows added at the end or in front, all rows gone.  A change
// that keeps the table's room and length and gives an earlier row a later
// row's key is announced (`TablesChanged`), as Init and Clear do.  Each step
// is looked up after the one before.
TEST_F(JsonDataMgrTest, LookupsFollowTheTableThroughEveryChange) {
    // A reference to the live table, not a copy: the steps below edit what the lookups search, and
    // the results are compared by row address.
    auto& rows = JsonDataMgr::SkillConfig.skill_config;
    // Taken before the first change, so later steps can still insert rows as they were loaded.
    const std::vector<SkillData> original = rows;
    ASSERT_EQ(original.size(), 6u);  // z_1_1 z_2_1 z_1_1 z_3_1 z_3_1 w_s_1
    // Reversing gives w_s_1 z_3_1 z_3_1 z_1_1 z_2_1 z_1_1, and the two renames then remove w_s_1
    // and move z_2_1 to the front. The length stays 6, so a lookup that noticed only a changed
    // size would answer from stale positions.
    std::vector<SkillData> reversed(original.rbegin(), original.rend());
    reversed[0].Number = "z_2_1";
    reversed[4].Number = "gone";  // z_2_1 z_3_1 z_3_1 z_1_1 gone z_1_1
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::pair<std::string, int>> finds;  // key, row (-1: none)
    } steps[] = {
        {"as loaded", [] {}, {{"z_1_1", 0}, {"z_2_1", 1}, {"z_3_1", 3}, {"w_s_1", 5}, {"late", -1}}},
        {"a row renamed in place", [&] { rows[0].Number = "first"; }, {{"first", 0}, {"z_1_1", 2}}},
        {"copied over, same length", [&] { rows = reversed; },
         {{"z_2_1", 0}, {"z_3_1", 1}, {"z_1_1", 3}, {"gone", 4}, {"first", -1}, {"w_s_1", -1}}},
        {"a row added", [&] { rows.push_back(original[1]), rows.back().Number = "late"; },
         {{"late", 6}, {"z_2_1", 0}}},
        {"a row put in front", [&] { rows.insert(rows.begin(), original[3]); },
         {{"z_3_1", 0}, {"z_2_1", 1}, {"late", 7}}},
        {"an earlier row takes a later row's key, same room, announced",
         [&] {
             // Edited in a copy and assigned back, which reuses the table's storage because the
             // length is the same. Row 1 now holds z_1_1, and row 4 still does too, so a
             // remembered position 4 would look right although the first match is now row 1. Hence
             // the announcement.
             std::vector<SkillData> next = rows;
             next[1].Number = "z_1_1";  // z_3_1 z_1_1 z_3_1 z_3_1 z_1_1 gone z_1_1 late
             const SkillData* room = rows.data();
             rows = next;
             ASSERT_EQ(rows.data(), room);
             JsonDataMgr::TablesChanged();
         },
         {{"z_1_1", 1}, {"z_2_1", -1}, {"late", 7}}},
        {"emptied", [&] { rows.clear(); }, {{"z_2_1", -1}, {"z_3_1", -1}}},
    };
    // The steps build on each other and cannot be reordered: "late" is row 6 after the append and
    // row 7 only once another row is put in front.
    for (const auto& step : steps) {
        step.change();
        // The expected address is taken after the change, because adding rows can move the whole
        // table to new storage.
        for (const auto& [key, at] : step.finds)
            EXPECT_EQ(JsonDataMgr::GetSkillDataByName(key), at < 0 ? nullptr : &rows[static_cast<size_t>(at)])
                << step.what << ": " << key;
    }
}

TEST_F(JsonDataMgrTest, IntegerKeysAndRowContents) {
    EXPECT_EQ(JsonDataMgr::GetLvDataByLevel(2)->Exp, 20.5f);
    EXPECT_EQ(JsonDataMgr::GetLvDataByLevel(3), nullptr);
    // The table has two rows, yet key 3 finds one and key 2 does not: the number is compared with
    // a field of the row and is not a position in the table.
    EXPECT_EQ(JsonDataMgr::GetCardPicData(3)->Bg1, "kuang3");
    EXPECT_EQ(JsonDataMgr::GetCardPicData(2), nullptr);
    EXPECT_EQ(JsonDataMgr::GetCardTagDataByName(2)->Des, "冰霜");
    EXPECT_EQ(JsonDataMgr::GetWeaponRareDataByName(2)->Color, "#00FF00");
    EXPECT_EQ(JsonDataMgr::GetGiftLevelDataByName(1)->Exp, 100);

    const RoleData* hero = JsonDataMgr::GetRoleDataByName("h_1");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->Scale, 1.5f);
    EXPECT_EQ(*hero->Quality.Get("Agility"), 3.5f);
    EXPECT_EQ(hero->Equip.size(), 0u);
    const AiData* ai = JsonDataMgr::GetAiDataByName("ai_1");
    ASSERT_NE(ai, nullptr);
    ASSERT_EQ(ai->ceng.size(), 1u);
    EXPECT_EQ(ai->ceng[0].Skill_gailv.begin()->first, "z_2_1") << "maps keep file order";
    const SceneData* scene = JsonDataMgr::GetSceneConfigByName("scene_1");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Event.begin()->first, "e9");
    EXPECT_EQ(scene->Event.begin()->second.max, 2);
    EXPECT_EQ(JsonDataMgr::GetEventDataConfigByName("event_35")->Choose1.Gailv, 0.5f);
    EXPECT_EQ(JsonDataMgr::GetEquipDataByName("w_1")->Quality_up.Att, 0.5f);
    EXPECT_EQ(JsonDataMgr::GetAchieveDataByNumber("k_1")->Num, 3);
}

// Copies the fixture tables so that one file can be spoiled.
class BrokenTables : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run side by side out of each other's folder. A
        // folder left over under the same id is removed before the copy.
        dir = fs::temp_directory_path() / ("quorbant_tables_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::copy(kTables, dir, fs::copy_options::recursive);
    }
    void TearDown() override {
        fs::remove_all(dir);
        JsonDataMgr::Clear();
    }
    // The stream is a temporary, so the file is flushed and closed at the end of the statement and
    // Init reads the whole text.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel, std::ios::binary) << text; }
    fs::path dir;
};

TEST_F(BrokenTables, MalformedTableStopsReadingAtThatFile) {
    // The comma before the closing brace is the error: another key would have to follow it.
    Write("animator/texiao_config.json", "{\"texiao_config\": [ {\"Number\": \"t\", } ]}");
    engine::LogCapture log;
    JsonDataMgr store;
    EXPECT_FALSE(store.Init(dir.string()));
    EXPECT_NE(store.LastError().find("animator/texiao_config.json"), std::string::npos) << store.LastError();
    EXPECT_NE(store.LastError().find(": line 1, column "), std::string::npos) << store.LastError();
    // Reported once, by the caller (the start-up stops with it), not here too.
    EXPECT_FALSE(log.Contains("animator/texiao_config.json"));
    // Files before it were read, files after it were not.
    EXPECT_EQ(JsonDataMgr::SkillConfig.skill2_config.size(), 2u);
    EXPECT_TRUE(JsonDataMgr::SkillConfig.weapon_skill.empty());
    EXPECT_TRUE(JsonDataMgr::SceneConfig.scene_config.empty());
}

TEST_F(BrokenTables, WrongTypeAndMissingFileAreNamed) {
    JsonDataMgr store;
    // List positions in the path count from 0, so the text value in the second row is reported as
    // /lv_config/1/level.
    Write("role_config/lv_config.json", "{\"lv_config\":[{\"level\":1},{\"level\":\"二\"}]}");
    EXPECT_FALSE(store.Init(dir.string()));
    EXPECT_NE(store.LastError().find("role_config/lv_config.json: at /lv_config/1/level: expected a whole number"),
              std::string::npos)
        << store.LastError();
    // The first spoiled file is put back, otherwise the next Init would stop there again and never
    // reach the missing file.
    fs::copy_file(fs::path(kTables) / "role_config/lv_config.json", dir / "role_config/lv_config.json",
                  fs::copy_options::overwrite_existing);
    fs::remove(dir / "scene_config/Win_config.json");
    EXPECT_FALSE(store.Init(dir.string()));
    EXPECT_NE(store.LastError().find("scene_config/Win_config.json: cannot read the file (does not exist)"),
              std::string::npos)
        << store.LastError();
    // Next_config filled and achieve_config empty show that reading stopped between the two, at
    // Win_config.
    EXPECT_FALSE(JsonDataMgr::SceneConfig.Next_config.empty());
    EXPECT_TRUE(JsonDataMgr::SceneConfig.achieve_config.empty());
    // Something that is no file is named for what it is.
    fs::create_directory(dir / "scene_config/Win_config.json");
    // The same store is initialised a third time after two failures. LastError has to describe the
    // latest one: the path now exists, so "does not exist" would be wrong.
    EXPECT_FALSE(store.Init(dir.string()));
    EXPECT_NE(store.LastError().find("scene_config/Win_config.json: cannot read the file (is a directory)"),
              std::string::npos)
        << store.LastError();
}

TEST_F(BrokenTables, NestingTooDeepIsRefused) {
    // The object adds one level to the 70 lists, which makes 71, past the limit of 64.
    Write("gift_config/gift_level.json", "{\"gift_level\":" + std::string(70, '[') + std::string(70, ']') + "}");
    JsonDataMgr store;
    EXPECT_FALSE(store.Init(dir.string()));
    EXPECT_NE(store.LastError().find("gift_config/gift_level.json: nesting deeper than 64"), std::string::npos)
        << store.LastError();
}

TEST(ConfigRecords, FieldListsNameEveryMemberInOrder) {
// An empty answer means the field list of T matches the struct. The macro brings its own
// semicolon, which is why the uses below follow each other without one. A new config record needs
// an entry here, or a forgotten field would go unnoticed.
#define CHECK_RECORD(T) EXPECT_EQ(json::CheckFieldList<T>(#T), "");
    CHECK_RECORD(RoleData) CHECK_RECORD(LvData) CHECK_RECORD(Qulity) CHECK_RECORD(QualityConfig)
    CHECK_RECORD(AiCeng) CHECK_RECORD(AiData) CHECK_RECORD(EquipQuality) CHECK_RECORD(EquipData)
    CHECK_RECORD(QualityRandomData) CHECK_RECORD(SkillRandomData) CHECK_RECORD(WeaponRareData)
    CHECK_RECORD(Target) CHECK_RECORD(Xiaoguo) CHECK_RECORD(SkillData) CHECK_RECORD(BackCard)
    CHECK_RECORD(CardData) CHECK_RECORD(CardTagData) CHECK_RECORD(CardPic) CHECK_RECORD(SkillRandomData2)
    CHECK_RECORD(QualityData) CHECK_RECORD(CostData) CHECK_RECORD(Damage) CHECK_RECORD(DamageData)
    CHECK_RECORD(BuffData) CHECK_RECORD(EffectData) CHECK_RECORD(SpecialData) CHECK_RECORD(PosData)
    CHECK_RECORD(AnimatorDataTexiao) CHECK_RECORD(AnimatorData) CHECK_RECORD(TexiaoAnimatorData)
    CHECK_RECORD(AnimatorEventData) CHECK_RECORD(ParticalData) CHECK_RECORD(TexiaoData)
    CHECK_RECORD(MusicDataConfig) CHECK_RECORD(SceneData2) CHECK_RECORD(SceneData) CHECK_RECORD(EnemyListData)
    CHECK_RECORD(MonsterGroupData) CHECK_RECORD(CardRollData) CHECK_RECORD(WeaponRollData)
    CHECK_RECORD(RewardMedicData) CHECK_RECORD(MedicData) CHECK_RECORD(RewardGoldData)
    CHECK_RECORD(EventListData) CHECK_RECORD(ChooseData) CHECK_RECORD(EventConfigData) CHECK_RECORD(ShopData)
    CHECK_RECORD(FishRollData) CHECK_RECORD(TrainChooseData) CHECK_RECORD(TrainData)
    CHECK_RECORD(RestChooseData) CHECK_RECORD(RestData) CHECK_RECORD(PrayChooseData) CHECK_RECORD(PrayData)
    CHECK_RECORD(PostData) CHECK_RECORD(GraveData) CHECK_RECORD(NextData) CHECK_RECORD(WinData)
    CHECK_RECORD(GiftRewardData) CHECK_RECORD(GiftData) CHECK_RECORD(GiftLevelData)
    CHECK_RECORD(AchieveConfigData) CHECK_RECORD(RoleConfig) CHECK_RECORD(EquipConfigAll)
    CHECK_RECORD(SkillConfig) CHECK_RECORD(SceneConfig)
#undef CHECK_RECORD
}

TEST(ConfigRecords, WrittenInDeclarationOrder) {
    BackCard card;
    card.SkillData.Number = "z_1_2";
    card.SkillData.Level = 2;
    card.SkillData.Cd = 1.5f;
    card.SkillData.Target.Damage_per = 0.8f;
    card.Count = 2;
    std::string text = json::Write(card);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    // Fields that were never set, such as help and rare, are written with their defaults and not
    // left out.
    EXPECT_EQ(text.rfind(R"({"SkillData":{"Number":"z_1_2","help":0,"Level":2,"rare":0,"Card":"","Des_name":"",)", 0), 0u)
        << text;
    EXPECT_NE(text.find(R"("Cd":1.5,"Cost":"","Cost_interval":0.0,)"), std::string::npos);
    EXPECT_NE(text.find(R"("Target":{"Need_choose":false,"Target_type":"")"), std::string::npos);
    EXPECT_NE(text.find(R"("Damage_per":0.8,"Number":0,"Special_target":""},"Xiaoguo1":{"Effect":"")"), std::string::npos);
    EXPECT_TRUE(text.ends_with(R"(}},"Count":2})")) << text;
    // Read returns an optional error, so a false value is success. Writing the record again
    // compares all its fields at once.
    BackCard back;
    ASSERT_FALSE(json::Read(text, back));
    EXPECT_EQ(json::Write(back), text);
}

TEST(CommonConfigTitles, ColoursAndLevelTags) {
    // Everything below 2, negative values included, gets the first colour, 2 has its own, and 3
    // and above share the last: 7 gives the same text as 3.
    struct Case {
        int rare;
        const char* colour;
    } cases[] = {{-1, "#FFFFFF"}, {0, "#FFFFFF"}, {1, "#FFFFFF"}, {2, "#00C5FF"}, {3, "#FFAF00"}, {7, "#FFAF00"}};
    for (const auto& c : cases)
        EXPECT_EQ(CommonConfig::CardTittleFont("火球", c.rare),
                  std::string("<size=40><color=") + c.colour + ">火球</color></size>")
            << c.rare;
    // Only exactly 3 reads "Max" on a card. 4 goes back to "lv4", so the rule is an equality and
    // not a threshold, and weapons do not have it at all.
    EXPECT_EQ(CommonConfig::CardTittleRareFont(3), "<size=40><color=#A2FF00>Max</color></size>");
    EXPECT_EQ(CommonConfig::CardTittleRareFont(2), "<size=40><color=#A2FF00>lv2</color></size>");
    EXPECT_EQ(CommonConfig::CardTittleRareFont(4), "<size=40><color=#A2FF00>lv4</color></size>");
    EXPECT_EQ(CommonConfig::WeaponTittleRareFont(3), "<size=40><color=#A2FF00>lv3</color></size>");
    // The number is also the content the save tests expect in version.txt, so a change here has to
    // be made there too.
    EXPECT_EQ(CommonConfig::version, 81);
    EXPECT_EQ(CommonConfig::secretHero, "h_5");
    EXPECT_EQ(CommonConfig::nandu6, "b_3000_7");
    EXPECT_EQ(CommonConfig::cost_price, 0.3f);
}

}  // namespace
