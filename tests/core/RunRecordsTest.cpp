// Potions rolled from their rows, and combatant records built from role rows.
#include <gtest/gtest.h>

#include "core/state/MedicProperty.h"
#include "core/state/RoleBuilder.h"
#include "engine/Log.h"
#include "tests/core/SaveFixture.h"

namespace {

// Builds a potion row with four effect slots. The loop reads effects[0] to effects[3], so callers
// must pass at least four entries and fill unused slots with "none".
MedicData Potion(std::vector<std::pair<std::string, std::pair<int, int>>> effects) {
    MedicData row;
    row.Number = "m_1";
    row.des = "生命药水";
    row.pic = "potion";
    row.Price = 25;
    // The four ranges are separate members of one type; the pointer array lets the loop reach them
    // by index.
    decltype(row.Num1)* ranges[] = {&row.Num1, &row.Num2, &row.Num3, &row.Num4};
    for (size_t i = 0; i < 4; ++i) {
        // Slot names count from 1: index 0 fills "Effect1" and pairs it with Num1.
        row.Effect["Effect" + std::to_string(i + 1)] = effects[i].first;
        (*ranges[i])["min"] = effects[i].second.first;
        (*ranges[i])["max"] = effects[i].second.second;
    }
    return row;
}

TEST(MedicPropertyTest, OnlyRealEffectsAreKeptAndEveryRangeIsDrawn) {
    engine::Random::InitState(5);
    // The range 5 to 6 can only give 5, so the expected JSON does not depend on the seed.
    const MedicProperty potion(Potion({{"HpPer", {5, 6}}, {"none", {1, 9}}, {"none", {1, 9}}, {"none", {1, 9}}}));
    EXPECT_EQ(potion.Number, "m_1");
    EXPECT_EQ(potion.des, "生命药水");
    EXPECT_FLOAT_EQ(potion.Price, 25);
    EXPECT_EQ(potion.pic, "potion");
    EXPECT_EQ(json::Write(potion.Effect), R"({"HpPer":5.0})");
    // Four draws, also for the "none" slots.
    const engine::Random::State after = engine::Random::GetState();
    // Replays the seed with four draws and compares generator states. One draw more or fewer in
    // the constructor would shift every later roll of a seeded run. The bounds here differ from
    // the row's, so the check relies on a draw advancing the state equally whatever its bounds.
    engine::Random::InitState(5);
    for (int i = 0; i < 4; ++i) engine::Random::Range(0, 9);
    EXPECT_EQ(after.s0, engine::Random::GetState().s0);
    EXPECT_EQ(after.s1, engine::Random::GetState().s1);
}

TEST(MedicPropertyTest, RangesAreHalfOpen) {
    for (int seed = 0; seed < 50; ++seed) {
        engine::Random::InitState(static_cast<uint64_t>(seed));
        // The upper bound is left out: 5 to 6 gives 5, and 1 to 3 gives 1 or 2. Equal bounds, 5 to
        // 5, are allowed and give that value.
        const MedicProperty p(Potion({{"Strength", {5, 6}}, {"Agility", {5, 5}}, {"Intellect", {1, 3}}, {"none", {0, 0}}}));
        EXPECT_FLOAT_EQ(*p.Effect.Get("Strength"), 5);
        EXPECT_FLOAT_EQ(*p.Effect.Get("Agility"), 5);
        const float i = *p.Effect.Get("Intellect");
        EXPECT_TRUE(i == 1 || i == 2) << i;
    }
}

TEST(MedicPropertyTest, ARepeatedEffectKeyKeepsTheFirstAndIsLogged) {
    engine::LogCapture log;
    engine::Random::InitState(1);
    // Equal bounds fix the rolls at 2 and 7, so the result shows which one was kept.
    const MedicProperty p(Potion({{"Strength", {2, 2}}, {"Strength", {7, 7}}, {"none", {0, 0}}, {"none", {0, 0}}}));
    EXPECT_EQ(json::Write(p.Effect), R"({"Strength":2.0})");
    EXPECT_TRUE(log.Contains("repeated effect Strength"));
}

// Puts one basic attack and one AI profile into the shared config tables, with a row that refers
// to both by name. Tests alter row_ before building to break or change a reference.
class RoleBuilderTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        SkillData att;
        att.Number = "att_1";
        JsonDataMgr::EquipConfig.att_skill.push_back(att);
        AiData ai;
        ai.Number = "ai_1";
        AiCeng low;
        low.Hp_perMin = 0;
        low.Hp_perMax = 0.5f;
        low.Mana_perMin = 0.1f;
        low.Mana_perMax = 1;
        low.Skillnum_max = 2;
        // z_2_1 goes in before z_1_1 so that a sorted result would differ from one in insertion
        // order.
        low.Skill_gailv["z_2_1"] = 0.7f;
        low.Skill_gailv["z_1_1"] = 0.3f;
        // This layer begins at 0.5, where the low one ends. The record must keep the layers in
        // this order.
        AiCeng high;
        high.Hp_perMin = 0.5f;
        high.Hp_perMax = 1;
        ai.ceng = {low, high};
        JsonDataMgr::RoleConfig.ai_config.push_back(ai);
        row_.Name = "m_7";
        row_.att_type = "att_1";
        row_.Desname = "狼王";
        row_.Pic = "wolf";
        row_.Pic1 = "wolf_icon";
        row_.Scale = 1.2f;
        row_.Type = "elite";
        row_.Ai_type = "ai_1";
        row_.Price_win = 10;
        row_.Price_add = 2;
        row_.Exp = 5;
        row_.Exp_add = 0.5f;
        row_.Quality["Health"] = 120;
        row_.Quality["Att"] = 9;
        // Skill2 is inserted first for the same reason: the record must list skills as inserted.
        row_.Skill["Skill2"] = "z_2_1";
        row_.Skill["Skill1"] = "z_1_1";
    }
    RoleData row_;
};

