/*
 * Keeps the data checker in step with the code that loads the tables. The checker has its own
 * lists of files and of record fields; these tests compare them with JsonDataMgr's file list and
 * with the fields the JSON layer reports for each record type. The last test then loads the
 * shipped tables through the store itself and asks for rows by key. A new table or record
 * therefore has to be added on both sides, and a new record also needs a line here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/config/ConfigStores.h"
#include "engine/json/Json.h"
#include "core/config/JsonDataMgr.h"
#include "tools/datacheck/DataCheck.h"

namespace {

// Builds the names from the record's own field tuple: std::apply unpacks it and the fold over the
// comma operator pushes the names from left to right, so the result keeps the declared order.
template <class T>
std::vector<std::string> RecordFields() {
    std::vector<std::string> names;
    std::apply([&](const auto&... f) { (names.push_back(std::string(f.name)), ...); }, json::FieldsOf<T>());
    return names;
}

template <class T>
void ExpectSameFields(const char* name, std::set<std::string>& seen) {
    // The name is noted before the comparison, so a record whose fields differ is reported for
    // that and not a second time as missing from the test.
    seen.insert(name);
    // Both sides are vectors, so the order of the fields counts as well as their names. The type
    // and the text name are given separately and must belong together.
    EXPECT_EQ(DataCheck::FieldNames(name), RecordFields<T>()) << name;
}

}  // namespace

// The checker reads the files the configuration store reads, in its order.
TEST(DataCheckLayout, FilesMatchTheConfigurationStore) {
    const auto& store = JsonDataMgr::TableFiles();
    const auto& check = DataCheck::Files();
    // The loop indexes both lists with one counter, so unequal lengths have to stop the test here.
    ASSERT_EQ(store.size(), check.size());
    for (std::size_t i = 0; i < store.size(); ++i) {
        // The paths are C strings, so EXPECT_STREQ is needed to compare their text; EXPECT_EQ
        // would compare pointers.
        EXPECT_STREQ(store[i].path, check[i].path) << i;
        EXPECT_STREQ(store[i].rootKey, check[i].rootKey) << i;
    }
}

// The checker's field lists are the records' own, so a renamed or moved field
// shows up here and not as a silent unknown key.
TEST(DataCheckLayout, FieldsMatchTheRecords) {
    // Collects the names compared below, for the check in the other direction at the end.
    std::set<std::string> seen;
    ExpectSameFields<RoleData>("RoleData", seen);
    ExpectSameFields<LvData>("LvData", seen);
    ExpectSameFields<Qulity>("Qulity", seen);
    ExpectSameFields<QualityConfig>("QualityConfig", seen);
    ExpectSameFields<AiCeng>("AiCeng", seen);
    ExpectSameFields<AiData>("AiData", seen);
    ExpectSameFields<EquipQuality>("EquipQuality", seen);
    ExpectSameFields<EquipData>("EquipData", seen);
    ExpectSameFields<QualityRandomData>("QualityRandomData", seen);
    ExpectSameFields<SkillRandomData>("SkillRandomData", seen);
    ExpectSameFields<WeaponRareData>("WeaponRareData", seen);
    ExpectSameFields<Target>("Target", seen);
    ExpectSameFields<Xiaoguo>("Xiaoguo", seen);
    ExpectSameFields<SkillData>("SkillData", seen);
    ExpectSameFields<CardData>("CardData", seen);
    ExpectSameFields<CardTagData>("CardTagData", seen);
    ExpectSameFields<CardPic>("CardPic", seen);
    ExpectSameFields<SkillRandomData2>("SkillRandomData2", seen);
    ExpectSameFields<QualityData>("QualityData", seen);
    ExpectSameFields<CostData>("CostData", seen);
    ExpectSameFields<Damage>("Damage", seen);
    ExpectSameFields<DamageData>("DamageData", seen);
    ExpectSameFields<BuffData>("BuffData", seen);
    ExpectSameFields<EffectData>("EffectData", seen);
    ExpectSameFields<SpecialData>("SpecialData", seen);
    ExpectSameFields<PosData>("PosData", seen);
    ExpectSameFields<AnimatorDataTexiao>("AnimatorDataTexiao", seen);
    ExpectSameFields<AnimatorData>("AnimatorData", seen);
    ExpectSameFields<TexiaoAnimatorData>("TexiaoAnimatorData", seen);
    ExpectSameFields<AnimatorEventData>("AnimatorEventData", seen);
    ExpectSameFields<ParticalData>("ParticalData", seen);
    ExpectSameFields<TexiaoData>("TexiaoData", seen);
    ExpectSameFields<MusicDataConfig>("MusicDataConfig", seen);
    ExpectSameFields<SceneData2>("SceneData2", seen);
    ExpectSameFields<SceneData>("SceneData", seen);
    ExpectSameFields<EnemyListData>("EnemyListData", seen);
    ExpectSameFields<MonsterGroupData>("MonsterGroupData", seen);
    ExpectSameFields<CardRollData>("CardRollData", seen);
    ExpectSameFields<WeaponRollData>("WeaponRollData", seen);
    ExpectSameFields<RewardMedicData>("RewardMedicData", seen);
    ExpectSameFields<MedicData>("MedicData", seen);
    ExpectSameFields<RewardGoldData>("RewardGoldData", seen);
    ExpectSameFields<EventListData>("EventListData", seen);
    ExpectSameFields<ChooseData>("ChooseData", seen);
    ExpectSameFields<EventConfigData>("EventConfigData", seen);
    ExpectSameFields<ShopData>("ShopData", seen);
    ExpectSameFields<FishRollData>("FishRollData", seen);
    ExpectSameFields<TrainChooseData>("TrainChooseData", seen);
    ExpectSameFields<TrainData>("TrainData", seen);
    ExpectSameFields<RestChooseData>("RestChooseData", seen);
    ExpectSameFields<RestData>("RestData", seen);
    ExpectSameFields<PrayChooseData>("PrayChooseData", seen);
    ExpectSameFields<PrayData>("PrayData", seen);
    ExpectSameFields<PostData>("PostData", seen);
    ExpectSameFields<GraveData>("GraveData", seen);
    ExpectSameFields<NextData>("NextData", seen);
    ExpectSameFields<WinData>("WinData", seen);
    ExpectSameFields<GiftRewardData>("GiftRewardData", seen);
    ExpectSameFields<GiftData>("GiftData", seen);
    ExpectSameFields<GiftLevelData>("GiftLevelData", seen);
    ExpectSameFields<AchieveConfigData>("AchieveConfigData", seen);
    // The lines above find a wrong field list; this finds a record the checker knows and no line
    // above compares. Without it, a new record could be added to the checker and go untested.
    for (const auto& name : DataCheck::RecordNames()) EXPECT_TRUE(seen.count(name)) << name << " is not compared";
}

// The shipped tables load into the store, and the store answers the keys the
// program names.
TEST(DataCheckLayout, ShippedTablesLoadIntoTheStore) {
    JsonDataMgr store;
    // The lookups below are static and read what Init loaded, so a failed load ends the test here
    // with the store's own message.
    ASSERT_TRUE(store.Init(std::string(QUORBANT_SOURCE_DIR) + "/assets/StreamingAssets")) << store.LastError();
    EXPECT_NE(JsonDataMgr::GetRoleDataByName("h_5"), nullptr);
    EXPECT_NE(JsonDataMgr::GetSkillRandomData1(), nullptr);
    EXPECT_NE(JsonDataMgr::GetSkillRandomData2(), nullptr);
    EXPECT_NE(JsonDataMgr::GetCardDataByName("z_1_1"), nullptr);
    ASSERT_NE(JsonDataMgr::GetMusicDataByNumber("battle3"), nullptr);
    // The rows keep their order in the file, so h_1 must come first.
    EXPECT_EQ(JsonDataMgr::RoleConfig.hero_config.front().Name, "h_1");
    // A lower bound, so tags can be added without touching the test.
    EXPECT_GE(JsonDataMgr::SkillConfig.card_tag.size(), 18u);
    // skill_config is the joined list of the three skill tables. Its size must equal their sum, so
    // a row that is dropped or joined twice shows up here.
    EXPECT_EQ(JsonDataMgr::SkillConfig.skill_config.size(), JsonDataMgr::SkillConfig.skill1_config.size() +
                                                                 JsonDataMgr::SkillConfig.skill2_config.size() +
                                                                 JsonDataMgr::SkillConfig.weapon_skill.size());
}
