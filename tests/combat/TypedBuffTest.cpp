/*
 * Checks the buff types that have behaviour of their own: which class a type word creates, and how
 * such buffs stack, tick, pair up, change the bearer's picture and end. The fixture writes the
 * buff rows, Mob builds a bearer, AddBuff applies a row and repeated Update_1f calls let its time
 * run out. A shared FakeSpawner counts the shutdowns of looping effects, which shows whether a
 * displaced or ended buff cleaned up after itself. The last test compares a buff store stepped
 * every frame with one that counts through its quiet frames.
 */
#include <functional>
#include <set>
#include <string>
#include <typeinfo>

#include "RulesFixture.h"
#include "combat/BianshenBuff.h"
#include "combat/DaduanBuff.h"
#include "combat/DamageBuff.h"
#include "combat/JingxiangBuff.h"
#include "combat/JuedouBuff.h"
#include "combat/ManaBuff.h"
#include "combat/MomianBuff.h"
#include "combat/XianjiBuff.h"
#include "combat/XuliBuff.h"
#include "combat/XuwuBuff.h"

class TypedBuffs : public RulesFixture {
protected:
    // Rows carry a type word, level, duration, numbered parameters, named rows or pictures and
    // sometimes a looping cue. What a parameter key means depends on the type: "2" is the growth
    // per stack for a poison but the mana per tick for "mana".
    void SetUp() override {
        RulesFixture::SetUp();
        // The spawner is installed through a static setter, so each test puts in a new one and
        // starts its shutdown counts from zero.
        spawner = std::make_shared<FakeSpawner>();
        CombatViews::SetEffects(spawner);
        Cue("loop", "p_loop");
        DamageRow("d10", "pure", 10);
        DamageRow("heal7", "cure", 7);
        Buff("p1", "posion", 1, 9, {{"1", 1}, {"2", 5}}, {{"1", "d10"}}, "loop");
        Buff("p2", "posion", 1, 9, {{"1", 1}, {"2", 3}}, {{"1", "d10"}});
        Buff("fb1", "fanbei", 1, 9, {{"1", 1}});
        Buff("fb2", "fanbei", 1, 9, {{"1", 1}}, {}, "loop");
        Buff("burn", "fire", 1, 3.5f, {{"1", 1}}, {{"1", "d10"}});
        // The interval equals the whole duration, which makes this the border case for ticking.
        Buff("burn_slow", "fire", 1, 3.5f, {{"1", 3.5f}}, {{"1", "d10"}});
        Buff("burn_hi", "fire", 2, 3.5f, {{"1", 1}}, {{"1", "d10"}});
        Buff("mana", "mana", 1, 3.5f, {{"1", 1}, {"2", 4}});
        Buff("cure", "cure", 1, 3.5f, {{"1", 1}}, {{"1", "heal7"}});
        Buff("mirror", "jingxiang", 1, 1, {{"1", 0}});
        Buff("mirror2", "jingxiang2", 1, 1, {{"1", 0}});
        Buff("duel1", "juedou1", 1, 2, {{"1", 0}});
        // Only this half of the duel has a loop, so the loop's shutdown can be traced to the
        // partner's side.
        Buff("duel2", "juedou2", 1, 5, {{"1", 0}}, {}, "loop");
        Buff("hold1", "yaozhu1", 1, 2, {{"1", 9}}, {{"1", "d10"}});
        Buff("hold2", "yaozhu2", 1, 5, {{"1", 9}}, {{"1", "d10"}});
        Buff("immune", "momian", 1, 4);
        Buff("att", "attup2", 1, 9, {{"1", 3}});
        Buff("stun", "stun", 1, 2);
        Buff("gift", "xianji", 1, 9, {{"1", 0.5f}, {"2", 0.5f}, {"3", 2}});
        Buff("void", "xuwu", 1, 2);
        Buff("sheep", "bianyang", 1, 2, {}, {{"1", "sheep"}});
        Buff("sheep_missing", "bianyang", 1, 2, {}, {{"1", "nothing"}});
        Buff("dragon", "bianshen", 1, 2, {{"2", 0}, {"3", 0}, {"4", 0}, {"5", 0}, {"6", 0.5f}}, {{"1", "dragon"}});
        // The two specials differ by a factor of ten so that an armor sum shows which are present:
        // 4, 40 or 44.
        Special("sp_old", "hujia", {{"1", 4}});
        Special("sp_new", "hujia", {{"1", 40}});
        CardRow("old_card").Xiaoguo1.Special = "sp_old";
        CardRow("new_card").Xiaoguo1.Special = "sp_new";
        CardRow("channel", 1).Xiaoguo1.Cishu = 3;
    }

