/*
 * Builds small fights and checks the specials that act by themselves, comparing shield, HP, buffs
 * and mana with worked-out numbers. The fixture registers damage rows, buffs, specials and cards
 * by name, and a test then places combatants holding those cards. Periodic specials are driven
 * through Update_1, one call being one tick. Answering specials are driven by OnDamage, which
 * returns the amount of the hit, and then DealDamage, which takes it off. Death specials start
 * from OnDead or from a lethal DealDamage.
 */
#include <functional>

#include "RulesFixture.h"
#include "combat/CastDepth.h"
#include "engine/Log.h"

namespace {
// Counts the calls of OnLose, so that a test can tell a defeat reported once from one reported
// again by a later death in the same blast.
struct LossFight : FakeFight {
    int losses = 0;
    void OnLose() override { ++losses; }
};
}  // namespace

// The specials that act: the growing shield, the periodic hits, reflect,
// thorns, poison skin and the death blast.
class ActingSpecials : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        lossFight = std::make_shared<LossFight>();
        CombatViews::SetFight(lossFight);
        // Hits whose whole amount is the extra amount handed in.
        DamageRow("d_extra", "pure", 0, 0, "none", false, 1);
        DamageRow("d_extra_phys", "physical", 0, 0, "none", false, 1);
        DamageRow("d_blast", "pure", 50);
        DamageRow("d_phys40", "physical", 40);
        DamageRow("d_mag40", "magic", 40);
        DamageRow("d_pure40", "pure", 40);
        // The buff type is spelled "posion" here and in the FindList calls of the tests; the
        // spellings have to change together or the lookups find nothing.
        Buff("venom", "posion", 1, 5, {{"1", 1}, {"2", 3}}, {{"1", "d_extra"}});
        // While a combatant holds this buff its specials stay still: no shield, no periodic hit,
        // no poison for an attacker.
        Buff("seal", "fengyin", 1, 99);
        Special("mod5", "modun", {{"2", 5}});
        // The value is a fraction of the victim's maximum HP: 0.01 takes 5 from a foe of 500 and 2
        // from one of 200. xianji3 below takes a flat 3 from either.
        Special("siwang1", "siwang", {{"1", 0.01f}}, {{"1", "d_extra"}});
        Special("xianji3", "xianji", {{"1", 3}}, {{"1", "d_extra"}});
        Special("reflect", "fanshang", {}, {{"1", "d_extra"}});
        Special("reflect_phys", "fanshang", {}, {{"1", "d_extra_phys"}});
        Special("thorns", "jianci", {{"1", 0}}, {{"1", "d_extra"}});
        Special("skin", "fudu", {}, {{"1", "venom"}});
        Special("blast", "zibao", {}, {{"1", "d_blast"}});
        // Names a damage row that is not registered, so this special has a target set but nothing
        // to hit with.
        Special("nohit", "xianji", {{"1", 3}}, {{"1", "no_such_row"}});
        for (const char* s : {"mod5", "siwang1", "xianji3", "reflect", "reflect_phys", "thorns", "skin", "blast",
                              "nohit"}) {
            CardRow(std::string("k_") + s, 2).Xiaoguo1.Special = s;
        }
        // Holds the same special as k_mod5 but with 3 as the second argument. On this card the
        // tests set IsOpen, and a closed card must stop its special.
        CardRow("k_switch", 3).Xiaoguo1.Special = "mod5";
        CardRow("k_friend", 2).Xiaoguo1.Special = "xianji3";
        // back() is the row that the CardRow call just above has appended. Another CardRow between
        // the two lines would give the target word to the wrong card.
        JsonDataMgr::SkillConfig.skill_config.back().Target.Target_type = "friend";
        CardRow("k_odd", 2).Xiaoguo1.Special = "xianji3";
        JsonDataMgr::SkillConfig.skill_config.back().Target.Target_type = "nobody";
    }

    // The default places, 1 for a foe and 5 for an ally, suit a duel; a test with several
    // combatants on one side hands in a different place for each.
    std::shared_ptr<Enemy> Foe(float hp, std::vector<std::string> cards = {}, int pos = 1) {
        return At(pos, Camp::enemy, {{"Health", hp}}, std::move(cards));
    }
    std::shared_ptr<Hero> Ally(float hp, std::vector<std::string> cards = {}, int pos = 5) {
        return At<Hero>(pos, Camp::hero, {{"Health", hp}}, std::move(cards));
    }
    // Measures against maximum HP, so it gives the total lost so far and not the last hit. A test
    // that looks at a single later hit has to remember the earlier value.
    static float Lost(BaseRole& r) { return r.GetMaxHp() - r.GetCurHp(); }
    std::shared_ptr<LossFight> lossFight;
};

