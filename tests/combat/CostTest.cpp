/*
 * Runs skill costs through Cost_Skill and checks what is refused, what is paid and what stays
 * lowered. SetUp fills the cost, special and skill rows, then each test builds a combatant with
 * Fighter and names a cost row. Cost_Skill returns true for a refusal, so EXPECT_FALSE means the
 * cast may go on. Fields ending in _cur come off the current value, while the others add to
 * Xiaohao, which lowers maxima and attributes.
 */
#include "CombatFixture.h"

namespace {
CostData Row(const char* n) {
    CostData c;
    c.Number = n;
    return c;
}
}  // namespace

class Costs : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        CostData hpCur = Row("hpcur30");
        hpCur.Hp_cur = 30;
        CostRow(hpCur);
        CostData both = Row("both");  // current HP 10, then a lasting 50
        both.Hp_cur = 10;
        both.Hp = 50;
        CostRow(both);
        CostData mana = Row("mana10");
        mana.Mana_cur = 10;
        CostRow(mana);
        CostData lasting = Row("lasting");
        lasting.Hp = 20;
        lasting.Mana = 3;
        lasting.Strength = 3;
        lasting.Lucky = 1;
        CostRow(lasting);
        CostData str = Row("str100");
        str.Strength = 100;
        CostRow(str);
        Special("shifa2_4", "shifa2", {{"1", 4}});
        Special("shifa2_12", "shifa2", {{"1", 12}});
        Special("shifa1_half", "shifa1", {{"1", 0.5f}});
        Skill("s_red4", "shifa2_4");
        Skill("s_red12", "shifa2_12");
        Skill("s_half", "shifa1_half");
    }

    // Strength 5 adds 20 to the maximum HP, so the current values are set from the maxima after
    // Make: HP starts at 120, mana at 20.
    std::shared_ptr<Enemy> Fighter(std::vector<std::string> skills = {}) {
        auto r = Make(Record({{"Health", 100}, {"Mana", 20}, {"Strength", 5}, {"Lucky", 2}}, std::move(skills)));
        r->SetCurHp(r->GetMaxHp());
        r->SetCurMp(r->GetMaxMp());
        return r;
    }
};

TEST_F(Costs, UnknownCostIsFreeAndUnmetCostIsRefusedUnpaid) {
    auto r = Fighter();
    EXPECT_FALSE(r->Cost_Skill("no_such_cost"));
    EXPECT_FLOAT_EQ(r->GetCurHp(), 120);
    r->SetCurHp(20);
    EXPECT_TRUE(r->Cost_Skill("hpcur30"));
    EXPECT_FLOAT_EQ(r->GetCurHp(), 20);
    EXPECT_TRUE(r->Cost_Skill("str100"));
    EXPECT_FLOAT_EQ(r->Xiaohao.Strength, 0);
}

TEST_F(Costs, PaymentStopsAtTheFirstPartThatCanNoLongerBePaid) {
    auto r = Fighter();
    r->SetCurHp(55);  // passes the check (55 >= 10, 55 >= 50) but not after paying 10
    // The result is still false: paying 10 leaves 45, which is below the lasting 50, so that part
    // is dropped and the 10 is not given back.
    EXPECT_FALSE(r->Cost_Skill("both"));
    EXPECT_FLOAT_EQ(r->GetCurHp(), 45);
    EXPECT_FLOAT_EQ(r->Xiaohao.Hp, 0);
}

TEST_F(Costs, LastingCostsLowerTheMaximaAndAttributes) {
    auto r = Fighter();
    const float maxHp = r->GetMaxHp();  // 100 + 5 x 4
    EXPECT_FALSE(r->Cost_Skill("lasting"));
    EXPECT_FLOAT_EQ(r->Xiaohao.Hp, 20);
    EXPECT_FLOAT_EQ(r->GetStrength(), 2);
    EXPECT_FLOAT_EQ(r->GetLucky(), 1);
    // The lower strength also lowers max HP by 3 x 4.
    EXPECT_FLOAT_EQ(r->GetMaxHp(), maxHp - 20 - 12);
    // HP is paid before strength: the maximum falls to 100 and clamps current HP, then falls to 88
    // and leaves current HP at 100.
    EXPECT_FLOAT_EQ(r->GetCurHp(), maxHp - 20);  // clamped by the maximum of that moment
    EXPECT_FLOAT_EQ(r->Xiaohao.Mana, 3);
    EXPECT_FLOAT_EQ(r->GetCurMp(), 17);
}

TEST_F(Costs, ManaReductionsLowerWhatIsPaidButNotTheCheck) {
    struct Case {
        std::vector<std::string> skills;
        float mpBefore, mpAfter;
        bool refused;
    } cases[] = {
        {{}, 20, 10, false},
        {{"s_red4"}, 20, 14, false},          // 10 - 4
        {{"s_red12"}, 20, 20, false},         // floored at 0
        {{"s_half"}, 20, 15, false},          // 10 x 0.5
        {{"s_red4", "s_half"}, 20, 17, false},  // (10 - 4) x 0.5
        {{"s_red4"}, 8, 8, true},             // the check uses the full 10
    };
    for (const auto& c : cases) {
        // A new combatant per row keeps earlier payments out. The flat reduction comes before the
        // factor; the other order would pay 10 x 0.5 - 4 = 1 and leave 19.
        auto r = Fighter(c.skills);
        r->SetCurMp(c.mpBefore);
        EXPECT_EQ(r->Cost_Skill("mana10"), c.refused);
        EXPECT_FLOAT_EQ(r->GetCurMp(), c.mpAfter);
    }
}