    // The position is derived from the number of combatants made so far, so callers need not
    // choose one.
    std::shared_ptr<Enemy> Mob(Camp camp = Camp::enemy, std::vector<std::string> skills = {}) {
        return At(static_cast<int>(made.size()) + 1, camp, {{"Health", 100}, {"Intellect", 50}}, std::move(skills));
    }

    std::shared_ptr<FakeSpawner> spawner;
};

// Builds a buff from each listed type word and checks the class of the result. It also gathers the
// words that did not give a plain BaseBuff, for the comparison with TypedWords at the end.
TEST_F(TypedBuffs, EachTypeWordMakesItsClassAndOtherWordsAPlainBuff) {
    struct Case {
        const char* type;
        std::function<bool(BaseBuff*)> is;
    };
    // Compares the exact type, because a cast to BaseBuff would succeed for its subclasses too.
    // The "fire" and "blood" cases do the same for DamageBuff, while the dynamic_cast cases would
    // also accept a derived class.
    auto plain = [](BaseBuff* b) { return typeid(*b) == typeid(BaseBuff); };
    const std::vector<Case> cases = {
        {"fire", [](BaseBuff* b) { return typeid(*b) == typeid(DamageBuff); }},
        {"blood", [](BaseBuff* b) { return typeid(*b) == typeid(DamageBuff); }},
        {"mana", [](BaseBuff* b) { return dynamic_cast<ManaBuff*>(b); }},
        {"stun", [](BaseBuff* b) { return dynamic_cast<DaduanBuff*>(b); }},
        {"silent", [](BaseBuff* b) { return dynamic_cast<DaduanBuff*>(b); }},
        {"bianshen", [](BaseBuff* b) { return dynamic_cast<BianshenBuff*>(b); }},
        {"bianyang", [](BaseBuff* b) { return dynamic_cast<BianYangBuff*>(b); }},
        {"doom", [](BaseBuff* b) { return dynamic_cast<DoomBuff*>(b); }},
        {"posion", [](BaseBuff* b) { return dynamic_cast<PosionBuff*>(b); }},
        {"xianji", [](BaseBuff* b) { return dynamic_cast<XianjiBuff*>(b); }},
        {"momian", [](BaseBuff* b) { return dynamic_cast<MomianBuff*>(b); }},
        {"xuwu", [](BaseBuff* b) { return dynamic_cast<XuwuBuff*>(b); }},
        {"jingxiang", [](BaseBuff* b) { return dynamic_cast<JingxiangBuff*>(b); }},
        {"yaozhu1", [](BaseBuff* b) { return dynamic_cast<YaozhuBuff*>(b); }},
        {"yaozhu2", [](BaseBuff* b) { return dynamic_cast<YaozhuBuff*>(b); }},
        {"juedou1", [](BaseBuff* b) { return dynamic_cast<JuedouBuff*>(b); }},
        {"juedou2", [](BaseBuff* b) { return dynamic_cast<JuedouBuff*>(b); }},
        {"fanbei", [](BaseBuff* b) { return dynamic_cast<XuliBuff*>(b); }},
        {"shuimian", [](BaseBuff* b) { return dynamic_cast<ShuimianBuff*>(b); }},
        {"cure", [](BaseBuff* b) { return dynamic_cast<ShuimianBuff*>(b); }},
        {"jingxiang2", plain},
        {"jingxiang3", plain},
        {"fengyin", plain},
        {"shuxing1", plain},
        {"attup1", plain},
    };
    for (const Case& c : cases) Buff(std::string("t_") + c.type, c.type, 1, 9);
    std::set<std::string> typed;
    for (const Case& c : cases) {
        auto r = Mob();
        auto b = r->BuffControl->AddBuff(std::string("t_") + c.type, r, nullptr);
        ASSERT_TRUE(b) << c.type;
        EXPECT_TRUE(c.is(b.get())) << c.type;
        // A plain reference gives typeid an operand without a smart pointer call in it; the answer
        // is still the dynamic type.
        const BaseBuff& made = *b;
        if (typeid(made) != typeid(BaseBuff)) typed.insert(c.type);
    }
    // The cases above name every word with a class of its own, and only those.
    const auto& words = BaseBuff::TypedWords();
    // Comparing whole sets works in both directions: a word listed in TypedWords without a case
    // here fails, and so does a typed case missing from the list.
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()), typed);
}