TEST_F(ActingSpecials, GrowingShieldAddsItsAmountEveryTickWhileItsCardIsOpen) {
    struct Case {
        const char* what;
        const char* card;
        std::function<void(BaseRole&)> setup;
        float shield;
    };
    const std::vector<Case> cases = {
        {"plain card", "k_mod5", [](BaseRole&) {}, 25},
        {"switch on", "k_switch", [](BaseRole& r) { r.SkillControl->Skills[0]->IsOpen = true; }, 25},
        {"switch off", "k_switch", [](BaseRole& r) { r.SkillControl->Skills[0]->IsOpen = false; }, 0},
        {"sealed", "k_mod5", [](BaseRole& r) { r.BuffControl->AddBuff("seal", nullptr, nullptr); }, 0},
    };
    // A new combatant is built for each case, so neither a seal nor a closed card carries over to
    // the next one.
    for (const Case& c : cases) {
        auto r = Ally(100, {c.card});
        c.setup(*r);
        // Clears whatever shield the combatant starts with, so the value read afterwards is the
        // gain alone: five ticks of 5 make 25.
        r->SetCurSheild(0);
        for (int tick = 0; tick < 5; ++tick) r->Update_1();  // one second
        EXPECT_FLOAT_EQ(r->GetCurSheild(), c.shield) << c.what;
    }
    // The shield has no cap at the bearer's 100 HP: 500 ticks of 5 must give the full 2500.
    auto unbounded = Ally(100, {"k_mod5"}, 4);
    unbounded->SetCurSheild(0);
    for (int tick = 0; tick < 500; ++tick) unbounded->Update_1();
    EXPECT_FLOAT_EQ(unbounded->GetCurSheild(), 2500);
}

TEST_F(ActingSpecials, PeriodicHitsReachTheCardsTargetSetEveryTick) {
    // Both periodic specials sit on one bearer, so a single tick must add their hits up, 5 + 3 on
    // the larger foe, instead of letting one replace the other.
    auto bearer = Ally(100, {"k_siwang1", "k_xianji3"});
    auto big = Foe(500, {}, 1);
    auto small = Foe(200, {}, 2);
    bearer->Update_1();
    // 1% of each victim's maximum HP, then a flat 3.
    EXPECT_FLOAT_EQ(Lost(*big), 5 + 3);
    EXPECT_FLOAT_EQ(Lost(*small), 2 + 3);
    EXPECT_FLOAT_EQ(Lost(*bearer), 0);

    // Allies for a "friend" card (the bearer among them); nobody for a word no
    // rule knows; no hit without a damage row.
    auto healer = Ally(100, {"k_friend"}, 4);
    auto odd = Ally(100, {"k_odd", "k_nohit"}, 6);
    // The foe has already lost 8 in the tick above, so the checks below compare with this value
    // and not with zero.
    const float bigBefore = Lost(*big);
    // Calls this one special directly instead of a whole tick, which leaves the specials of the
    // other combatants out of the numbers.
    healer->CardSpecials().Updatexianji();
    EXPECT_FLOAT_EQ(Lost(*healer), 3);
    EXPECT_FLOAT_EQ(Lost(*bearer), 3);
    EXPECT_FLOAT_EQ(Lost(*big), bigBefore);
    // Runs both of odd's cards at once, the one with an unknown target word and the one without a
    // damage row. Neither may add to what the healer's card has already taken.
    odd->CardSpecials().Updatexianji();
    EXPECT_FLOAT_EQ(Lost(*big), bigBefore);
    EXPECT_FLOAT_EQ(Lost(*odd), 3);  // only the friend card's hit above
}

