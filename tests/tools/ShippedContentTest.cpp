// The shipped tables driven through the game's own code: every chapter's
// pool and closing nodes build map nodes, every combatant builds a record
// with its attack, AI and skills, and a new profile sees every card.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "combat/BaseBuff.h"
#include "combat/TargetWords.h"
#include "core/state/FileMgr.h"
#include "core/config/JsonDataMgr.h"
#include "core/state/RoleBuilder.h"
#include "core/state/SceneGameDataMgr.h"
#include "engine/Files.h"
#include "engine/Random.h"

namespace {

// Gives each test freshly loaded tables and a new profile in a temporary data folder. The folder
// is set before the profile is made, and the tables are loaded first because a new profile lists
// their cards and achievements.
class ShippedContent : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/quorbant-content-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        engine::Files::SetDataDir(dir_);
        ASSERT_TRUE(store_.Init(std::string(QUORBANT_SOURCE_DIR) + "/assets/StreamingAssets")) << store_.LastError();
        engine::Random::InitState(7);
        FileMgr::NewGameData();
    }
    void TearDown() override {
        // The profile is static and would outlive the test, so it is dropped before the data
        // folder is reset and deleted.
        FileMgr::GameData.reset();
        engine::Files::SetDataDir("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    JsonDataMgr store_;
    std::string dir_;
};

}  // namespace

TEST_F(ShippedContent, EveryChapterRollBuildsANode) {
    for (const SceneData& chapter : JsonDataMgr::SceneConfig.scene_config) {
        for (const auto& [key, entry] : chapter.Event) {
            auto node = SceneGameDataMgr::SetSceneGameData(entry.Roll, 1);
            // A fatal check, because the lines below dereference the optional.
            ASSERT_TRUE(node.has_value()) << chapter.Name << " " << entry.Roll;
            EXPECT_FALSE(node->Button_text.empty()) << entry.Roll;
            auto kind = SceneGameDataMgr::KindOf(entry.Roll);
            ASSERT_TRUE(kind.has_value()) << entry.Roll;
            // For the fight kinds the node's scene holds the key of the monster group that was
            // drawn, and that key must resolve.
            if (*kind == SceneType::common || *kind == SceneType::elite || *kind == SceneType::boss) {
                const MonsterGroupData* group = JsonDataMgr::GetMonsterGroupConfigByName(node->scene);
                ASSERT_NE(group, nullptr) << entry.Roll << " drew " << node->scene;
                EXPECT_FALSE(node->des.empty());
            }
        }
    }
    for (const char* closing : {"rewardshop_1", "next_1", "rewardshop_2", "next_2", "rewardshop_3", "next_3",
                                "win_3", "win_4", "special_4"}) {
        auto node = SceneGameDataMgr::SetSceneGameData(closing, 1);
        ASSERT_TRUE(node.has_value()) << closing;
        // rfind with position 0 tests for a prefix: "rewardshop_1" expects 1, while "next_1" and
        // "win_3" expect 0.
        EXPECT_EQ(node->canClose, std::string(closing).rfind("rewardshop_", 0) == 0 ? 1 : 0) << closing;
    }
}

TEST_F(ShippedContent, EveryCombatantHasItsAttackAiAndSkills) {
    for (const RoleData& row : JsonDataMgr::RoleConfig.hero_config) {
        RoleProperty record = RoleBuilder::GetRoleByName(row, row.Level);
        EXPECT_TRUE(record.mode.has_value()) << row.Name;
        EXPECT_FALSE(record.ai.empty()) << row.Name;
        // Equal sizes mean that no skill of the row was lost while the record was built.
        EXPECT_EQ(record.skills.size(), row.Skill.size()) << row.Name;
        for (const auto& skill : record.skills) EXPECT_NE(JsonDataMgr::GetSkillDataByName(skill), nullptr) << skill;
    }
}

TEST_F(ShippedContent, NewProfileKnowsEveryCardAndAchievement) {
    const auto& player = *FileMgr::GameData->PlayerData;
    EXPECT_EQ(player.Cards.size(), JsonDataMgr::SkillConfig.card_config.size());
    int unlocked = 0;
    // The comparison adds 1 for each card whose mark is 1; other marks do not count as unlocked.
    for (const auto& [card, mark] : player.Cards) unlocked += mark == 1;
    EXPECT_GE(unlocked, 10);  // enough unlocked cards for the first runs' rolls
    EXPECT_EQ(FileMgr::GameData->AchieveData->achieve.size(), JsonDataMgr::SceneConfig.achieve_config.size());
}