// Poisons share one entry per bearer. Three applications of p1 at 5 each give 15, and p2 then
// replaces p1, takes over the 15 and adds its own 3 to make 18.
TEST_F(TypedBuffs, PoisonStacksAndPassesItsStackToAPoisonOfAnotherRow) {
    auto source = Mob(Camp::hero);
    auto r = Mob();
    auto& bc = *r->BuffControl;
    for (int i = 0; i < 3; ++i) bc.AddBuff("p1", source, nullptr);
    ASSERT_EQ(bc.FindList("posion")->size(), 1u);
    EXPECT_FLOAT_EQ(bc.FindList("posion")->front()->GetDamageEx(), 15);
    // Fetched while p1 is still active, so that its shutdown can be checked after p2 has taken its
    // place.
    auto loop = spawner->First("loop");
    ASSERT_TRUE(loop);
    bc.AddBuff("p2", source, nullptr);
    ASSERT_EQ(bc.FindList("posion")->size(), 1u);
    EXPECT_EQ(bc.FindList("posion")->front()->BuffData->Number, "p2");
    EXPECT_FLOAT_EQ(bc.FindList("posion")->front()->GetDamageEx(), 18);
    EXPECT_EQ(loop->shutdowns, 1);  // the displaced poison's loop does not linger
}

// Each application adds one charge, and the total moves on to the other row: one from fb2 and one
// from fb1 make 2. The charge is not marked as usable until the bearer's next Action.
TEST_F(TypedBuffs, ChargesCountUpPassOnAndWaitForTheNextTurn) {
    auto r = Mob();
    auto& bc = *r->BuffControl;
    // The row with the loop goes first, so its replacement by fb1 shows up as one shutdown.
    bc.AddBuff("fb2", r, nullptr);
    bc.AddBuff("fb1", r, nullptr);
    ASSERT_TRUE(bc.GetXuli());
    EXPECT_FLOAT_EQ(bc.GetXuli()->GetDamageEx(), 2);
    EXPECT_FALSE(bc.GetXuli()->IsXuli);
    EXPECT_EQ(spawner->First("loop")->shutdowns, 1);
    r->Action();
    EXPECT_TRUE(bc.GetXuli()->IsXuli);
}

TEST_F(TypedBuffs, TimedTicksRunOnlyWhenMoreThanTheIntervalGathered) {
    struct Case {
        std::vector<const char*> rows;
        float hp, mp;
    };
    // 3.5 seconds in 0.1-second frames; one tick per full interval passed.
    const std::vector<Case> cases = {
        {{"burn"}, 70, 50},
        {{"burn_slow"}, 100, 50},
        {{"burn", "burn_hi"}, 70, 50},  // only the higher level ticks
        {{"mana"}, 100, 62},
        {{"cure"}, 100, 50},  // heals into a full bar
    };
    for (const Case& c : cases) {
        auto source = Mob(Camp::hero);
        auto r = Mob();
        r->SetCurMp(50);
        for (const char* row : c.rows) r->BuffControl->AddBuff(row, source, nullptr);
        // Forty frames are 4 s, enough for each of these buffs to run out as well as tick.
        for (int i = 0; i < 40; ++i) r->BuffControl->Update_1f(0.1f);
        EXPECT_FLOAT_EQ(r->GetCurHp(), c.hp) << c.rows[0];
        EXPECT_FLOAT_EQ(r->GetCurMp(), c.mp) << c.rows[0];
        EXPECT_TRUE(r->BuffControl->ActiveBuffs().empty()) << c.rows[0];
    }
}