// The tick looks at a summary of each list before it walks it; every way a
// list changes during a fight must reach the next tick: what the bearer holds
// after the change is what acts, from both lists, and the berserk special
// recomputes at the tick's HP change.
TEST_F(ActingSpecials, TheTickActsOnTheListsAsTheyStandAfterEveryChange) {
    // At 75 of 100 HP the table expects an attack of 10. That fits two whole steps of 10% missing
    // HP at 5 each, with the remaining half step adding nothing.
    Special("rage", "kuangbao2", {{"1", 0.1f}, {"2", 5}});
    using Change = std::function<void(BaseRole&)>;
    // Hands out the shared pointer of a held card, to serve as the source of a special added by
    // hand. The periodic hits are given one because their targets come from the card, while the
    // shield special works with nullptr.
    const auto card = [](BaseRole& r, size_t slot) { return r.SkillControl->Skills[slot]; };
    struct Case {
        const char* what;
        std::vector<std::string> cards;
        Change change;
        float shield;  // gained in the tick
        float foeLoss;
        float rage;  // the berserk special's attack after the tick (-1: none held)
    };
    const std::vector<Case> cases = {
        {"nothing held", {}, [](BaseRole&) {}, 0, 0, -1},
        {"the cards' specials", {"k_mod5", "k_siwang1", "k_xianji3"}, [](BaseRole&) {}, 5, 5 + 3, -1},
        {"an aura joins", {"k_reflect"},
         [&](BaseRole& r) {
             // The last argument is the key under which the special is held, and RemoveRingSpecial
             // takes the same key to remove it again.
             r.CardSpecials().AddSpecial("mod5", nullptr, "7_r1");
             r.CardSpecials().AddSpecial("xianji3", card(r, 0), "7_r2");
         },
         5, 3, -1},
        {"the aura leaves", {"k_reflect"},
         [&](BaseRole& r) {
             // Joins and leaves before any tick has run, so the tick must find neither special,
             // although the list was longer for a moment.
             r.CardSpecials().AddSpecial("mod5", nullptr, "7_r1");
             r.CardSpecials().AddSpecial("xianji3", card(r, 0), "7_r2");
             r.CardSpecials().RemoveRingSpecial("7_r1");
             r.CardSpecials().RemoveRingSpecial("7_r2");
         },
         0, 0, -1},
        {"a card's special is removed by its slot", {"k_mod5", "k_xianji3"},
         [](BaseRole& r) { r.CardSpecials().RemoveSpecial(1); }, 5, 0, -1},
        {"a transformation takes the card", {"k_mod5", "k_siwang1"},
         [&](BaseRole& r) { r.CardSpecials().RemoveSpecialOf(card(r, 0).get()); }, 0, 5, -1},
        {"one removed, another added", {"k_mod5"},
         [&](BaseRole& r) {
             // One out and one in leaves the list as long as before, so a summary that went by
             // length alone would miss the change. The shield must stop and the 1% hit, 5 of 500,
             // must start.
             r.CardSpecials().RemoveSpecial(0);
             r.CardSpecials().AddSpecial("siwang1", card(r, 0), "7_r3");
         },
         0, 5, -1},
        {"the equipment list", {"k_reflect"},
         [&](BaseRole& r) {
             // Goes into the equipment list while the card list holds only a reflect, so the 5
             // shield and the 3 damage can come from nowhere but the second list.
             r.EquipSpecials().AddSpecial("mod5", nullptr);
             r.EquipSpecials().AddSpecial("xianji3", card(r, 0));
         },
         5, 3, -1},
        {"both lists add up", {"k_mod5"}, [](BaseRole& r) { r.EquipSpecials().AddSpecial("mod5", nullptr); }, 10, 0,
         -1},
        {"sealed", {"k_mod5", "k_xianji3"}, [](BaseRole& r) { r.BuffControl->AddBuff("seal", nullptr, nullptr); }, 0,
         0, -1},
        {"the seal is lifted", {"k_mod5", "k_xianji3"},
         [](BaseRole& r) {
             // The seal comes and goes before the tick, and the result must be the same as if it
             // had never been there.
             r.BuffControl->AddBuff("seal", nullptr, nullptr);
             r.BuffControl->ClearBuff();
         },
         5, 3, -1},
        {"the card is switched off", {"k_switch"}, [&](BaseRole& r) { card(r, 0)->IsOpen = false; }, 0, 0, -1},
        {"released", {"k_mod5", "k_siwang1", "k_xianji3"}, [](BaseRole& r) { r.Release(); }, 0, 0, -1},
        {"a berserk aura joins below full HP", {},
         [](BaseRole& r) {
             // HP is lowered before the special joins, so the special has seen no hit that could
             // have set its attack; the tick has to bring it up to date.
             r.CurHp = 75;
             r.CardSpecials().AddSpecial("rage", nullptr, "7_r4");
         },
         0, 0, 10},
        {"a berserk aura joins and leaves", {},
         [](BaseRole& r) {
             r.CurHp = 75;
             r.CardSpecials().AddSpecial("rage", nullptr, "7_r4");
             r.CardSpecials().RemoveRingSpecial("7_r4");
         },
         0, 0, -1},
    };
    for (const Case& c : cases) {
        auto bearer = Ally(100, c.cards);
        auto foe = Foe(500);
        std::shared_ptr<BaseSpecial> rage;
        c.change(*bearer);
        // Looks through both lists after the change and before the tick, so a special that has
        // already left is not found and rage stays null, as the rows with -1 expect. The shared
        // pointer keeps a found one alive for the check after the tick.
        for (auto* list : {&bearer->CardSpecials(), &bearer->EquipSpecials()})
            for (const auto& s : list->Specials)
                if (s->IsHpReduce()) rage = s;
        bearer->SetCurSheild(0);
        bearer->Update_1();
        EXPECT_FLOAT_EQ(bearer->GetCurSheild(), c.shield) << c.what;
        EXPECT_FLOAT_EQ(Lost(*foe), c.foeLoss) << c.what;
        EXPECT_EQ(rage != nullptr, c.rage >= 0) << c.what;
        if (rage) {
            EXPECT_FLOAT_EQ(rage->Attack, c.rage) << c.what;
        }
        // A second tick acts the same again.
        bearer->Update_1();
        // Doubling works because the shield adds up and the 1% hit goes by maximum HP: a foe of
        // 500 loses 5 again in the second tick, although its current HP is lower by then.
        EXPECT_FLOAT_EQ(bearer->GetCurSheild(), 2 * c.shield) << c.what;
        EXPECT_FLOAT_EQ(Lost(*foe), 2 * c.foeLoss) << c.what;
    }
}