TEST_F(RoleBuilderTest, BuildsTheRecordFromTheRow) {
    const RoleProperty r = RoleBuilder::GetRoleByName(row_, 3);
    EXPECT_EQ(r.name, "m_7");
    EXPECT_EQ(r.des, "狼王");
    EXPECT_EQ(r.Pic, "wolf");
    EXPECT_EQ(r.Pic1, "wolf_icon");
    EXPECT_FLOAT_EQ(r.scale, 1.2f);
    // Stops the test here if the attack was not found, since the next line dereferences mode.
    ASSERT_TRUE(r.mode);
    EXPECT_EQ(r.mode->Number, "att_1");
    EXPECT_EQ(r.level, 3);
    // The full level is multiplied, not level minus one: 10 + 3 * 2 = 16, and for exp 5 + 3 * 0.5
    // = 6.5.
    EXPECT_FLOAT_EQ(r.price, 16);
    EXPECT_FLOAT_EQ(r.exp, 6.5f);
    EXPECT_EQ(r.type, "elite");
    EXPECT_EQ(json::Write(r.propertys), R"({"Health":120.0,"Att":9.0})");
    EXPECT_EQ(r.skills, (std::vector<std::string>{"z_2_1", "z_1_1"}));  // map order, not slot names
    ASSERT_EQ(r.ai.size(), 2u);
    EXPECT_EQ(json::Write(r.ai[0]),
              R"({"hpPerMin":0.0,"mpPerMin":0.1,"hpPerMax":0.5,"mpPerMax":1.0,"skillNum":2,"skills":{"z_2_1":0.7,"z_1_1":0.3}})");
    EXPECT_FALSE(r.CurChangeValue);
    EXPECT_FALSE(r.EventProperty);
}

