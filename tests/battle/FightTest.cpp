// Fights of the shipped tables played headless.
#include <gtest/gtest.h>

#include <sstream>

#include "battle/FightSimulator.h"
#include "combat/SkillMgr.h"
#include "core/config/JsonDataMgr.h"

namespace {

// Loads the shipped tables from the source tree, then rebuilds the shared SkillMgr from a clean
// state. A failed load stops SetUp at the assertion and gtest skips the test body, though TearDown
// still runs.
class ShippedFight : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store_.Init(std::string(QUORBANT_SOURCE_DIR) + "/assets/StreamingAssets")) << store_.LastError();
        SkillMgr::GetMe()->Reset();
        SkillMgr::GetMe()->Init();
    }
    void TearDown() override { SkillMgr::GetMe()->Reset(); }
    JsonDataMgr store_;
};

}  // namespace

TEST_F(ShippedFight, ASeededFightPlaysToTheEndAndTheSameSeedPlaysItAgain) {
    FightSimulator::Options o;
    o.log = true;
    const auto first = FightSimulator::Play("g_1_c1", "h_1", o, 42);
    // Names, options and seed must stay the same as in the call above, since the two logs are
    // compared character by character.
    const auto again = FightSimulator::Play("g_1_c1", "h_1", o, 42);
    EXPECT_NE(first.winner, "none");
    EXPECT_GT(first.hits, 0);
    EXPECT_LT(first.seconds, 600);
    EXPECT_EQ(first.log, again.log);
    EXPECT_EQ(FightSimulator::Line(first), FightSimulator::Line(again));
    EXPECT_FALSE(first.log.empty());
}

TEST_F(ShippedFight, CommandLineRejectsUnknownRowsAndOptions) {
    struct Case {
        std::vector<std::string> args;
        // Expected exit code: 0 after the fights are played, 1 for a name without a row, 2 for
        // arguments that make no sense, such as a fight count of "x" or no arguments.
        int rc;
    } cases[] = {
        {{"g_1_c1", "--hero", "h_2", "--fights", "2"}, 0},
        {{"no_group"}, 1},
        {{"g_1_c1", "--hero", "nobody"}, 1},
        {{"g_1_c1", "--fights", "x"}, 2},
        {{"g_1_c1", "--sideways"}, 2},
        {{}, 2},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        EXPECT_EQ(FightSimulator::Main(c.args, 1, out), c.rc) << out.str();
    }
}