TEST_F(ActingSpecials, ReflectAndThornsStrikeBackAfterPhysicalHitsOnly) {
    // The attacker loses 80 for a physical hit, 40 from reflect and 40 from thorns, and nothing
    // for a magic or pure one. The poison skin does not look at the damage type, so poisoned is
    // true in each row.
    struct Case {
        const char* row;
        float attackerLoss;
        bool poisoned;
    };
    // Reflect and thorns each hit back with the hit's final damage (40).
    const std::vector<Case> cases = {{"d_phys40", 80, true}, {"d_mag40", 0, true}, {"d_pure40", 0, true}};
    for (const Case& c : cases) {
        auto bearer = Ally(1000, {"k_reflect", "k_thorns", "k_skin"});
        auto attacker = Foe(1000);
        // OnDamage has to come first, since its return value is the amount that DealDamage then
        // takes from the bearer.
        const float d = bearer->OnDamage(attacker.get(), c.row, nullptr, 1, 1, false, 0);
        bearer->DealDamage(attacker.get(), d, false, nullptr);
        EXPECT_FLOAT_EQ(d, 40) << c.row;
        EXPECT_FLOAT_EQ(Lost(*bearer), 40) << c.row;
        EXPECT_FLOAT_EQ(Lost(*attacker), c.attackerLoss) << c.row;
        // FindList can give null as well as an empty list, and both count as not poisoned.
        EXPECT_EQ(attacker->BuffControl->FindList("posion") != nullptr &&
                      !attacker->BuffControl->FindList("posion")->empty(),
                  c.poisoned)
            << c.row;
    }
}

