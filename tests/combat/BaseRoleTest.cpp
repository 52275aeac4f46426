/*
 * Checks a combatant from construction to release: the hand, specials and cooldowns built from its
 * record and equipment, the roster sets its kind works with, its AI entry, and what Shutdown and
 * Release undo. SetUp fills the tables after the base fixture has emptied them, and the tests make
 * combatants over those rows. Combatants from Make get a view and are released by the fixture;
 * those built directly with make_shared get neither, so their tests call Release themselves.
 */
#include "CombatFixture.h"
#include "engine/Log.h"

class Roles : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        Special("arm", "hujia", {{"1", 6}});
        Special("sp", "sudu", {{"1", 2}});
        Skill("k_arm", "arm");
        Skill("k_sp", "sp", "arm");
        // Row 0 is k_arm, because the base SetUp has just emptied the table; adding a skill before
        // it would give the cooldown to another row.
        JsonDataMgr::SkillConfig.skill_config[0].Cd = 3;
        Buff("seal", "fengyin", 1, 9);
    }
};

TEST_F(Roles, ConstructionBuildsTheHandSpecialsAndStartsEveryCooldown) {
    engine::LogCapture log;
    // The unknown skill on the piece is dropped: CurSkills ends with one entry, and k_sp alone
    // supplies both equipment specials.
    EquipProperty& piece = Piece({{"Armor", 1}}, {}, {"k_sp", "no_such_skill"});
    auto r = Make(Record({{"Health", 50}}, {"k_arm", "ghost", "k_sp", ""}), Camp::enemy,
                  {nullptr, &piece, nullptr, nullptr, nullptr});
    EXPECT_TRUE(log.Contains("skill_config没有这个角色:ghost"));
    const auto& hand = r->SkillControl->Skills;
    ASSERT_EQ(hand.size(), 3u);  // the unknown id takes no slot, the absent one an empty slot
    EXPECT_EQ(hand[0]->CardIndex, 0);
    EXPECT_EQ(hand[1]->CardIndex, 2);
    EXPECT_EQ(hand[2], nullptr);
    EXPECT_EQ(hand[1]->Index, 1);
    EXPECT_FLOAT_EQ(hand[0]->GetCurTimer(), 3);
    EXPECT_FALSE(hand[0]->GetCanCast());
    EXPECT_EQ(r->CardSpecials().Specials.size(), 3u);  // arm; sp then arm of the second card
    EXPECT_EQ(r->EquipSpecials().Specials.size(), 2u);
    ASSERT_EQ(r->RoleEquip->Equips[1]->CurSkills.size(), 1u);
    EXPECT_EQ(r->buzhuo, "none");
    EXPECT_FLOAT_EQ(r->GetCurArmor(), 6 * 3 + 1);  // two from cards, one from the piece
    // Only the two sp specials add speed, one from the card and one from the piece: 2 + 2.
    EXPECT_FLOAT_EQ(r->GetCurSpeed(), 4);
    r->Update_1f(3);  // the cooldown runs out and restarts
    EXPECT_TRUE(hand[0]->GetCanCast());
}

TEST_F(Roles, KindsAndTheirSets) {
    auto hero = Make<Hero>(Record({{"Health", 1}}), Camp::hero);
    auto player = Make<Player>(Record({{"Health", 1}}), Camp::hero);
    auto enemy = Make<Enemy>(Record({{"Health", 1}}), Camp::enemy);
    EXPECT_EQ(enemy->GetEnemys(), &sets.Heroes);
    EXPECT_EQ(enemy->GetFriends(), &sets.Enemys);
    EXPECT_EQ(hero->GetEnemys(), &sets.Enemys);
    EXPECT_EQ(player->GetFriends(), &sets.Heroes);
    EXPECT_TRUE(enemy->IsEnemy(hero.get()));
    EXPECT_FALSE(player->IsEnemy(hero.get()));
    auto others = hero->GetFriendsNotMe();
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0], player);
}

TEST_F(Roles, AiEntryIsDrawnFromTheRecordOrAbsent) {
    RoleProperty& withAi = Record({{"Health", 1}});
    withAi.ai.resize(3);
    // The entry is drawn at random, so the test checks only that one was chosen, not which.
    for (int i = 0; i < 3; ++i) withAi.ai[i].skillNum = i;
    auto e = Make<Enemy>(withAi);
    ASSERT_NE(e->Ai->Config, nullptr);
    EXPECT_GE(e->Ai->Config->skillNum, 0);
    auto bare = Make<Enemy>(Record({{"Health", 1}}));
    EXPECT_EQ(bare->Ai->Config, nullptr);
}

TEST_F(Roles, ShutdownNeedsAViewAndEndsTheVisuals) {
    auto spawner = std::make_shared<FakeSpawner>();
    CombatViews::SetEffects(spawner);
    auto r = Make(Record({{"Health", 10}}));
    auto special = std::make_shared<FakeEffect>();
    auto shield = std::make_shared<FakeEffect>();
    r->specials.push_back(special);
    r->_sheildTexiao = shield;
    auto& view = ViewOf(*r);
    r->Shutdown();
    EXPECT_EQ(special->destroys, 1);
    EXPECT_EQ(shield->shutdowns, 1);
    EXPECT_EQ(r->_sheildTexiao, nullptr);
    EXPECT_EQ(view.shutdowns, 1);

    // Built without Make, so it has no view and is unknown to the fixture's TearDown.
    auto headless = std::make_shared<Enemy>(Record({{"Health", 10}}), EquipList{});
    auto kept = std::make_shared<FakeEffect>();
    headless->_sheildTexiao = kept;
    headless->Shutdown();  // without a view nothing is shut down
    EXPECT_EQ(kept->shutdowns, 0);
    headless->Release();
}

TEST_F(Roles, ReleaseDropsTheReferencesBetweenCombatants) {
    // Declared outside the block so that it can be checked once both local owners are gone. Make
    // is avoided here because the fixture's lists would keep the combatants alive.
    std::weak_ptr<BaseRole> gone;
    {
        auto a = std::make_shared<Enemy>(Record({{"Health", 10}}), EquipList{});
        auto b = std::make_shared<Enemy>(Record({{"Health", 10}}), EquipList{});
        a->Camp = Camp::enemy;
        b->Camp = Camp::hero;
        // Each buff refers to the other combatant as its source, a cycle that would outlive the
        // block without the two Release calls.
        a->BuffControl->AddBuff("seal", b, nullptr);
        b->BuffControl->AddBuff("seal", a, nullptr);
        gone = a;
        a->Release();
        b->Release();
    }
    EXPECT_TRUE(gone.expired());
}

TEST_F(Roles, SealedCombatantGetsNoNewSpecialButTheBuildSkipsTheTest) {
    auto r = Make(Record({{"Health", 10}}, {"k_arm"}));
    r->BuffControl->AddBuff("seal", r, nullptr);
    EXPECT_EQ(r->CardSpecials().AddSpecial("sp", nullptr), nullptr);
    EXPECT_EQ(r->CardSpecials().Specials.size(), 1u);
}
