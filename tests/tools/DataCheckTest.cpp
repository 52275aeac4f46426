/*
 * Tests the data checker on the shipped tables and on copies broken on purpose. The shipped tables
 * must give no problems; then BrokenTables copies them to a temporary folder, a test edits a file
 * or puts a fixture over it, and Run() checks the result against the shipped resources. Most
 * broken cases come from one parameter list and are matched by file, row and field, while a few
 * tests look at the message text or the order. The last test turns this round: good tables with a
 * resources folder of fixtures.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/Files.h"
#include "tools/datacheck/DataCheck.h"

namespace fs = std::filesystem;

namespace {

// The shipped folders are only read by these tests. Edits go to a copy, so a failed test leaves
// the source tree as it was.
const std::string kShipped = std::string(QUORBANT_SOURCE_DIR) + "/assets/StreamingAssets";
const std::string kResources = std::string(QUORBANT_SOURCE_DIR) + "/assets/Resources";

// One formatted problem per line, for failure messages. An empty list gives an empty string.
std::string Joined(const std::vector<DataProblem>& problems) {
    std::string out;
    for (const auto& p : problems) out += DataCheck::Format(p) + "\n";
    return out;
}

// A copy of the shipped tables in a temporary folder, with some files replaced.
class BrokenTables {
public:
    // A folder of its own (test programs of several builds run at once).
    explicit BrokenTables(const std::string& name) {
        // The case name goes into the folder name, so it has to be usable in a path. mkdtemp fills
        // in the X characters within tmpl, which is why dir_ is set from tmpl only after the call.
        std::string tmpl = (fs::temp_directory_path() / ("quorbant-datacheck-" + name + "-XXXXXX")).string();
        if (mkdtemp(tmpl.data()) != nullptr) dir_ = tmpl;
        else ADD_FAILURE() << "cannot make " << tmpl;
        fs::path tables = dir_ / "tables";
        fs::copy(kShipped, tables, fs::copy_options::recursive);
        // From here on dir_ is the inner "tables" folder, which is what the checker gets. The
        // destructor counts on this extra level: it removes the parent of dir_, and without the
        // level that parent would be the system's temporary folder.
        dir_ = tables;
    }
    ~BrokenTables() {
        // The error code keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(dir_.parent_path(), ec);
    }
    // Replaces the first occurrence of `from` in the file by `to`.
    void Edit(const std::string& file, const std::string& from, const std::string& to) {
        std::string path = (dir_ / file).string();
        // The file must exist in the copy, as the result is used without a check. Because only the
        // first match changes, `from` has to be long enough to hit the intended row first.
        std::string text = *engine::Files::ReadText(path);
        auto at = text.find(from);
        // Guards against shipped data that has moved on: a pattern that is gone is named in the
        // failure. The ASSERT leaves Edit only, so the test then runs on with unedited tables.
        ASSERT_NE(at, std::string::npos) << from << " not in " << file;
        text.replace(at, from.size(), to);
        // The temporary stream closes the file at the end of the statement, so a following Run()
        // sees the whole text.
        std::ofstream(path, std::ios::binary) << text;
    }
    // Copies a fixture file from tests/tools/fixtures over a table.
    void Put(const std::string& file, const std::string& fixture) {
        // The copy already holds a table of this name, and copy_file treats an existing target as
        // an error unless told to overwrite it.
        fs::copy_file(std::string(QUORBANT_TEST_DIR) + "/tools/fixtures/" + fixture, dir_ / file,
                      fs::copy_options::overwrite_existing);
    }
    // Pairs the edited tables with the shipped resources, so names of pictures, clips and
    // templates in untouched rows still resolve.
    std::vector<DataProblem> Run() const { return DataCheck::Run(dir_.string(), kResources); }

private:
    fs::path dir_;
};

// Compares file, row and field exactly and leaves the message out, so rewording a message does not
// break the cases. Empty row and field do not act as wildcards: they match a problem that belongs
// to the file as a whole.
bool HasProblem(const std::vector<DataProblem>& problems, const std::string& file, const std::string& row,
                const std::string& field) {
    for (const auto& p : problems)
        if (p.file == file && p.row == row && p.field == field) return true;
    return false;
}

}  // namespace

TEST(DataCheck, ListsEveryShippedTableOnce) {
    const auto& files = DataCheck::Files();
    std::map<std::string, int> seen;
    for (const auto& f : files) ++seen[f.path];
    // The map holds one entry per path, so a path listed twice makes it smaller than the list.
    EXPECT_EQ(seen.size(), files.size());
    std::map<std::string, int> shipped;
    // Paths are taken relative to the tables folder and with forward slashes, to compare equal to
    // the form used in the checker's list.
    for (const auto& e : fs::recursive_directory_iterator(kShipped))
        if (e.path().extension() == ".json") ++shipped[fs::relative(e.path(), kShipped).generic_string()];
    std::map<std::string, int> listed;
    // Sets each count to 1, because a file on disk is counted once as well. The comparison then
    // fails only for a table that is shipped but not listed, or listed but not shipped; duplicates
    // were caught above.
    for (const auto& [path, n] : seen) listed[path] = 1;
    EXPECT_EQ(listed, shipped);
    int objects = 0;
    // Adds 1 for a table with an empty root key and 0 for the others. A new table of that kind
    // means changing the 2 below.
    for (const auto& f : files) objects += std::string(f.rootKey).empty();
    EXPECT_EQ(objects, 2);
}

// The broken cases rest on this test: if the shipped tables had problems of their own, a match
// there might not come from the edit.
TEST(DataCheck, ShippedTablesHaveNoProblems) {
    auto problems = DataCheck::Run(kShipped, kResources);
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// Each case breaks one rule in a copy of the shipped tables and expects the
// problem at that file, row and field.
struct BrokenCase {
    // `from` and `to` are raw JSON text, so spacing and key order must match the shipped file.
    // `row` and `field` are those expected in the report, with nested fields joined by dots, as in
    // "Skill.Skill1".
    const char* name;
    const char* file;
    const char* from;
    const char* to;
    const char* row;
    const char* field;
};

// Test listings show a case by its name and file, not as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name << " (" << c.file << ")"; }

class DataCheckBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(DataCheckBroken, ReportsFileRowAndField) {
    const BrokenCase& c = GetParam();
    BrokenTables tables(c.name);
    // A single edit per case, on a fresh copy, so cases can run alone or in a different order.
    tables.Edit(c.file, c.from, c.to);
    auto problems = tables.Run();
    // More problems than the expected one are allowed, since one edit can have several effects:
    // renaming a row, for instance, also breaks the places that refer to it.
    EXPECT_TRUE(HasProblem(problems, c.file, c.row, c.field)) << Joined(problems);
}

// The expected place is the one after the edit. In duplicate_skill m_1_1 is renamed to z_1_1, so
// the report is under z_1_1; in field_name it names the misspelled Min_level. The level of the
// field also differs: gold_range turns "Min" into "min" and is reported at the parent, Num, while
// potion_range turns "min" into "Min" and is reported at the key itself, Num1.Min. Long patterns
// such as the one of ring_target are there to pass over earlier rows with similar text. Names
// become test names: unique, with letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Rules, DataCheckBroken,
    ::testing::Values(
        BrokenCase{"hero_skill", "role_config/hero_config.json", "\"Skill1\":\"z_1_1\"", "\"Skill1\":\"z_1_9\"",
                   "h_1", "Skill.Skill1"},
        BrokenCase{"empty_key", "weapon_config/weapon_config.json", "\"att_skill\":\"att_fu\"", "\"att_skill\":\"\"",
                   "w_1_1", "att_skill"},
        BrokenCase{"field_name", "role_config/hero_config.json", "\"MIn_level\"", "\"Min_level\"", "h_1",
                   "Min_level"},
        BrokenCase{"field_type", "role_config/lv_config.json", "\"level\":2,", "\"level\":\"2\",", "2", "level"},
        BrokenCase{"roll_fr", "scene_config/scene_config.json", "\"Roll\":\"eventlist_1\"",
                   "\"Roll\":\"eventlist_free\"", "scene_1", "Event.3.Roll"},
        BrokenCase{"roll_forest", "scene_config/scene_config.json", "\"Roll\":\"shop_1\"",
                   "\"Roll\":\"shop_forest_1\"", "scene_1", "Event.4.Roll"},
        BrokenCase{"roll_boss", "scene_config/scene_config.json", "\"Roll\":\"train_1\"",
                   "\"Roll\":\"train_bossy_1\"", "scene_1", "Event.6.Roll"},
        BrokenCase{"roll_row", "scene_config/scene_config.json", "\"Roll\":\"pray_1\"", "\"Roll\":\"pray_9\"",
                   "scene_1", "Event.8.Roll"},
        BrokenCase{"tag_order", "card_config/card_config.json", "\"Tag\":{\"1\":1,\"2\":0",
                   "\"Tag\":{\"2\":0,\"1\":1", "c_1", "Tag.2"},
        BrokenCase{"card_skill", "card_config/card_config.json", "\"Skill\":\"z_1_1\"", "\"Skill\":\"z_2_1\"",
                   "c_1", "Skill"},
        BrokenCase{"growth_key", "role_config/hero_config.json", "\"Luck_add\"", "\"Lucky_add\"", "h_1",
                   "Quality.Lucky_add"},
        BrokenCase{"effect_none", "skill_config/effect_config.json", "\"Type\":\"hudun\"", "\"Type\":\"none\"",
                   "e_z_6_1", "Type"},
        BrokenCase{"hit_twice", "animator/role_animator.json", "\"2\":\"ev_fireball_6\",\"3\":\"ev_end_14\"",
                   "\"2\":\"ev_fireball_6\",\"3\":\"ev_sh_8\",\"4\":\"ev_end_14\"", "att_fireball", "Event"},
        BrokenCase{"hit_never", "animator/role_animator.json", "\"Event\":{\"1\":\"ev_cast_4\",\"2\":\"ev_fireball_6\"",
                   "\"Event\":{\"1\":\"ev_cast_4\",\"2\":\"ev_fx_hit\"", "att_fireball", "Event"},
        BrokenCase{"effect_word", "skill_config/effect_config.json", "\"Type\":\"hudun\"", "\"Type\":\"Hudun\"",
                   "e_z_6_1", "Type"},
        BrokenCase{"effect_amount", "skill_config/effect_config.json", "\"Type\":\"mana\",\"Float\":{\"1\":15.0}",
                   "\"Type\":\"mana\",\"Float\":{\"2\":15.0}", "e_z_22_1", "Float.1"},
        BrokenCase{"summon_pair", "skill_config/effect_config.json", "\"String\":{\"1\":\"z51\"}",
                   "\"String\":{\"2\":\"z51\"}", "e_m_7", "String"},
        BrokenCase{"attack_end", "animator/role_animator.json", "\"2\":\"ev_end_16\"", "\"2\":\"ev_fx_hit\"", "att1",
                   "Event"},
        BrokenCase{"gold_range", "scene_config/reward_gold.json", "\"Min\"", "\"min\"", "rg_1", "Num"},
        BrokenCase{"potion_range", "scene_config/medic_config.json", "\"Num1\":{\"min\"", "\"Num1\":{\"Min\"", "p_1",
                   "Num1.Min"},
        BrokenCase{"gift7_slots", "gift_config/gift_config.json", "\"Number\":\"gift7\",\"Maxlevel\":3",
                   "\"Number\":\"gift7\",\"Maxlevel\":4", "gift7", "Maxlevel"},
        BrokenCase{"stamina", "scene_config/scene_config.json", "\"Tili\":16", "\"Tili\":5", "scene_1", "Tili"},
        BrokenCase{"duplicate_skill", "skill_config/skill2_config.json", "\"Number\":\"m_1_1\"",
                   "\"Number\":\"z_1_1\"", "z_1_1", "Number"},
        BrokenCase{"poison_skin", "skill_config/special_config.json", "\"Type\":\"hujia\"", "\"Type\":\"fudu\"",
                   "sp_z_13_1", "String.1"},
        BrokenCase{"monster_group", "role_config/monstergroup_config.json", "\"4\":\"m_101\"", "\"4\":\"m_999\"",
                   "g_1_c1", "Enemy.4"},
        BrokenCase{"special_word", "skill_config/special_config.json", "\"Type\":\"hujia3\"", "\"Type\":\"hujai3\"",
                   "sp_ws_2_3", "Type"},
        BrokenCase{"special_amount", "skill_config/special_config.json",
                   "\"Type\":\"gongji3\",\"Texiao\":\"none\",\"Float\":{\"1\":3.0,\"2\":0.1}",
                   "\"Type\":\"gongji3\",\"Texiao\":\"none\",\"Float\":{\"1\":3.0}", "sp_ws_1_4", "Float.2"},
        BrokenCase{"berserk_step", "skill_config/special_config.json",
                   "\"Type\":\"kuangbao2\",\"Texiao\":\"none\",\"Float\":{\"1\":0.1",
                   "\"Type\":\"kuangbao2\",\"Texiao\":\"none\",\"Float\":{\"1\":0.0", "sp_ws_1_3", "Float.1"},
        BrokenCase{"equipment_duration_special", "weapon_config/weapon_skill.json", "\"Special\":\"sp_ws_2_3\"",
                   "\"Special\":\"sp_m_12_1\"", "ws_2_3", "Xiaoguo1.Special"},
        BrokenCase{"buff_amount", "skill_config/buff_config.json",
                   "\"Type\":\"shouhu\",\"Texiao\":\"none\",\"Texiao2\":\"none\",\"Float\":{\"1\":3.0,",
                   "\"Type\":\"shouhu\",\"Texiao\":\"none\",\"Texiao2\":\"none\",\"Float\":{", "buff_guard_1",
                   "Float.1"},
        BrokenCase{"weapon_skill_buff", "weapon_config/weapon_skill.json", "\"buff1\":\"buff_frost_1\"",
                   "\"buff1\":\"buff_frost_9\"", "ws_5_3", "Xiaoguo1.buff1"},
        BrokenCase{"card_face_text", "skill_config/skill1_config.json", "\"Des_tar_3\":\"物理伤害20+120%攻击+50%力量\"",
                   "\"Des_tar_3\":\"\"", "z_1_1", "Des_tar_3"},
        BrokenCase{"equipment_skill_text", "weapon_config/weapon_skill.json", "\"Des2\":\"攻击提高2\"",
                   "\"Des2\":\"\"", "ws_0_1", "Des2"},
        BrokenCase{"monster_skill_target", "skill_config/skill2_config.json", "\"Des_tar\":\"敌方单体\",\"Des_tar_2\":\"敌方单体\"",
                   "\"Des_tar\":\"\",\"Des_tar_2\":\"敌方单体\"", "m_1_1", "Des_tar"},
        BrokenCase{"selection_word", "skill_config/skill1_config.json", "\"Target_initial\":\"close\"",
                   "\"Target_initial\":\"clsoe\"", "z_1_1", "Target.Target_initial"},
        BrokenCase{"scope_word", "skill_config/skill1_config.json", "\"Target_scope\":\"single\"",
                   "\"Target_scope\":\"singel\"", "z_1_1", "Target.Target_scope"},
        BrokenCase{"card_kind", "skill_config/skill1_config.json", "\"Skill_type\":0", "\"Skill_type\":7", "z_1_1",
                   "Skill_type"},
        BrokenCase{"trigger_word", "weapon_config/weapon_skill.json", "\"Chufa_type\":\"gongji2\"",
                   "\"Chufa_type\":\"gongji5\"", "ws_5_1", "Chufa_type"},
        BrokenCase{"trigger_chance", "weapon_config/weapon_skill.json", "\"Chufa_type\":\"gongji2\",\"Chufa_gailv\":0.2",
                   "\"Chufa_type\":\"gongji2\",\"Chufa_gailv\":0.0", "ws_5_1", "Chufa_gailv"},
        BrokenCase{"ring_special", "skill_config/ring_config.json", "\"Special\":\"sp_ring_1\"",
                   "\"Special\":\"gongji\"", "ring_1", "Special"},
        BrokenCase{"ring_target", "skill_config/skill2_config.json", "\"Target_type\":\"friend\",\"Target_moren\":\"friend\",\"Target_initial\":\"close\",\"Target_initial2\":\"random\",\"No_role\":false,\"Teshu\":\"none\",\"TeshuNum\":0.0,\"Teshu_tishi\":\"\",\"Target_scope\":\"single\",\"Damage_per\":1.0,\"Number\":1,\"Special_target\":\"none\"},\"Xiaoguo1\":{\"Effect\":\"none\",\"Special\":\"none\",\"Texiao_name\":\"none\",\"Ring\":\"ring_1\"",
                   "\"Target_type\":\"friends\",\"Target_moren\":\"friend\",\"Target_initial\":\"close\",\"Target_initial2\":\"random\",\"No_role\":false,\"Teshu\":\"none\",\"TeshuNum\":0.0,\"Teshu_tishi\":\"\",\"Target_scope\":\"single\",\"Damage_per\":1.0,\"Number\":1,\"Special_target\":\"none\"},\"Xiaoguo1\":{\"Effect\":\"none\",\"Special\":\"none\",\"Texiao_name\":\"none\",\"Ring\":\"ring_1\"",
                   "m_97_1", "Target.Target_type"},
        BrokenCase{"extra_word", "skill_config/damage_config.json", "\"Extra_quality\":\"none\"",
                   "\"Extra_quality\":\"Hplos\"", "d_dot_fire", "Damage1.Extra_quality"},
        BrokenCase{"damage_word", "skill_config/damage_config.json", "\"Damage_type\":\"magic\"",
                   "\"Damage_type\":\"magik\"", "d_dot_fire", "Damage1.Damage_type"},
        BrokenCase{"tick_interval", "skill_config/buff_config.json",
                   "\"Type\":\"fire\",\"Texiao\":\"texiao_fire\",\"Texiao2\":\"none\",\"Float\":{\"1\":1.0}",
                   "\"Type\":\"fire\",\"Texiao\":\"texiao_fire\",\"Texiao2\":\"none\",\"Float\":{\"2\":1.0}",
                   "buff_fire_1", "Float.1"},
        BrokenCase{"tick_damage", "skill_config/buff_config.json", "\"String\":{\"1\":\"d_dot_fire\"}",
                   "\"String\":{\"1\":\"d_dot_fir\"}", "buff_fire_1", "String.1"},
        BrokenCase{"potion_word", "scene_config/medic_config.json", "\"Effect1\":\"HpPer\"",
                   "\"Effect1\":\"HpPr\"", "p_1", "Effect.Effect1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataCheck, BrokenFixtureReportsFileAndField) {
    BrokenTables tables("fixture");
    tables.Put("scene_config/scene_config.json", "scene_config_broken.json");
    auto problems = tables.Run();
    // The one fixture must give problems at three levels: a field within a row, the Event block of
    // that row, and the table as a whole, which has neither row nor field.
    EXPECT_TRUE(HasProblem(problems, "scene_config/scene_config.json", "scene_1", "Event.2.Roll")) << Joined(problems);
    EXPECT_TRUE(HasProblem(problems, "scene_config/scene_config.json", "scene_1", "Event")) << Joined(problems);
    EXPECT_TRUE(HasProblem(problems, "scene_config/scene_config.json", "", "")) << Joined(problems);
}

TEST(DataCheck, UnreadableTableIsReportedWithTheParserMessage) {
    BrokenTables tables("parse");
    // The second bracket opens an array that is never closed, so the file fails in the parser
    // before any row can be checked.
    tables.Edit("skill_config/buff_config.json", "{\"buff_config\":[", "{\"buff_config\":[[");
    auto problems = tables.Run();
    // Must stop the test when the list is empty, as front() on an empty vector is undefined.
    ASSERT_FALSE(problems.empty());
    // The parse failure has to be the first problem listed, ahead of any that follow from the
    // missing buff rows.
    EXPECT_EQ(problems.front().file, "skill_config/buff_config.json");
    // Only this part of the message is fixed here; the parser's own words are left open.
    EXPECT_NE(problems.front().message.find("not valid JSON"), std::string::npos);
}

TEST(DataCheck, ProblemTextNamesFileRowAndField) {
    BrokenTables tables("main");
    tables.Edit("role_config/hero_config.json", "\"Ai_type\":\"ai_hero_attack\"", "\"Ai_type\":\"ai_nobody\"");
    auto problems = tables.Run();
    ASSERT_FALSE(problems.empty());
    // Pins the whole line: file, row, field and message, joined by a colon and a space. The edit
    // gives a well-formed string that names no existing row, so the message quotes the wrong value
    // and the table it was looked up in.
    EXPECT_EQ(DataCheck::Format(problems.front()),
              "role_config/hero_config.json: row h_1: field Ai_type: \"ai_nobody\" names no row of ai_config");
}

// Templates are checked as they exist: a copy of the shipped tables with the
// fixture resources folder (one good template, one with an unknown component
// and a missing nested template, one that does not parse, a scene
// description that does not parse, and the particle templates without
// "stun"). Broken JSON is named with its line and column.
TEST(DataCheck, TemplatesAreCheckedAsTheyExist) {
    const std::string resources = std::string(QUORBANT_TEST_DIR) + "/tools/fixtures/Resources";
    // The tables are the shipped ones, unedited, so the problems come from the fixture resources.
    auto problems = DataCheck::Run(kShipped, resources);
    EXPECT_TRUE(HasProblem(problems, "Profabs/bad panel.json", "bad panel/center/btn", "components[0].type"))
        << Joined(problems);
    EXPECT_TRUE(HasProblem(problems, "Profabs/bad panel.json", "bad panel/slot1", "template")) << Joined(problems);
    EXPECT_TRUE(HasProblem(problems, "Profabs/broken.json", "", "")) << Joined(problems);
    EXPECT_TRUE(HasProblem(problems, "Scenes/broken scene.json", "", "")) << Joined(problems);
    // The row itself is good. It is reported because its template is absent from this folder,
    // which shows that tables are checked against the resources passed in.
    EXPECT_TRUE(HasProblem(problems, "animator/partical_config.json", "p_stun", "Name")) << Joined(problems);
    for (const auto& p : problems) {
        // Compares the file alone, so a problem at any row or field of the good template fails the
        // test.
        EXPECT_NE(p.file, "Profabs/good panel.json") << DataCheck::Format(p);
        if (p.file == "Scenes/broken scene.json") {
            // Here the full text is compared, so a new wording in the JSON parser will show up in
            // this line.
            EXPECT_EQ(p.message, "not valid JSON: line 4, column 63: unexpected ']'; expected '[', '{', or a literal");
        }
        if (p.file == "Profabs/broken.json") {
            // rfind with start position 0 can match only at the beginning, so this checks a
            // prefix: line and column are fixed, the reason after them is not.
            EXPECT_EQ(p.message.rfind("not valid JSON: line 2, column 1: ", 0), 0u) << p.message;
        }
    }
    // The five places looked for above are all different, so a total of five means nothing else
    // was reported.
    EXPECT_EQ(problems.size(), 5u) << Joined(problems);
}