TEST_F(ActingSpecials, AReflectedHitIsNeverReflectedAgain) {
    // Both reflect with a physical hit of their own: without the guard the hit
    // would bounce until the stack gave out.
    auto a = Ally(1000, {"k_reflect_phys", "k_thorns"});
    auto b = Foe(1000, {"k_reflect_phys", "k_thorns"});
    const float d = b->OnDamage(a.get(), "d_phys40", nullptr, 1, 1, false, 0);
    b->DealDamage(a.get(), d, false, nullptr);
    EXPECT_FLOAT_EQ(Lost(*b), 40);
    EXPECT_FLOAT_EQ(Lost(*a), 80);  // one reflect and one thorns hit, nothing further
    // The guard is read through a static call and not from a combatant, so it must be down again
    // once the hit is done, or it would still stand for the next one.
    EXPECT_FALSE(SpecialControl::Reflecting());

    // And they fight to the end.
    int rounds = 0;
    // Sides alternate, with b struck in even rounds. Each round costs the victim 40 and the hitter
    // 80, so a with 920 HP left and b with 960 cannot last long; the limit of 1000 rounds only
    // keeps the loop finite should nobody die.
    while (!a->IsDead && !b->IsDead && rounds < 1000) {
        BaseRole& victim = rounds % 2 ? static_cast<BaseRole&>(*a) : *b;
        BaseRole& hitter = rounds % 2 ? static_cast<BaseRole&>(*b) : *a;
        victim.DealDamage(&hitter, victim.OnDamage(&hitter, "d_phys40", nullptr, 1, 1, false, 0), false, nullptr);
        ++rounds;
    }
    EXPECT_TRUE(a->IsDead || b->IsDead);
}

TEST_F(ActingSpecials, PoisonSkinGivesTheAttackerItsBuffWithTheBearerAsSource) {
    auto bearer = Ally(1000, {"k_skin"});
    auto attacker = Foe(1000);
    // The amount is never dealt here: OnDamage alone must hand over the poison.
    bearer->OnDamage(attacker.get(), "d_mag40", nullptr, 1, 1, false, 0);
    auto* list = attacker->BuffControl->FindList("posion");
    // Has to stop the test on failure, because the next line reads the first element.
    ASSERT_TRUE(list && list->size() == 1);
    // Target of this buff holds the combatant it came from, not the one that suffers it.
    EXPECT_EQ((*list)[0]->Target, bearer);

    auto sealed = Ally(1000, {"k_skin"}, 4);
    sealed->BuffControl->AddBuff("seal", nullptr, nullptr);
    // A second attacker is needed because the first one already carries the poison.
    auto other = Foe(1000, {}, 2);
    sealed->OnDamage(other.get(), "d_mag40", nullptr, 1, 1, false, 0);
    EXPECT_TRUE(!other->BuffControl->FindList("posion") || other->BuffControl->FindList("posion")->empty());
}

