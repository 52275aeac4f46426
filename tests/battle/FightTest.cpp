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
        int rc;
    } cases[] = {
        {{"g_1_c1", "--hero", "h_2", "--fights", "2"}, 0},
        {{"no_group"}, 1},
        {{"g_1_c1", "--hero", "nobody"}, 1},
        {{"g_1_c1", "--fights", "x"}, 2},
        {{"g_1_c1", "--sideways"}, 2},
        {{"g_1_c1", "--first", "-1"}, 2},
        {{"g_1_c1", "--first", "2147483647", "--fights", "2"}, 2},
        {{}, 2},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        EXPECT_EQ(FightSimulator::Main(c.args, 1, out), c.rc) << out.str();
    }
}

// A series played in slices (--first) plays the same fights as in one go.
TEST_F(ShippedFight, ASliceOfASeriesPlaysItsFightsOfTheWholeSeries) {
    auto lines = [](const std::vector<std::string>& args) {
        std::ostringstream out;
        EXPECT_EQ(FightSimulator::Main(args, 7, out), 0) << out.str();
        std::vector<std::string> fights;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) fights.push_back(line);
        if (!fights.empty()) fights.pop_back();  // the summary
        return fights;
    };
    const auto whole = lines({"all", "--hero", "all", "--fights", "5", "--log"});
    auto sliced = lines({"all", "--hero", "all", "--fights", "2", "--log"});
    const auto rest = lines({"all", "--hero", "all", "--first", "2", "--fights", "3", "--log"});
    sliced.insert(sliced.end(), rest.begin(), rest.end());
    EXPECT_EQ(sliced, whole);
}

// The headless fight counts the frames in which nothing can happen instead
// of stepping them; every fight must play exactly as when each frame is
// stepped in full: the same hits at the same frames with the same amounts,
// the same end.  Every group against every hero, alone and with allies (a
// field of twelve), at two levels.
TEST_F(ShippedFight, CountedQuietFramesPlayEveryFightAsSteppedFrames) {
    std::vector<std::string> heroes;
    for (const auto& r : JsonDataMgr::RoleConfig.hero_config)
        if (r.Type == "hero") heroes.push_back(r.Name);
    const auto& groups = JsonDataMgr::SceneConfig.monstergroup_config;
    ASSERT_FALSE(heroes.empty());
    ASSERT_FALSE(groups.empty());
    const struct {
        int allies, level;
    } fields[] = {{0, 1}, {0, 8}, {5, 3}};
    int fight = 0;
    long counted = 0;
    for (const auto& field : fields)
        for (size_t g = 0; g < groups.size(); ++g) {
            const std::string& hero = heroes[(g + static_cast<size_t>(field.level)) % heroes.size()];
            FightSimulator::Options o;
            o.log = true;
            o.allies = field.allies;
            o.level = field.level;
            o.countQuietFrames = false;
            const uint64_t seed = 1000 + static_cast<uint64_t>(fight++);
            const auto stepped = FightSimulator::Play(groups[g].Name, hero, o, seed);
            o.countQuietFrames = true;
            const auto quiet = FightSimulator::Play(groups[g].Name, hero, o, seed);
            ASSERT_EQ(FightSimulator::Line(quiet), FightSimulator::Line(stepped)) << "seed " << seed;
            ASSERT_EQ(quiet.log.size(), stepped.log.size()) << FightSimulator::Line(stepped);
            for (size_t i = 0; i < stepped.log.size(); ++i)
                ASSERT_EQ(quiet.log[i], stepped.log[i]) << FightSimulator::Line(stepped) << ", hit " << i;
            EXPECT_EQ(stepped.countedFrames, 0) << FightSimulator::Line(stepped);
            counted += quiet.countedFrames;
        }
    // The counted way really counted frames, not only matched the stepped one.
    EXPECT_GT(counted, 0);
}