// Starting at half health leaves room that the full bar in the previous test does not: three ticks
// of 7 raise 50 to 71.
TEST_F(TypedBuffs, CureTicksHealTheBearer) {
    auto source = Mob(Camp::hero);
    auto r = Mob();
    r->SetCurHp(50);
    r->BuffControl->AddBuff("cure", source, nullptr);
    for (int i = 0; i < 40; ++i) r->BuffControl->Update_1f(0.1f);
    EXPECT_FLOAT_EQ(r->GetCurHp(), 71);
}

// Both rows last 1 s and are stepped for 1.1 s. The end of "jingxiang" kills its bearer, while
// "jingxiang2" just disappears.
TEST_F(TypedBuffs, OnlyTheMirrorTiedToItsBuffDiesWithIt) {
    for (auto [row, dies] : {std::pair{"mirror", true}, std::pair{"mirror2", false}}) {
        auto r = Mob();
        r->BuffControl->AddBuff(row, r, nullptr);
        for (int i = 0; i < 11; ++i) r->BuffControl->Update_1f(0.1f);
        EXPECT_TRUE(r->BuffControl->ActiveBuffs().empty()) << row;
        EXPECT_EQ(r->IsDead, dies) << row;
    }
}

TEST_F(TypedBuffs, WhenOneSideOfAPairEndsThePartnerLosesItsHalfInTheSameStep) {
    for (auto [mine, theirs] : {std::pair{"duel1", "duel2"}, std::pair{"hold1", "hold2"}}) {
        auto a = Mob(Camp::hero);
        auto b = Mob();
        a->BuffControl->AddBuff(mine, b, nullptr);
        b->BuffControl->AddBuff(theirs, a, nullptr);
        // Only a is stepped, for 2.1 s, which ends its 2 s half. The 5 s half on b never sees an
        // update, so it can only go because a's end removes it.
        for (int i = 0; i < 21; ++i) a->BuffControl->Update_1f(0.1f);
        EXPECT_TRUE(a->BuffControl->ActiveBuffs().empty()) << mine;
        EXPECT_TRUE(b->BuffControl->ActiveBuffs().empty()) << mine;
        EXPECT_FALSE(b->BuffControl->IsJuedou());
    }
    EXPECT_EQ(spawner->First("loop")->shutdowns, 1);  // the partner's loop stopped though it had no end step
}

// Gaining immunity strips buffs from friend and foe alike; applying it again while it is active
// only renews its time.
TEST_F(TypedBuffs, MagicImmunityClearsEveryBuffOnceAndARefreshClearsNothing) {
    auto ally = Mob();
    auto foe = Mob(Camp::hero);
    auto r = Mob();
    auto& bc = *r->BuffControl;
    bc.AddBuff("att", ally, nullptr);
    bc.AddBuff("p1", foe, nullptr);
    bc.AddBuff("immune", r, nullptr);
    EXPECT_TRUE(bc.IsMomian());
    EXPECT_EQ(bc.ActiveBuffs().size(), 1u);
    EXPECT_FLOAT_EQ(bc.GetAtt(), 0);
    // One second is let pass so that the renewed time of 4 can be told from time that was never
    // touched.
    r->BuffControl->Update_1f(1);
    bc.AddBuff("att", ally, nullptr);  // an effect's buff still reaches it
    bc.AddBuff("immune", r, nullptr);
    EXPECT_FLOAT_EQ(bc.FindList("momian")->front()->Time, 4);
    // The attack buff was added after the immunity, so its 3 points remain only if the refresh
    // skipped the clearing.
    EXPECT_FLOAT_EQ(bc.GetAtt(), 3);
}