TEST_F(ActingSpecials, DeathBlastHitsEveryEnemyPresentExactlyOnce) {
    auto player = At<Player>(5, Camp::hero, {{"Health", 30}});
    auto weak = Ally(30, {}, 4);
    auto strong = Ally(120, {}, 6);
    auto weak2 = Ally(40, {}, 2);
    auto bomber = Foe(10, {"k_blast"});
    // Dies without a killer, so the blast must work with a null source. Its 50 damage is enough
    // for the heroes with 30 and 40 HP and leaves the one with 120 at 70; a second hit would leave
    // 20.
    bomber->OnDead(nullptr, 0, 0);
    EXPECT_FLOAT_EQ(player->GetCurHp(), 0);
    EXPECT_TRUE(weak->IsDead);
    EXPECT_TRUE(weak2->IsDead);
    EXPECT_FLOAT_EQ(strong->GetCurHp(), 70);  // once, though earlier victims died and left the set
    EXPECT_EQ(lossFight->losses, 1);
}

TEST_F(ActingSpecials, ABlastReflectedOntoTheDyingBomberDoesNotKillItASecondTime) {
    // Each hero reflects the physical blast onto the bomber while it is still
    // running its death: the bomber must not die again, so the heroes take the
    // blast once and the kill and "dead" cards fire once (each fire pays 1 MP).
    DamageRow("d_blast30", "physical", 30);
    Special("blast30", "zibao", {}, {{"1", "d_blast30"}});
    CardRow("k_blast30", 2).Xiaoguo1.Special = "blast30";
    CostData mp1{};
    mp1.Number = "mp1";
    // Makes the mana a counter: from 10, one firing leaves 9 and two would leave 8.
    mp1.Mana_cur = 1;
    CostRow(mp1);
    for (const char* word : {"kill1", "dead"}) {
        SkillData& d = CardRow(std::string("k_on_") + word);
        d.Chufa_type = word;
        d.Chufa_gailv = 1;
        d.Cost2 = "mp1";
        // The trigger cards aim at their own holder and get no damage or buff here, so the mana
        // paid is the trace they leave.
        d.Target.Target_type = d.Target.Target_moren = "self";
    }
    struct Case {
        const char* what;
        std::function<void(BaseRole& bomber, BaseRole& killer)> kill;
    };
    // Death is reached by two roads, a hit of 10 on a bomber with 10 HP and a direct call of
    // OnDead, and both must run it only once.
    const std::vector<Case> cases = {
        {"a hit", [](BaseRole& b, BaseRole& k) { b.DealDamage(&k, 10, false, nullptr); }},
        {"an effect", [](BaseRole& b, BaseRole& k) { b.OnDead(&k, 0, 0); }},
    };
    for (const Case& c : cases) {
        const Floats stats = {{"Health", 100}, {"Mana", 10}};
        auto killer = At<Hero>(5, Camp::hero, stats, {"k_reflect_phys", "k_on_kill1"});
        auto other = At<Hero>(4, Camp::hero, stats, {"k_reflect_phys"});
        auto bomber = At(1, Camp::enemy, {{"Health", 10}, {"Mana", 10}}, {"k_blast30", "k_on_dead"});
        // Lets the trigger cards fire. The casts give the list one element type, as killer and
        // bomber are of different classes.
        for (BaseRole* r : {static_cast<BaseRole*>(killer.get()), static_cast<BaseRole*>(bomber.get())})
            for (auto& card : r->SkillControl->Skills) card->SetCanCast(true);
        c.kill(*bomber, *killer);
        EXPECT_TRUE(bomber->IsDead) << c.what;
        // A second death would set off a second blast and make this 60.
        EXPECT_FLOAT_EQ(Lost(*killer), 30) << c.what;
        EXPECT_FLOAT_EQ(Lost(*other), 30) << c.what;
        EXPECT_FLOAT_EQ(killer->GetCurMp(), 9) << c.what << ": kill1 fired once";
        EXPECT_FLOAT_EQ(bomber->GetCurMp(), 9) << c.what << ": dead fired once";
    }
}
