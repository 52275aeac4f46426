// Combatants of the shipped tables through the combat stat formulas: every
// hero and monster has playable numbers, and the chapters grow harder.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "combat/Enemy.h"
#include "combat/Player.h"
#include "combat/RosterSets.h"
#include "core/config/JsonDataMgr.h"
#include "core/state/RoleBuilder.h"
#include "engine/Random.h"

namespace {

// The stats are copied out as plain numbers, so they remain usable after Of has released the role.
struct Numbers {
    float hp, mp, att, armor, speed;
};

class ShippedBalance : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running on tables that did not load. The fixed
    // seed makes random draws repeat from run to run.
    void SetUp() override {
        ASSERT_TRUE(store_.Init(std::string(QUORBANT_SOURCE_DIR) + "/assets/StreamingAssets")) << store_.LastError();
        engine::Random::InitState(3);
        RosterSets::SetCurrent(&sets_);
    }
    // The roster is a member of the fixture, so the global pointer to it is cleared before it is
    // destroyed.
    void TearDown() override { RosterSets::SetCurrent(nullptr); }

    template <class T>
    Numbers Of(const RoleData& row, int level) {
        // push_back on a deque leaves references to earlier elements valid, so a role may refer to
        // its record while later ones are added.
        records_.push_back(RoleBuilder::GetRoleByName(row, level));
        auto r = std::make_shared<T>(records_.back(), EquipList{});
        Numbers n{r->GetMaxHp(), r->GetMaxMp(), r->GetCurAtt(), r->GetCurArmor(), r->GetCurSpeed()};
        r->Release();
        return n;
    }

    JsonDataMgr store_;
    RosterSets sets_;
    std::deque<RoleProperty> records_;
};

}  // namespace

TEST_F(ShippedBalance, EveryCombatantHasPlayableNumbers) {
    for (const RoleData& row : JsonDataMgr::RoleConfig.hero_config) {
        Numbers n = row.Type == "hero" ? Of<Player>(row, 1) : Of<Enemy>(row, row.MIn_level);
        EXPECT_GT(n.hp, 50) << row.Name;
        EXPECT_GT(n.att, 5) << row.Name;
        EXPECT_GE(n.armor, 0) << row.Name;
        // A turn every 1 to 5 seconds.
        EXPECT_GE(n.speed, 20) << row.Name;
        EXPECT_LE(n.speed, 100) << row.Name;
        if (!row.Skill.empty()) {
            EXPECT_GT(n.mp, 0) << row.Name;
        }
    }
}

// A level-1 hero kills a first-chapter common monster in a few weapon hits
// (bare hands, armour taken off), and the same monster's rank and chapter
// raise its health.
TEST_F(ShippedBalance, ChaptersAndRanksGrowHarder) {
    const RoleData* hero = JsonDataMgr::GetRoleDataByName("h_1");
    ASSERT_NE(hero, nullptr);
    Numbers h = Of<Player>(*hero, 1);
    std::map<std::string, float> hpByKind;  // "<chapter><rank>" -> smallest HP
    for (const RoleData& row : JsonDataMgr::RoleConfig.hero_config) {
        if (row.Type != "common" && row.Type != "elite" && row.Type != "boss") continue;
        Numbers m = Of<Enemy>(row, row.MIn_level);
        // The chapter follows from the lowest level: 5 gives 1, 6 gives 2, 12 gives 3 and 18 gives
        // 4.
        int chapter = row.MIn_level < 6 ? 1 : row.MIn_level < 12 ? 2 : row.MIn_level < 18 ? 3 : 4;
        std::string key = std::to_string(chapter) + row.Type;
        // The key is tested first because reading it through [] would insert a 0 that no health
        // could undercut.
        if (!hpByKind.count(key) || m.hp < hpByKind[key]) hpByKind[key] = m.hp;
        if (chapter == 1 && row.Type == "common") {
            // With 80 HP, 4 armour and an attack of 20 this gives 80 / 16 = 5 hits. The floor of 1
            // keeps the divisor positive when armour exceeds attack.
            float hits = m.hp / std::max(1.0f, h.att - m.armor);
            EXPECT_GE(hits, 2) << row.Name;
            EXPECT_LE(hits, 12) << row.Name;
        }
    }
    for (int c = 1; c <= 4; ++c) {
        std::string ch = std::to_string(c);
        // A chapter without elite or boss rows reads as 0 here and fails the comparison.
        EXPECT_LT(hpByKind[ch + "common"], hpByKind[ch + "elite"]) << c;
        EXPECT_LT(hpByKind[ch + "elite"], hpByKind[ch + "boss"]) << c;
        if (c > 1) {
            EXPECT_LT(hpByKind[std::to_string(c - 1) + "common"], hpByKind[ch + "common"]) << c;
        }
    }
}