TEST_F(TypedBuffs, StunClosesTheRunningChannel) {
    auto r = Mob(Camp::enemy, {"channel"});
    auto card = r->SkillControl->Skills[0];
    auto* ch = dynamic_cast<LeaderSkill*>(card.get());
    ASSERT_TRUE(ch);
    // The channel is put in place by hand instead of being cast. The stun has to close the skill
    // and empty this slot as soon as it is applied, with no update in between.
    r->SkillControl->CurLeaderSkill = card;
    ch->IsOpen = true;
    r->BuffControl->AddBuff("stun", r, nullptr);
    EXPECT_FALSE(ch->IsOpen);
    EXPECT_EQ(r->SkillControl->CurLeaderSkill, nullptr);
    EXPECT_TRUE(r->BuffControl->IsStun());
}

// The gift rests on the source's values: health goes from 10 to 60, and the bearer gains 0.5 times
// the source's attack and 2 times its armor.
TEST_F(TypedBuffs, SacrificeGiftIsTakenFromTheSourceAtCreation) {
    auto victim = At(5, Camp::enemy, {{"Health", 100}, {"Att", 20}, {"Armor", 3}});
    auto r = Mob();
    r->SetCurHp(10);
    r->BuffControl->AddBuff("gift", victim, nullptr);
    EXPECT_FLOAT_EQ(r->GetCurHp(), 60);
    // Draining the source afterwards must not take back the attack and armor already given.
    victim->SetCurHp(1);
    EXPECT_FLOAT_EQ(r->BuffControl->GetAtt(), 0.5f * victim->GetCurAtt());
    EXPECT_FLOAT_EQ(r->BuffControl->GetArmor(), 2 * victim->GetCurArmor());
}

TEST_F(TypedBuffs, PictureFormsSwapThePictureAndPutItBack) {
    auto r = Mob();
    auto& view = ViewOf(*r);
    // Lists the pictures this view can find. "Image/nothing" is absent, so the third buff has
    // nothing to swap in.
    view.textures = {"Image/sheep", "Image/dragon"};
    r->BuffControl->AddBuff("void", r, nullptr);
    EXPECT_FLOAT_EQ(view.alpha, 0.7f);
    r->BuffControl->AddBuff("sheep", r, nullptr);
    EXPECT_EQ(view.picture, "Image/sheep");
    // Both buffs last 2 s, so 2.1 s ends them together and must bring back the picture as well as
    // full opacity.
    for (int i = 0; i < 21; ++i) r->BuffControl->Update_1f(0.1f);
    EXPECT_EQ(view.picture, "hero.png");
    EXPECT_FLOAT_EQ(view.alpha, 1);
    // With its picture missing, the buff still runs its course, and neither its start nor its end
    // may disturb the original picture.
    r->BuffControl->AddBuff("sheep_missing", r, nullptr);
    EXPECT_EQ(view.picture, "hero.png");
    for (int i = 0; i < 21; ++i) r->BuffControl->Update_1f(0.1f);
    EXPECT_EQ(view.picture, "hero.png");
}

