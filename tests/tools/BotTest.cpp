// The bot's node policy: fights while the hero is healthy, rest and prayer
// when it is not, and always some card when one can be entered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/bot/Bot.h"

namespace {

TEST(BotPolicy, ChoosesNodesByHealth) {
    struct Case {
        std::vector<std::string> kinds;
        float hp;
        int want;
    };
    const Case cases[] = {
        {{"shop", "common", "rest"}, 1.0f, 1},   // healthy: the fight
        {{"shop", "common", "rest"}, 0.3f, 2},   // hurt: the rest
        {{"eventlist", "elite"}, 0.9f, 1},       // an elite before an event
        {{"common", "elite", "pray"}, 0.2f, 2},  // hurt: prayer when there is no rest
        {{"common", "boss"}, 0.2f, 0},           // hurt with only fights: still go on
        {{"exit_1", "mystery"}, 1.0f, 0},        // kinds the policy does not know: the first card
        {{}, 1.0f, -1},                          // nothing to enter
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& k : c.kinds) shown += k + " ";
        EXPECT_EQ(Bot::ChooseNode(c.kinds, c.hp), c.want) << shown << "at " << c.hp;
    }
}

TEST(BotPolicy, ReadsTalentPointsThroughTheTags) {
    EXPECT_EQ(Bot::PointsLeft("剩余点数：<color='#00ff00'>3</color>/12"), 3);
    EXPECT_EQ(Bot::PointsLeft("剩余点数：<color='#00ff00'>0</color>/1"), 0);
    EXPECT_EQ(Bot::PointsLeft(""), 0);
}

}  // namespace