// Skills are lost along with the layers although the row still names two, so a bad Ai_type costs
// more than the AI itself.
TEST_F(RoleBuilderTest, WithoutAnAiProfileThereAreNoLayersAndNoSkills) {
    row_.Ai_type = "ai_missing";
    engine::LogCapture log;
    const RoleProperty r = RoleBuilder::GetRoleByName(row_, 1);
    EXPECT_TRUE(r.ai.empty());
    EXPECT_TRUE(r.skills.empty());
    EXPECT_EQ(r.type, "elite");  // set before the AI lookup
    EXPECT_TRUE(log.Contains("没有这个config.Ai_type:ai_missing"));
}

// A failed attack lookup, unlike a failed AI lookup, does not cut the build short: both skills are
// still filled in.
TEST_F(RoleBuilderTest, AMissingBasicAttackLeavesModeEmpty) {
    row_.att_type = "att_missing";
    engine::LogCapture log;
    const RoleProperty r = RoleBuilder::GetRoleByName(row_, 1);
    EXPECT_FALSE(r.mode);
    EXPECT_TRUE(log.Contains("没有这个data.att_skill:att_missing"));
    EXPECT_EQ(r.skills.size(), 2u);
}


// The roster builds records over those of earlier combatants: whatever the
// record held, the result is the record built afresh.
TEST_F(RoleBuilderTest, ARecordBuiltOverAnotherIsTheRecordBuiltAfresh) {
    SkillData att;
    att.Number = "att_2";
    att.Des = "一段很长的描述，比短字符串的存放更长";
    JsonDataMgr::EquipConfig.att_skill.push_back(att);
    AiData ai = JsonDataMgr::RoleConfig.ai_config.back();
    ai.Number = "ai_2";
    // A third layer, against two in ai_1, so a layer left behind would show.
    ai.ceng.push_back(ai.ceng.front());
    ai.ceng.back().Skill_gailv["z_9_9"] = 1;
    JsonDataMgr::RoleConfig.ai_config.push_back(ai);
    RoleData other = row_;
    other.Name = "m_8_with_a_name_longer_than_short";
    other.att_type = "att_2";
    other.Ai_type = "ai_2";
    other.Quality["Health_regeneration"] = 3;
    other.Quality["Speed"] = 1.5f;
    other.Skill["Skill3"] = "z_3_1";
    // Built at level 9 while the loop builds at 4, so a stale price would read 28 instead of 18.
    RoleProperty worn = RoleBuilder::GetRoleByName(other, 9);
    // A fresh build leaves these two fields empty, so BuildRole has to clear them rather than skip
    // them.
    worn.CurChangeValue = CurChangeValue{1, 2, 3, 4};
    worn.EventProperty = EventProperty{1, 2, 3, 4, 5};
    worn.skills.push_back("b_3000_1");

    RoleData noAi = row_, noAttack = row_, fewer = row_;
    noAi.Ai_type = "ai_missing";
    noAttack.att_type = "att_missing";
    // With these keys gone from the row, a build that merged into the old maps would still show
    // Att and z_1_1.
    fewer.Skill.erase("Skill1");
    fewer.Quality.erase("Att");
    const std::pair<const char*, const RoleData*> rows[] = {
        {"the row", &row_}, {"no AI", &noAi}, {"no attack", &noAttack}, {"fewer keys", &fewer}, {"the other", &other}};
    const std::pair<const char*, RoleProperty> overs[] = {{"an empty record", RoleProperty{}}, {"a worn record", worn}};
    engine::LogCapture log;
    for (const auto& [rowName, row] : rows)
        for (const auto& [overName, over] : overs) {
            // Each build gets its own copy; otherwise later rows would be built over the previous
            // result instead of the worn record.
            RoleProperty built = over;
            RoleBuilder::BuildRole(built, *row, 4);
            // Equality is judged on the JSON text, so it covers the fields json::Write puts out
            // for a record.
            EXPECT_EQ(json::Write(built), json::Write(RoleBuilder::GetRoleByName(*row, 4))) << rowName << " over " << overName;
        }
}

}  // namespace