TEST_F(TypedBuffs, TransformationEndRestoresTheCardAndRemovesTheTransformedCardsSpecial) {
    auto r = Mob(Camp::enemy, {"old_card"});
    ViewOf(*r).textures = {"Image/dragon"};
    auto& cards = *r->SkillControl;
    auto oldCard = cards.Skills[0];
    // What the transformation effect does before it applies the buff.
    auto newCard = BaseSkill::Create(&cards, JsonDataMgr::GetSkillDataByName("new_card"));
    newCard->CardIndex = 0;
    // The replaced card waits in tempSkill, and the end of the buff puts it back into the slot
    // named by CardIndex. Without these steps there would be nothing to restore.
    cards.EffectControl->tempSkill = oldCard;
    cards.Skills[0] = newCard;
    r->CardSpecials().AddSpecial("sp_new", newCard);
    EXPECT_FLOAT_EQ(r->CardSpecials().GetArmor(), 44);

    // The new card goes along as the buff's card, which ties the buff to the special to be removed
    // at its end. Health rises by half of 100 to 150 and returns to 100 afterwards.
    r->BuffControl->AddBuff("dragon", r, newCard);
    EXPECT_FLOAT_EQ(r->GetCurHp(), 150);
    EXPECT_EQ(ViewOf(*r).picture, "Image/dragon");
    for (int i = 0; i < 21; ++i) r->BuffControl->Update_1f(0.1f);
    EXPECT_FLOAT_EQ(r->GetCurHp(), 100);
    EXPECT_EQ(cards.Skills[0], oldCard);
    EXPECT_EQ(cards.EffectControl->tempSkill, nullptr);
    EXPECT_FLOAT_EQ(r->CardSpecials().GetArmor(), 4);  // the old card's special survives
    EXPECT_EQ(ViewOf(*r).picture, "hero.png");
}

// Here tempSkill is never filled. The buff still ends after its 2 s, but the card in the slot
// stays as it is and the dragon picture is not swapped back.
TEST_F(TypedBuffs, TransformationWithoutItsReplacedCardEndsLeavingThePicture) {
    auto r = Mob(Camp::enemy, {"old_card"});
    ViewOf(*r).textures = {"Image/dragon"};
    r->BuffControl->AddBuff("dragon", r, r->SkillControl->Skills[0]);
    for (int i = 0; i < 21; ++i) r->BuffControl->Update_1f(0.1f);
    EXPECT_TRUE(r->BuffControl->ActiveBuffs().empty());
    EXPECT_EQ(ViewOf(*r).picture, "Image/dragon");
    EXPECT_EQ(r->SkillControl->Skills[0]->SkillData->Number, "old_card");
}

TEST_F(TypedBuffs, ThePartnerReadsItsOwnSpeedAgainTheFrameAfterThePairEnds) {
    // a (speed 20) pairs with b (speed 30); a's half lasts 1 s, b's 5 s.  The
    // end of either half must leave both sides at their own speed: a kept
    // speed read during the pair would otherwise stay (debug builds stop on it).
    Buff("hold_a", "yaozhu1", 1, 1, {{"1", 9}}, {{"1", "d10"}});
    Buff("hold_b", "yaozhu2", 1, 5, {{"1", 9}}, {{"1", "d10"}});
    // A parameter of -0.5 halves speed, so 20 becomes 10 and 30 becomes 15 while the duel lasts.
    // The hold pair brings both speeds to 0.
    Buff("duel_a", "juedou1", 1, 1, {{"1", -0.5f}});
    Buff("duel_b", "juedou2", 1, 5, {{"1", -0.5f}});
    struct Case {
        const char* a;
        const char* b;
        float aHeld, bHeld;
        bool stepA;  // whose half runs out: a's (after 1 s) or b's (after 5 s)
    };
    const std::vector<Case> cases = {
        {"hold_a", "hold_b", 0, 0, true},
        {"hold_a", "hold_b", 0, 0, false},
        {"duel_a", "duel_b", 10, 15, true},
        {"duel_a", "duel_b", 10, 15, false},
    };
    for (const Case& c : cases) {
        auto a = At(static_cast<int>(made.size()) + 1, Camp::hero, {{"Health", 100}, {"Speed", 20}});
        auto b = At(static_cast<int>(made.size()) + 1, Camp::enemy, {{"Health", 100}, {"Speed", 30}});
        a->BuffControl->AddBuff(c.a, b, nullptr);
        b->BuffControl->AddBuff(c.b, a, nullptr);
        const std::string what = std::string(c.a) + (c.stepA ? " ends first" : " outlived");
        // These reads matter beyond their checks: they make each side work out a speed while the
        // pair is active, which is the value that must not outlive it.
        EXPECT_FLOAT_EQ(a->GetCurSpeed(), c.aHeld) << what;
        EXPECT_FLOAT_EQ(b->GetCurSpeed(), c.bHeld) << what;
        // Only the side whose half is to run out gets updates. The other half therefore cannot
        // expire by itself, and in the second and fourth cases a's shorter half is not counted
        // down at all.
        BaseRole& stepped = c.stepA ? static_cast<BaseRole&>(*a) : *b;
        for (int i = 0; i < (c.stepA ? 11 : 51); ++i) stepped.BuffControl->Update_1f(0.1f);
        EXPECT_FLOAT_EQ(a->GetCurSpeed(), 20) << what;
        EXPECT_FLOAT_EQ(b->GetCurSpeed(), 30) << what;
    }
}

