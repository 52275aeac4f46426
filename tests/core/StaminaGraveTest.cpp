/*
 * Checks the FileMgr rules for stamina, graves, the loot drawn from them and the name stored by
 * SetBuzhuo. The tests set up the run state directly through G() and Bag() and then call FileMgr
 * on it. A grave is written to DeadDatas and loot is drawn from DeadDatasCur, both keyed by the
 * current scene. State carries over from one step of a test to the next, so the order of the steps
 * matters.
 */
#include <algorithm>
#include <map>

#include "RunFixture.h"

class StaminaGrave : public RunFixture {};

TEST_F(StaminaGrave, RefillFollowsDifficultyAndSetTiliClamps) {
    AddSpecial("xd2", "xingdong", 2.5f);
    struct Case {
        int difficulty;
        bool xingdong;
        float refill;
    };
    // The refill is 10, halved to 5 from difficulty 5 on. The special's 2.5 adds a whole 2, so
    // difficulty 6 gives 5 + 2 = 7 and difficulty 0 gives 10 + 2 = 12.
    for (const Case& c : {Case{4, false, 10}, Case{5, false, 5}, Case{6, true, 7}, Case{0, true, 12}}) {
        G().PlayerData->difficulty = c.difficulty;
        // Emptied for each case, or the skill of an earlier case would count again.
        Bag().curSkills.clear();
        if (c.xingdong) Bag().curSkills.push_back(AddSkill("run_fast", "xd2"));
        FileMgr::SetMaxTili(10);
        EXPECT_FLOAT_EQ(FileMgr::GetTili(), c.refill) << c.difficulty;
    }
    PlugMap();
    // A negative value is ignored: the 12 from the last case stays and the map is told nothing. 99
    // is cut to 12 and shown as 12.
    FileMgr::SetTili(-1);
    EXPECT_FLOAT_EQ(FileMgr::GetTili(), 12);
    EXPECT_TRUE(map.tiliShown.empty());
    FileMgr::SetTili(3);
    FileMgr::SetTili(99);
    EXPECT_FLOAT_EQ(FileMgr::GetTili(), 12);
    EXPECT_EQ(map.tiliShown, (std::vector<float>{3, 12}));
}

TEST_F(StaminaGrave, GraveCopiesWornAndBaggedPiecesAndEveryStack) {
    G().SceneData->scene = 2;
    // Empty slots leave no gap in the grave; worn pieces come first, then the bag.
    Bag().curEquips = {Piece("worn1"), std::nullopt, Piece("worn2"), std::nullopt, std::nullopt};
    Bag().equips = {Piece("bag1"), Piece("bag2"), Piece("bag3")};
    FileMgr::AddCard(Card("a"));
    // The second "a" joins the first one's stack, so three cards make two entries.
    FileMgr::AddCard(Card("a"));
    FileMgr::AddCard(Card("b"));
    FileMgr::SetDeadData();
    const DeadData* grave = G().PlayerData->DeadDatas.Get(2);
    ASSERT_TRUE(grave);
    std::vector<std::string> pieces;
    for (const EquipProperty& p : grave->equips) pieces.push_back(p.number);
    EXPECT_EQ(pieces, (std::vector<std::string>{"worn1", "worn2", "bag1", "bag2", "bag3"}));
    ASSERT_EQ(grave->skills.size(), 2u);
    EXPECT_EQ(grave->skills[0].Count, 2);

    // Later bag changes stay out of the grave.
    FileMgr::AddCard(Card("a"));
    FileMgr::RemoveCard(Card("b"));
    Bag().equips.clear();
    // The grave holds copies, so changing the worn piece must not reach it.
    Bag().curEquips[0]->propertys["Att"] = 50;
    EXPECT_EQ(grave->skills[0].Count, 2);
    EXPECT_EQ(grave->skills[1].SkillData.Number, "b");
    EXPECT_EQ(grave->equips.size(), 5u);
    EXPECT_EQ(*grave->equips[0].propertys.Get("Att"), 0);

    // A second loss in the chapter replaces the grave.
    FileMgr::SetDeadData();
    EXPECT_EQ(G().PlayerData->DeadDatas.size(), 1u);
    // Looked up again after the replacement. The bag was emptied above, so just the two worn
    // pieces remain.
    EXPECT_EQ(G().PlayerData->DeadDatas.Get(2)->equips.size(), 2u);
}

TEST_F(StaminaGrave, GraveLootDrawsWithoutRepetitionAndLeavesTheGrave) {
    G().SceneData->scene = 1;
    EXPECT_TRUE(FileMgr::GetDeadDateEquipByNum(3).empty());  // no grave: an empty one
    EXPECT_TRUE(G().PlayerData->DeadDatasCur.contains(1));
    DeadData& grave = G().PlayerData->DeadDatasCur[1];
    grave.equips = {Piece("p1"), Piece("p2")};
    // Three copies of "A" and one of "B" make four cards, which is why asking for nine gives four.
    grave.skills = {BackCard{Card("A"), 3}, BackCard{Card("B"), 1}};
    EXPECT_EQ(FileMgr::GetDeadDateEquipByNum(3).size(), 2u);
    std::map<std::string, int> seen;
    bool twiceA = false;
    // If copies are drawn evenly, a pair is two "A" with chance 3/4 * 2/3 = 1/2, so 40 rounds
    // without one are next to impossible.
    for (int i = 0; i < 40; ++i) {
        const auto one = FileMgr::GetDeadDateEquipByNum(1);
        ASSERT_EQ(one.size(), 1u);
        ++seen[one[0].number];
        const auto cards = FileMgr::GetDeadDateCardByNum(2);
        ASSERT_EQ(cards.size(), 2u);
        twiceA = twiceA || (cards[0].Number == "A" && cards[1].Number == "A");
    }
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(twiceA);  // copies of one stack count separately
    EXPECT_EQ(FileMgr::GetDeadDateCardByNum(9).size(), 4u);
    EXPECT_EQ(grave.equips.size(), 2u);
    EXPECT_EQ(grave.skills[0].Count, 3);
}

TEST_F(StaminaGrave, CaptureDuringAChallengeStaysWithTheCombatant) {
    std::string own = "none";
    FileMgr::SetBuzhuo("m_1", own);
    EXPECT_EQ(G().CurGameRoundData->buzhuo, "m_1");
    EXPECT_EQ(own, "none");
    RunViews::SetChallengeFight([] { return true; });
    FileMgr::SetBuzhuo("m_2", own);
    EXPECT_EQ(G().CurGameRoundData->buzhuo, "m_1");
    EXPECT_EQ(own, "m_2");
    EXPECT_EQ(FileMgr::GetBuzhuo(own), "m_2");
    // Without the challenge the round's value counts again and own is ignored.
    RunViews::SetChallengeFight(nullptr);
    EXPECT_EQ(FileMgr::GetBuzhuo(own), "m_1");
}