namespace {

// The skills play can put in a hand: heroes' cards, gifts and starting pieces,
// the monsters of every group, every collectable card, the equipment skills a
// piece can carry (fixed or rolled), the difficulty and prayer cards, and the
// cards a transformation puts in a slot.
std::set<const SkillData*> ReachedSkills() {
    // Names are gathered first and resolved at the end, where those without a skill row drop out.
    // The set removes skills reached by several ways, and its pointers lead into the loaded
    // tables.
    std::set<const SkillData*> out;
    std::vector<std::string> names;
    std::set<std::string> monsters;
    for (const auto& g : JsonDataMgr::SceneConfig.monstergroup_config)
        for (const auto& [pos, m] : g.Enemy) monsters.insert(m);
    for (const auto& r : JsonDataMgr::RoleConfig.hero_config) {
        // A row that is not a hero counts only when some monster group places it.
        if (r.Type != "hero" && !monsters.count(r.Name)) continue;
        for (const auto& [k, v] : r.Skill) names.push_back(v);
        for (const auto& [k, v] : r.Gift) names.push_back(v);
    }
    // Joining on the skill's Card takes in all skill rows of a card, not just the one the card row
    // names.
    for (const auto& c : JsonDataMgr::SkillConfig.card_config)
        for (const auto& s : JsonDataMgr::SkillConfig.skill_config)
            if (s.Card == c.Number) names.push_back(s.Number);
    // A roll table names equipment skills by their help number. Entries with weight 0 cannot be
    // drawn and are left out, and several skills may share one number.
    std::set<int> helps;
    for (const auto& r : JsonDataMgr::EquipConfig.skill_random)
        for (const auto& [k, w] : r.skill)
            if (w > 0) helps.insert(std::stoi(k));
    for (const auto& s : JsonDataMgr::SkillConfig.weapon_skill)
        if (helps.count(s.help)) names.push_back(s.Number);
    for (const auto& e : JsonDataMgr::EquipConfig.weapon_config) names.push_back(e.Extra_skill);
    for (const auto& s : JsonDataMgr::SkillConfig.skill2_config)
        if (s.Number.rfind("b_3000_", 0) == 0 || s.Number == "b_3001_1") names.push_back(s.Number);
    for (const auto& n : names)
        if (const SkillData* s = JsonDataMgr::GetSkillDataByName(n)) out.insert(s);
    // The skill a transformation gives is named by String "2" of its effect row, not by a card or
    // a role, so it is added separately.
    for (const auto& e : JsonDataMgr::SkillConfig.effect_config)
        if (e.Type == "bianshen")
            for (const auto& [k, v] : e.String)
                if (k == "2")
                    if (const SkillData* s = JsonDataMgr::GetSkillDataByName(v)) out.insert(s);
    return out;
}

}  // namespace

// Collects the type words found on reachable skills, then compares them with the words the combat
// code knows. A failure means that a rule exists which no reachable skill sets off.
TEST_F(ShippedContent, EveryTriggerTypedBuffActingSpecialAndRingIsReachedInPlay) {
    const auto skills = ReachedSkills();
    std::set<std::string> triggers, buffs, specials;
    int rings = 0;
    // Names without a buff row are ignored, so callers can pass any text, including effect strings
    // that mean something else.
    auto addBuff = [&](const std::string& n) {
        if (const BuffData* b = JsonDataMgr::GetBuffDataByName(n)) buffs.insert(b->Type);
    };
    auto addSpecial = [&](const std::string& n) {
        const SpecialData* s = JsonDataMgr::GetSpecialDataByName(n);
        if (!s) return;
        specials.insert(s->Type);
        // This special applies a buff of its own, so its strings are followed one step further.
        if (s->Type == "fudu")
            for (const auto& [k, v] : s->String) addBuff(v);
    };
    for (const SkillData* s : skills) {
        triggers.insert(s->Chufa_type);
        for (const Xiaoguo* x : {&s->Xiaoguo1, &s->Xiaoguo2}) {
            addBuff(x->buff1);
            addBuff(x->buff2);
            addSpecial(x->Special);
            // An effect's strings may name damage rows, skills or roles as well as buffs; addBuff
            // keeps those that resolve to a buff.
            if (const EffectData* e = JsonDataMgr::GetEffectDataByName(x->Effect))
                for (const auto& [k, v] : e->String) addBuff(v);
        }
        if (const SpecialData* r = JsonDataMgr::GetRingData(s->Xiaoguo1.Ring)) {
            ++rings;
            addSpecial(r->Special);
        }
    }
    for (std::string_view w : targetwords::TriggerWords())
        EXPECT_TRUE(triggers.count(std::string(w))) << "no card in play fires on " << w;
    for (const std::string& w : BaseBuff::TypedWords()) EXPECT_TRUE(buffs.count(w)) << "no buff in play of type " << w;
    for (const char* w : {"modun", "siwang", "xianji", "jianci", "fanshang", "fudu", "zibao"})
        EXPECT_TRUE(specials.count(w)) << "no special in play of type " << w;
    EXPECT_GT(rings, 0);
}
