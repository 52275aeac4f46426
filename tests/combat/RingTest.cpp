/*
 * Follows an aura from card to receiver. Arm builds the owner's rings from its cards, each
 * UpdateRings run hands their specials to the target set as it stands, and Shutdown takes them
 * back. A special handed out carries the id of its ring, and the tests count copies by that id.
 * Rings must be built before they are updated.
 */
#include "RulesFixture.h"

// Auras: a card's ring hands a special to its target set once per receiver and
// takes it back when the owner is torn down.
class Rings : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        Special("aura_att", "gongji", {{"1", 3}});
        RingRow("ring_att", "aura_att");
        // The ring row exists but its special does not, unlike k_unknown below, where the ring row
        // itself is absent.
        RingRow("ring_lost", "no_such_special");
        Buff("seal", "fengyin", 1, 99);
        RingCard("k_friend", "ring_att", "friend");
        RingCard("k_enemy", "ring_att", "enemy");
        // A valid ring whose target word matches no set.
        RingCard("k_odd", "ring_att", "nobody");
        RingCard("k_none", "none", "friend");
        RingCard("k_unknown", "no_such_ring", "friend");
        RingCard("k_lost", "ring_lost", "friend");
    }
    void RingRow(const std::string& number, const std::string& special) {
        SpecialData d;
        d.Number = number;
        d.Special = special;
        d.Type = "ring";
        d.Texiao = "none";
        JsonDataMgr::SkillConfig.ring_config.push_back(d);
    }
    void RingCard(const std::string& number, const std::string& ring, const std::string& target) {
        // Skill type 2 makes a card that is open from the start, so its ring needs no cast.
        SkillData& d = CardRow(number, 2);
        d.Xiaoguo1.Ring = ring;
        d.Target.Target_type = target;
    }
    std::shared_ptr<Hero> Ally(int pos, std::vector<std::string> cards = {}) {
        return At<Hero>(pos, Camp::hero, {{"Health", 100}}, std::move(cards));
    }
    static void Arm(BaseRole& r) { r.RingControl->AddRingsSpecial(r.SkillControl->Skills); }
    // Counts copies instead of testing presence, so a special given twice shows as 2.
    static int Held(const BaseRole& r, const std::string& ringId) {
        int n = 0;
        for (const auto& s : r.CardSpecials().Specials) n += s->RingId == ringId;
        return n;
    }
};

// Two allies come first so that the owner's role index, 3, differs from its position, 5; the id
// prefix is thereby shown to be the index.
TEST_F(Rings, RingIdsCountTheOwnersRingsFromOne) {
    Ally(4);
    Ally(6);
    auto owner = Ally(5, {"k_friend", "k_none", "k_unknown", "k_enemy"});
    ASSERT_EQ(owner->RoleIndex, 3);
    Arm(*owner);
    // Cards that yield no ring use up no number either: k_enemy is fourth in the hand but gets
    // 3_2.
    ASSERT_EQ(owner->RingControl->Rings.size(), 2u);  // "none" and a missing row add none
    EXPECT_EQ(owner->RingControl->Rings[0]->RingId, "3_1");
    EXPECT_EQ(owner->RingControl->Rings[1]->RingId, "3_2");
    EXPECT_EQ(owner->RingControl->Index, 2);
}

TEST_F(Rings, UpdateRingsReachesNewcomersAndNeverTheSameReceiverTwice) {
    auto owner = Ally(5, {"k_friend"});
    auto ally = Ally(4);
    auto foe = At(1, Camp::enemy, {{"Health", 100}});
    Arm(*owner);
    const std::string id = owner->RingControl->Rings[0]->RingId;
    // The second run meets receivers already served and must add nothing to them.
    owner->RingControl->UpdateRings();
    owner->RingControl->UpdateRings();
    // The owner belongs to its own "friend" set and receives the aura too.
    EXPECT_EQ(Held(*owner, id), 1);
    EXPECT_EQ(Held(*ally, id), 1);
    EXPECT_EQ(Held(*foe, id), 0);
    // One copy gives 3; a second would make it 6.
    EXPECT_FLOAT_EQ(ally->CardSpecials().GetAtt(), 3);

    // One that joins later (a summon), and one that was sealed, get it at the next run.
    auto late = Ally(6);
    auto sealed = Ally(2);
    sealed->BuffControl->AddBuff("seal", nullptr, nullptr);
    owner->RingControl->UpdateRings();
    EXPECT_EQ(Held(*late, id), 1);
    EXPECT_EQ(Held(*sealed, id), 0);
    // Being passed over while sealed must not count as having been served, so the next run still
    // gives the special.
    sealed->BuffControl->ClearBuff();
    owner->RingControl->UpdateRings();
    EXPECT_EQ(Held(*sealed, id), 1);
    EXPECT_EQ(Held(*ally, id), 1);
}

TEST_F(Rings, AnUnknownTargetWordOrAMissingSpecialGivesNothing) {
    auto odd = Ally(5, {"k_odd", "k_lost"});
    auto ally = Ally(4);
    Arm(*odd);
    // Both rings are built; one then finds no receivers and the other no special to give.
    ASSERT_EQ(odd->RingControl->Rings.size(), 2u);
    odd->RingControl->UpdateRings();
    EXPECT_TRUE(odd->CardSpecials().Specials.empty());
    EXPECT_TRUE(ally->CardSpecials().Specials.empty());
}

TEST_F(Rings, TheOwnersTeardownWithdrawsTheAuraFromItsCurrentSet) {
    auto owner = Ally(5, {"k_enemy"});
    auto a = At(1, Camp::enemy, {{"Health", 100}});
    auto b = At(2, Camp::enemy, {{"Health", 100}});
    Arm(*owner);
    owner->RingControl->UpdateRings();
    const std::string id = owner->RingControl->Rings[0]->RingId;
    ASSERT_EQ(Held(*a, id), 1);
    ASSERT_EQ(Held(*b, id), 1);
    // b has left the set: it keeps what it was given.
    sets.Enemys.Remove(b->RoleIndex);
    // Withdrawal goes through the enemy set of this moment, not through a record of past
    // receivers.
    owner->Shutdown();
    EXPECT_EQ(Held(*a, id), 0);
    EXPECT_EQ(Held(*b, id), 1);
}
