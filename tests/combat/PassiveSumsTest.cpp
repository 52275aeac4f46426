/*
 * Checks the totals taken over a list of cards: whole-number sums of one special type, and gold
 * raised by the jinbi factors.
 */
#include "CombatFixture.h"
#include "core/state/PassiveSums.h"

class PassiveSums : public CombatFixture {};

TEST_F(PassiveSums, SumsTruncateEachAmountAndGoldCompounds) {
    Special("qitu19", "qitu", {{"1", 1.9f}});
    Special("qitu1", "qitu", {{"1", 1}});
    Special("jinbi_half", "jinbi", {{"1", 0.5f}});
    Skill("a", "qitu19");
    Skill("b", "qitu1");
    Skill("c", "jinbi_half");
    Skill("d", "jinbi_half");
    Skill("e", "none");
    const auto& t = JsonDataMgr::SkillConfig.skill_config;
    // The null entry and the card without a special must add nothing.
    std::vector<const SkillData*> skills = {&t[0], &t[1], &t[2], &t[3], &t[4], nullptr};
    EXPECT_EQ(PassiveSpecialSum(skills, "qitu"), 2);  // 1 + 1
    EXPECT_EQ(PassiveSpecialSum(skills, "tanlan"), 0);
    // 10 x 1.5 x 1.5 = 22.5; adding the two halves first would give 20.
    EXPECT_FLOAT_EQ(JinbiGold(skills, 10), 22.5f);
    EXPECT_FLOAT_EQ(JinbiGold(skills, -30), -30);  // costs are never boosted
}