// A store steps the frames its QuietFrames counts as plain counting (the
// headless fight's quiet runs); it must stay bit for bit with a store
// stepped every frame, through ticks, a higher level that keeps a tick
// inactive, and every buff's end.
TEST_F(TypedBuffs, CountedQuietFramesKeepTheStoreAsSteppedFrames) {
    // The rows mix regular ticks, a tick that never comes due, a lower level held inactive, buffs
    // without ticks and a poison next to a burn.
    const std::vector<std::vector<const char*>> cases = {
        {"burn"}, {"burn_slow"}, {"burn", "burn_hi"}, {"mana"}, {"cure"}, {"att", "stun", "void"}, {"p1", "burn"},
    };
    const float dt = 1.0f / 60;
    for (const auto& rows : cases) {
        auto source = Mob(Camp::hero);
        // Both bearers get the same rows from the same source in the same order, so any difference
        // comes from the way their frames are run.
        auto stepped = Mob(), counted = Mob();
        for (auto* r : {stepped.get(), counted.get()}) {
            r->SetCurMp(50);
            for (const char* row : rows) r->BuffControl->AddBuff(row, source, nullptr);
        }
        QuietRun run;
        int left = 0, runs = 0;
        // 700 frames at 1/60 s are over 11 s, past the longest duration of 9 s, so the end of each
        // buff is compared too.
        for (int f = 0; f < 700; ++f) {
            stepped->BuffControl->Update_1f(dt);
            // A new run is asked for only when the last one is used up. The frames granted include
            // the current one, and a result of 0 means this frame needs a real update.
            if (left == 0) {
                run.Clear();
                left = counted->BuffControl->QuietFrames(dt, QuietRun::kLongest, run);
                runs += left > 0;
            }
            if (left > 0) {
                --left;
                run.Frame();
                run.Settle(dt);  // the values are read at every frame below
            } else {
                counted->BuffControl->Update_1f(dt);
            }
            // Exact equality is intended here: a tolerance would hide small rounding differences,
            // which could later move a tick or an end to another frame.
            ASSERT_EQ(counted->GetCurHp(), stepped->GetCurHp()) << rows[0] << ", frame " << f;
            ASSERT_EQ(counted->GetCurMp(), stepped->GetCurMp()) << rows[0] << ", frame " << f;
            ASSERT_EQ(counted->BuffControl->Timer1, stepped->BuffControl->Timer1) << rows[0] << ", frame " << f;
            const auto a = counted->BuffControl->ActiveBuffs(), b = stepped->BuffControl->ActiveBuffs();
            ASSERT_EQ(a.size(), b.size()) << rows[0] << ", frame " << f;
            for (size_t i = 0; i < a.size(); ++i) {
                ASSERT_EQ(a[i]->BuffData, b[i]->BuffData) << rows[0] << ", frame " << f;
                ASSERT_EQ(a[i]->Time, b[i]->Time) << rows[0] << ", frame " << f;
            }
        }
        EXPECT_TRUE(counted->BuffControl->ActiveBuffs().empty()) << rows[0];
        // At least one run must have been granted; otherwise both stores were stepped normally and
        // the comparison shows nothing about counting.
        EXPECT_GT(runs, 0) << rows[0];
    }
}
