/*
 * Runs effect rows through a combatant's EffectControl and checks the health, mana, shields, gold,
 * buffs, log lines and panel counters they leave behind. A test adds its rows to the shared
 * JsonDataMgr tables, builds recipient and caster with the fixture, then calls Run, which finds
 * the row by number and hands it to the recipient's OnEffect. The recipient owns the control that
 * runs the effect, while the caster is just passed along, so a reward or a cost may land on either
 * of them. FileMgr::GameData is global too, so each test works on a blank one and the earlier
 * value is put back afterwards.
 */
#include "RulesFixture.h"
#include "combat/CastDepth.h"
#include "combat/EffectWords.h"
#include "combat/PreSkill.h"
#include "core/state/FileMgr.h"
#include "engine/Log.h"

namespace {

// Keeps the attack requests of one combatant.
struct AttackCount : IStateControl {
    // Stands in for a real state control: requests are tallied and not carried out, so a counted
    // attack leads to no further attack of its own.
    int attacks = 0;
    // The comparison yields 1 for an attack request and 0 for other kinds, so those pass through
    // uncounted.
    void AddStateList(RoleStateData r) override { attacks += r.Type == StateType::att; }
    void Update(float) override {}
};

}  // namespace

class Effects : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        // Later tests rely on this row taking exactly 10 from health, for example two strikes
        // leaving 980 of 1000.
        DamageRow("p10", "pure", 10);
        DamageRow("burn", "pure", 0, 0, "none", false, 1);  // the amount is the damageEx
        // Serves as the basic attack: tests copy it into a record's mode, so one strike of that
        // combatant is worth p10.
        SkillData& bare = CardRow("mode_bare");
        bare.Xiaoguo1.Damage = "p10";
        SkillData& bolt = CardRow("bolt");
        bolt.Xiaoguo1.Damage = "p10";
        Buff("charge", "fanbei", 1, 99, {{"1", 1}});
        Buff("duel1", "juedou1", 1, 9, {{"1", 0}});
        Buff("duel2", "juedou2", 1, 9, {{"1", 0}});
        Buff("gift", "attup1", 1, 9, {{"1", 0.1f}});
        Buff("taunted", "chaofeng", 1, 9);
        // Builds one parameterless row per word, for example e_kill carrying the word kill, for
        // tests that need no numbers.
        for (const char* w : {"kill", "none", "jinghua", "lengque", "chaofeng"}) EffectRow(std::string("e_") + w, w, 0);
        // Saved as an optional, so a state without any game data is restored as faithfully as a
        // filled one.
        saved = FileMgr::GameData;
        // Must come before the next line, which reaches through the optional and needs a value in
        // it.
        FileMgr::GameData = GameData{};
        FileMgr::GameData->CurGameRoundData = CurGameRoundData{};
    }
    void TearDown() override {
        FileMgr::GameData = saved;
        RulesFixture::TearDown();
    }
    // An effect row with its parameter maps.
    void Row(const std::string& number, const std::string& type, Floats f = {}, Strings s = {}) {
        // Parameters are keyed by strings such as "1" and "2"; a key left out here stays absent
        // from the row, which the missing-parameter test depends on.
        EffectData e;
        e.Number = number;
        e.Type = type;
        e.Float = ToFloats(f);
        e.String = ToStrings(s);
        // Rows are found by Number alone, so each test needs numbers that do not clash with those
        // of SetUp or with its own other rows.
        JsonDataMgr::SkillConfig.effect_config.push_back(e);
    }
    // Runs a row on the recipient. The caster may be null, damageEx feeds rows such as burn that
    // take their amount from it, and the card matters to words that treat the casting card
    // differently.
    void Run(const std::string& row, BaseRole& on, BaseRole* caster, float damageEx = 0,
             const std::shared_ptr<BaseSkill>& card = nullptr) {
        const EffectData* e = JsonDataMgr::GetEffectDataByName(row);
        // A fatal assertion leaves just this helper, so after a mistyped row number the calling
        // test goes on and may report follow-up failures too.
        ASSERT_NE(e, nullptr) << row;
        on.SkillControl->EffectControl->OnEffect(card, *e, caster, 0, damageEx);
    }
    static EffectControl& Fx(BaseRole& r) { return *r.SkillControl->EffectControl; }
    std::optional<GameData> saved;
};

// The amount moved is the smaller of what is asked and what the victim has: asking 10 of 6 moves
// 6, asking 2 of 6 moves 2.
TEST_F(Effects, TheftMovesWhatTheRecipientHasAtMost) {
    struct Case {
        float take, have, moved;
    } cases[] = {{10, 6, 6}, {2, 6, 2}, {6, 6, 6}, {0, 6, 0}};
    // The loop variable must stay a reference: its address minus the start of the array gives the
    // case index, which keeps the row numbers distinct.
    for (const auto& c : cases) {
        Row("steal" + std::to_string(&c - cases), "qiequ", {{"1", c.take}, {"2", 0}, {"3", 0}});
        auto victim = At(4, Camp::enemy, {{"Health", 100}, {"Strength", c.have}});
        auto thief = At<Hero>(5, Camp::hero, {{"Health", 100}});
        Run("steal" + std::to_string(&c - cases), *victim, thief.get());
        // Theft is booked as a pair of opposite fight deltas, so for 10 asked of 6 the victim
        // holds -6, the thief +6, and the victim's strength reads 0.
        EXPECT_FLOAT_EQ(Fx(*victim).Strength, -c.moved) << c.take;
        EXPECT_FLOAT_EQ(Fx(*thief).Strength, c.moved) << c.take;
        EXPECT_FLOAT_EQ(victim->GetStrength(), c.have - c.moved);
    }
}

// The two words treat fractions differently: pugong turns 1.5 into 2 attacks, duochongshifa turns
// 2.9 into 2 and 0.5 into none. A negative count gives no attack.
TEST_F(Effects, ExtraAttacksRoundUpAndRepeatsTruncate) {
    struct Case {
        const char* word;
        float f1;
        int attacks;
    } cases[] = {{"pugong", 1.5f, 2}, {"pugong", 1, 1}, {"pugong", 0, 0}, {"pugong", -2, 0},
                 {"duochongshifa", 2.9f, 2}, {"duochongshifa", 1, 1}, {"duochongshifa", 0.5f, 0}};
    int k = 0;
    for (const auto& c : cases) Row("x" + std::to_string(k++), c.word, {{"1", c.f1}});
    // Restarting the counter makes the second loop meet the rows in the order in which the first
    // one numbered them.
    k = 0;
    for (const auto& c : cases) {
        // Gives the attacker an opponent whose health dwarfs the hits of 10 used here.
        At<Hero>(5, Camp::hero, {{"Health", 100000}});
        RoleProperty& rec = Record({{"Health", 100}});
        rec.mode = *JsonDataMgr::GetSkillDataByName("mode_bare");
        auto r = Make(rec, Camp::enemy);
        r->CurHp = 100;
        auto states = std::make_shared<AttackCount>();
        // Swapped in before the effect runs, so that every request the effect makes reaches the
        // counter.
        r->StateControl = states;
        // This word repeats the remembered cast, so it needs one set up by hand; pugong attacks
        // without it.
        if (std::string(c.word) == "duochongshifa")
            Fx(*r).PreSkill = std::make_shared<PreSkill>(nullptr, JsonDataMgr::GetSkillDataByName("bolt"),
                                                         std::weak_ptr<BaseRole>(), 0, 0, false, r);
        Run("x" + std::to_string(k++), *r, r.get());
        EXPECT_EQ(states->attacks, c.attacks) << c.word << " " << c.f1;
    }
}

TEST_F(Effects, MulticastWithoutARememberedCastDoesNothing) {
    // Three repeats are asked for, so a count of 0 can only come from PreSkill being unset.
    Row("multi", "duochongshifa", {{"1", 3}});
    auto r = At(4, Camp::enemy, {{"Health", 100}});
    auto states = std::make_shared<AttackCount>();
    r->StateControl = states;
    Run("multi", *r, r.get());
    EXPECT_EQ(states->attacks, 0);
}

// The number on display is health plus shield, 40 + 10 = 50, although the victim's full health is
// 100.
TEST_F(Effects, KillShowsHpPlusShieldInThePureColourAndKills) {
    auto victim = At(4, Camp::enemy, {{"Health", 100}});
    auto hero = At<Hero>(5, Camp::hero, {{"Health", 100}});
    victim->CurHp = 40;
    victim->CurSheild = 10;
    Run("e_kill", *victim, hero.get());
    ASSERT_FALSE(ViewOf(*victim).numbers.empty());
    EXPECT_FLOAT_EQ(ViewOf(*victim).numbers.front().amount, 50);
    EXPECT_EQ(ViewOf(*victim).numbers.front().colour, static_cast<int>(DamageColour::pure));
    EXPECT_TRUE(victim->IsDead);
    // Death has to show in the shared sets as well as in the victim's own flag.
    EXPECT_TRUE(sets.DeadRoles.Contains(victim->RoleIndex));
}

TEST_F(Effects, TheWordNoneKillsWithoutGold) {
    auto victim = At(4, Camp::enemy, {{"Health", 100}});
    // The caster is a Player because gold for that side would land in gold[1], the slot checked
    // below.
    auto hero = At<Player>(5, Camp::hero, {{"Health", 100}});
    Run("e_none", *victim, hero.get());
    EXPECT_TRUE(victim->IsDead);
    EXPECT_FLOAT_EQ(fight->gold[1], 0);
}

TEST_F(Effects, GoldForAKillGoesToTheCastersSideButNotForASummon) {
    // The parameter multiplies the victim's price: 2 times 15 gives the 30 expected below.
    Row("gold", "dianjin", {{"1", 2}});
    struct Case {
        bool playerCasts, summoned, screen;
        float playerGold, enemyGold;
    } cases[] = {{true, false, true, 30, 0}, {false, false, true, 0, 30}, {true, true, true, 0, 0},
                 {true, false, false, 0, 0}};
    for (const auto& c : cases) {
        // One fight object serves all the cases, so gold left from one would add to the next.
        fight->gold[0] = fight->gold[1] = 0;
        // Without a screen no gold is booked and no label appears, yet the victim must still die.
        CombatViews::SetFight(c.screen ? fight : nullptr);
        RoleProperty& rec = Record({{"Health", 100}});
        rec.price = 15;
        auto victim = Make(rec, Camp::enemy);
        // A summoned victim dies like any other but brings no gold to either side.
        victim->isCalled = c.summoned;
        // Both branches are converted to the base pointer because the conditional operator finds
        // no common type for a Player and a Hero pointer.
        std::shared_ptr<BaseRole> caster = c.playerCasts ? std::shared_ptr<BaseRole>(At<Player>(5, Camp::hero, {}))
                                                         : std::shared_ptr<BaseRole>(At<Hero>(5, Camp::hero, {}));
        Run("gold", *victim, caster.get());
        EXPECT_TRUE(victim->IsDead) << "the kill happens in every case";
        EXPECT_FLOAT_EQ(fight->gold[1], c.playerGold);
        EXPECT_FLOAT_EQ(fight->gold[0], c.enemyGold);
        const auto& names = ViewOf(*victim).names;
        // The label is expected exactly when one side was paid. The emptiness test comes first
        // because back() on an empty list is undefined.
        EXPECT_EQ(!names.empty() && names.back() == "+30金币", c.playerGold + c.enemyGold > 0);
    }
}

TEST_F(Effects, SpendingGoldHitsWithHalfOfItAndTakesItFromTheExtraGold) {
    // The amount is not in the row: it names burn, which hits with the damageEx worked out from
    // the gold.
    Row("spend", "dianjin2", {}, {{"1", "burn"}});
    auto victim = At(4, Camp::enemy, {{"Health", 1000}});
    auto hero = At<Player>(5, Camp::hero, {{"Health", 100}});
    // Half of 80 is spent, so 40 gold remains and the victim falls from 1000 to 960.
    fight->gold[1] = 80;
    Run("spend", *victim, hero.get());
    EXPECT_FLOAT_EQ(fight->gold[1], 40);
    EXPECT_FLOAT_EQ(victim->CurHp, 960) << "hit with damageEx 40";
    // The cost is shown over the caster, whereas gold for a kill is shown over the victim.
    EXPECT_EQ(ViewOf(*hero).names.back(), "-40金币");
    CombatViews::SetFight(nullptr);
    Run("spend", *victim, hero.get());
    EXPECT_FLOAT_EQ(victim->CurHp, 960) << "no screen: no gold to spend, a hit of 0";
}

// The recipient decides where the numbers go, not the caster: the Player's go to the round data,
// the mob's to its fight deltas.
TEST_F(Effects, RunAttributesForThePlayersHeroFightDeltasForOthers) {
    Row("run4", "shuxing4", {{"1", 2}, {"2", 3}, {"3", 4}, {"4", 5}});
    Row("run3", "shuxing3", {{"1", 0.5f}, {"2", 0}, {"3", 0}, {"4", 0}});
    auto hero = At<Player>(5, Camp::hero, {{"Health", 100}, {"Strength", 10}});
    auto mob = At(4, Camp::enemy, {{"Health", 100}, {"Strength", 10}});
    Run("run4", *hero, mob.get());
    Run("run3", *hero, mob.get());
    // Held as a reference, so the last check sees the live round data after the mob's effects have
    // run.
    const auto& run = *FileMgr::GameData->CurGameRoundData;
    EXPECT_FLOAT_EQ(run.Strength, 2);
    EXPECT_FLOAT_EQ(run.Luck, 5);
    // The round's factor starts from 0 and reads 0.5, while the fight's factor starts from 1 and
    // reads 1.5 further down.
    EXPECT_FLOAT_EQ(run.StrengthPer, 0.5f);
    EXPECT_FLOAT_EQ(Fx(*hero).Strength, 0) << "not the fight's";
    EXPECT_FLOAT_EQ(hero->GetStrength(), 10);
    Run("run4", *mob, hero.get());
    Run("run3", *mob, hero.get());
    EXPECT_FLOAT_EQ(Fx(*mob).Strength, 2);
    EXPECT_FLOAT_EQ(Fx(*mob).Intellect, 4);
    EXPECT_FLOAT_EQ(Fx(*mob).StrengthPer, 1.5f);
    // The flat part is added before the factor applies: (10 + 2) * 1.5 = 18.
    EXPECT_FLOAT_EQ(mob->GetStrength(), 18);
    EXPECT_FLOAT_EQ(run.Strength, 2);
}

TEST_F(Effects, ManaDrainNeedsEnoughManaAndCountsMagicResistance) {
    Row("drain", "choumo", {{"1", 10}, {"2", 0}, {"3", 0}, {"4", 1}});
    auto caster = At(4, Camp::enemy, {{"Health", 100}, {"Mana", 100}});
    caster->CurMp = 0;
    auto poor = At<Hero>(5, Camp::hero, {{"Health", 100}, {"Mana", 19}, {"Intellect", 0}});
    // One short of the 10 the drain asks for. Nothing is taken then, not even the 9 that are
    // there, and the caster gains nothing.
    poor->CurMp = 9;
    Run("drain", *poor, caster.get());
    EXPECT_FLOAT_EQ(poor->CurMp, 9);
    EXPECT_FLOAT_EQ(caster->CurMp, 0);
    // Intellect 8 brings 1 magic resistance per 8 (0.125 each) -> D(1) = 0.5.
    auto rich = At<Hero>(6, Camp::hero, {{"Health", 100}, {"Mana", 100}, {"Intellect", 8}});
    rich->CurMp = 40;
    // Intellect 8 times parameter "4" adds 8 to the flat 10, and resistance then shrinks the sum;
    // a resistance of 0.5, say, would make it 9 and leave the recipient 31.
    const float m = (10 + 8) * (1 - rich->GetCurMagic_res());
    Run("drain", *rich, caster.get());
    EXPECT_FLOAT_EQ(rich->CurMp, 40 - m);
    EXPECT_FLOAT_EQ(caster->CurMp, m);
}

// One long sequence on a single pair. Each step starts from what the previous one left, so moving
// a step changes later numbers unless the value is set afresh in between.
TEST_F(Effects, StatWordsOnTheRecipientAndTheCaster) {
    Row("str", "shuxing2", {{"1", 3}, {"2", 0}, {"3", 0}, {"4", 0}});
    Row("per", "shuxing1", {{"1", 0.5f}, {"2", 0}, {"3", 0}, {"4", 0}});
    Row("down", "maxhpdown", {{"1", 20}});
    Row("grow", "jianren", {{"1", 2}});
    Row("wall", "hudun", {{"1", 25}});
    Row("wall2", "hudun2", {{"1", 0.5f}});
    Row("mp", "mana", {{"1", 15}});
    Row("mp2", "mana2", {{"1", 0.25f}});
    Row("back", "fuhuo", {{"1", 0.5f}, {"2", 1}});
    Row("sip", "chouxue", {}, {{"1", "p10"}});
    Row("burnmp", "shaomo", {{"1", 30}}, {{"1", "burn"}});
    Row("leech", "xixue", {}, {{"1", "burn"}});
    auto r = At(4, Camp::enemy, {{"Health", 100}, {"Mana", 100}, {"Strength", 10}});
    auto c = At<Hero>(5, Camp::hero, {{"Health", 100}, {"Mana", 40}});
    Run("str", *r, c.get());
    Run("per", *r, c.get());
    EXPECT_FLOAT_EQ(r->GetStrength(), (10 + 3) * 1.5f);
    Run("down", *r, c.get());
    // Growth is the parameter times damageEx, 2 * 5 = 10, and shares one field with the 20 taken
    // just before, leaving -10.
    Run("grow", *r, c.get(), 5);
    EXPECT_FLOAT_EQ(Fx(*r).jianren, -20 + 10);
    r->CurHp = 60;
    r->CurSheild = 5;
    Run("wall", *r, c.get());
    EXPECT_FLOAT_EQ(r->CurSheild, 30);
    // Maximum health has moved through the earlier steps, so the gap is read from the combatant
    // instead of being assumed to be 100 - 60.
    const float missing = r->GetMaxHp() - r->CurHp;
    Run("wall2", *r, c.get());
    EXPECT_FLOAT_EQ(r->CurSheild, 30 + missing * 0.5f);
    c->CurMp = 0;
    Run("mp", *r, c.get());
    // A quarter of the caster's full 40 mana is 10, on top of the flat 15. Both words fill the
    // caster although the effect runs on the other one.
    Run("mp2", *r, c.get());
    EXPECT_FLOAT_EQ(c->CurMp, 15 + 10);
    // Starting at 10 shows that the word sets health to half of 100 and does not add to it, which
    // would give 60.
    c->CurHp = 10;
    Run("back", *r, c.get());
    EXPECT_FLOAT_EQ(c->CurHp, 50);
    EXPECT_FLOAT_EQ(c->CurMp, 40);
    // With the shield at 0 the whole hit shows up in health.
    r->CurSheild = 0;
    r->CurHp = 100;
    c->CurHp = 50;
    Run("sip", *r, c.get());
    EXPECT_FLOAT_EQ(r->CurHp, 90);
    EXPECT_FLOAT_EQ(c->CurHp, 60) << "healed by the amount";
    // Less than the 30 the row burns, so just 20 mana goes and the hit is 20, from 90 down to 70.
    r->CurMp = 20;
    Run("burnmp", *r, c.get());
    EXPECT_FLOAT_EQ(r->CurMp, 0);
    EXPECT_FLOAT_EQ(r->CurHp, 70) << "hit with the burnt mana";
    Run("leech", *r, c.get(), 7);
    EXPECT_FLOAT_EQ(r->CurHp, 63);
}

TEST_F(Effects, StoredWordsWaitInTheOneShotStore) {
    Row("dodge", "shanbi");
    Row("up", "wushangup", {{"1", 1}});
    auto r = At(4, Camp::enemy, {{"Health", 100}});
    Run("dodge", *r, r.get());
    Run("up", *r, r.get());
    // Reading a stored word uses it up: the first call returns 1, the second 0.
    EXPECT_FLOAT_EQ(Fx(*r).UseEffect("shanbi"), 1);
    EXPECT_FLOAT_EQ(Fx(*r).UseEffect("shanbi"), 0);
    // The used-up word keeps its entry in the list, so the second word is still found at index 1
    // with its one stored value.
    ASSERT_EQ(Fx(*r).Effects.size(), 2u);
    EXPECT_EQ(Fx(*r).Effects[1].second.size(), 1u);
}

TEST_F(Effects, BuffWordsPlaceTheirBuffsBothWays) {
    Row("charge", "xuli", {}, {{"1", "charge"}});
    Row("duel", "juedou", {}, {{"1", "duel1"}, {"2", "duel2"}});
    Row("offer", "xianji", {}, {{"1", "gift"}});
    auto r = At(4, Camp::enemy, {{"Health", 100}});
    auto c = At<Hero>(5, Camp::hero, {{"Health", 100}});
    Run("charge", *r, c.get());
    ASSERT_NE(r->BuffControl->GetXuli(), nullptr);
    // The charge points back at its own bearer, while the two duel buffs below each point at the
    // opponent.
    EXPECT_EQ(r->BuffControl->GetXuli()->Target, r);
    Run("duel", *r, c.get());
    ASSERT_NE(r->BuffControl->GetJuedou(), nullptr);
    EXPECT_EQ(r->BuffControl->GetJuedou()->Target, c);
    ASSERT_NE(c->BuffControl->GetJuedou(), nullptr);
    EXPECT_EQ(c->BuffControl->GetJuedou()->Target, r);
    // Cleansing must remove both buffs from the recipient; the caster's half of the duel is not
    // checked.
    Run("e_jinghua", *r, c.get());
    EXPECT_EQ(r->BuffControl->GetXuli(), nullptr);
    EXPECT_EQ(r->BuffControl->GetJuedou(), nullptr);
    // The recipient pays with its life and the buff named in the row goes to the caster.
    Run("offer", *r, c.get());
    EXPECT_TRUE(r->IsDead);
    ASSERT_NE(c->BuffControl->FindList("attup1"), nullptr);
    EXPECT_EQ(c->BuffControl->FindList("attup1")->size(), 1u);
}

TEST_F(Effects, TauntMakesEveryEnemyOfTheCasterStrikeTheRecipientAndRestartsTheirGauges) {
    RoleProperty& rec = Record({{"Health", 100}});
    rec.mode = *JsonDataMgr::GetSkillDataByName("mode_bare");
    auto a = Make<Hero>(rec, Camp::hero);
    auto b = Make<Hero>(rec, Camp::hero);
    a->CurHp = b->CurHp = 100;
    // Both gauges start part-filled, so a reading of 0 afterwards can only come from the reset.
    a->RoundTime = b->RoundTime = 1.5f;
    auto tank = At(4, Camp::enemy, {{"Health", 1000}});
    // Stands on the taunter's own side. The expected 980 has room for the two heroes' strikes and
    // nothing more.
    At(6, Camp::enemy, {{"Health", 1000}});
    Run("e_chaofeng", *tank, tank.get());
    EXPECT_FLOAT_EQ(tank->CurHp, 980) << "two strikes of 10";
    EXPECT_FLOAT_EQ(a->RoundTime, 0);
    EXPECT_FLOAT_EQ(b->RoundTime, 0);
    EXPECT_FLOAT_EQ(ViewOf(*a).gauge, 0);
}

TEST_F(Effects, CooldownWordsSpareTheCastingCard) {
    Row("cd1", "lengque1", {{"1", 2}});
    auto c = At(4, Camp::enemy, {{"Health", 100}}, {"bolt", "mode_bare"});
    // Equal timers on both cards mean that any difference afterwards comes from the effect.
    for (auto& s : c->SkillControl->Skills) s->SetCurTimer(5);
    const auto casting = c->SkillControl->Skills[0];
    // Passing the card is what allows it to be told apart and left at 5 while the other card's
    // timer drops.
    Run("e_lengque", *c, c.get(), 0, casting);
    EXPECT_FLOAT_EQ(c->SkillControl->Skills[0]->GetCurTimer(), 5);
    EXPECT_LT(c->SkillControl->Skills[1]->GetCurTimer(), 5);
}

TEST_F(Effects, MissingParametersReadAsZeroWithOneLineAndUnknownWordsDoNothing) {
    Row("bare_wall", "hudun");
    // Differs from a known word just by its capital letter; if it matched, the shield would go
    // from 3 to 53.
    Row("odd", "Hudun", {{"1", 50}});
    auto r = At(4, Camp::enemy, {{"Health", 100}});
    r->CurSheild = 3;
    engine::LogCapture log;
    Run("bare_wall", *r, r.get());
    // The second run must stay silent: the log is searched for another mention after the first.
    Run("bare_wall", *r, r.get());
    EXPECT_FLOAT_EQ(r->CurSheild, 3);
    const std::string& text = log.Text();
    const auto first = text.find("bare_wall");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.find("bare_wall", first + 1), std::string::npos) << "one line per row and key";
    Run("odd", *r, r.get());
    EXPECT_FLOAT_EQ(r->CurSheild, 3) << "words compare exactly";
    // Reading an absent key must not insert it, because the row is shared by everyone who uses the
    // effect.
    EXPECT_EQ(JsonDataMgr::GetEffectDataByName("bare_wall")->Float.size(), 0u) << "the shared row is unchanged";
}

TEST_F(Effects, ARowThatPicksItselfStopsAtTheNestingLimit) {
    // The word runs the row named in its string, here itself, so the depth limit is the one thing
    // that ends the recursion.
    Row("loop", "zhaohuan2", {}, {{"1", "loop"}});
    Row("lost", "zhaohuan2", {}, {{"1", "nowhere"}});
    auto r = At(4, Camp::enemy, {{"Health", 100}});
    engine::LogCapture log;
    Run("loop", *r, r.get());
    EXPECT_TRUE(log.Contains("嵌套施法超过"));
    // A name with no row behind it must end in a log line and not in a failed lookup.
    Run("lost", *r, r.get());
    EXPECT_TRUE(log.Contains("没有这个effect_config:nowhere"));
}

TEST_F(Effects, EveryEffectIsFollowedByARefreshOfTheInfoPanels) {
    Row("odd", "nothing-known");
    auto r = At(4, Camp::enemy, {{"Health", 100}});
    // Taken after the combatant is built, so refreshes caused by the set-up do not count.
    const int hero = fight->heroPanels, enemy = fight->enemyPanels;
    Run("odd", *r, r.get());
    EXPECT_EQ(fight->heroPanels, hero + 1);
    EXPECT_EQ(fight->enemyPanels, enemy + 1);
}

TEST_F(Effects, EveryListedWordHasAnActionAndNoActionIsUnlisted) {
    for (const auto& w : EffectWords()) {
        EXPECT_TRUE(w.action) << w.word;
        // Compares addresses: with a word listed twice, the lookup returns the same entry for
        // both, and the other one fails here.
        EXPECT_EQ(FindEffectWord(w.word), &w) << "listed twice: " << w.word;
        EXPECT_TRUE(EffectControl::Knows(w.word)) << w.word;
    }
    // Near misses: wrong case, a trailing space, an empty word, and fanbei, which SetUp uses as a
    // buff type and which is no effect word.
    for (const char* unlisted : {"Hudun", "hudun ", "", "fanbei"}) EXPECT_FALSE(EffectControl::Knows(unlisted)) << unlisted;
    // A record of an unlisted word does nothing to its recipient.
    Row("odd", "Hudun", {{"1", 50}});
    auto r = At(4, Camp::enemy, {{"Health", 100}});
    Run("odd", *r, nullptr);
    EXPECT_FLOAT_EQ(r->CurHp, 100);
}

TEST_F(Effects, AThrownWeaponHitsWithItsAttackAndItsSkillTriggersOnTheHit) {
    Row("throw", "touzhi", {}, {{"1", "burn"}});
    SkillData& follow = CardRow("follow");
    follow.Xiaoguo1.Damage = "p10";
    follow.Chufa_type = "damage2";
    // A chance of 1 makes the follow-up certain, so the expected damage does not depend on luck.
    follow.Chufa_gailv = 1;
    follow.Target.Target_initial = "trigger";
    EquipProperty& axe = Piece({{"Att", 30}}, {}, {"follow"});
    axe.type = EquipType::twohand;
    // Worn alongside as a decoy: if its attack counted, the throw would take 500 more.
    EquipProperty& coat = Piece({{"Att", 500}});
    coat.type = EquipType::clothes;
    EquipList worn = {&axe, nullptr, &coat, nullptr, nullptr};
    auto thrower = Make<Hero>(Record({{"Health", 100}}), Camp::hero, worn);
    auto victim = At(4, Camp::enemy, {{"Health", 1000}});
    Run("throw", *victim, thrower.get());
    EXPECT_FLOAT_EQ(victim->CurHp, 1000 - 30 - 10) << "the weapon's attack, then its skill";
    // Carries no equipment, so the same row must leave the victim at the 960 reached above.
    auto bare = At<Hero>(6, Camp::hero, {{"Health", 100}});
    Run("throw", *victim, bare.get());
    EXPECT_FLOAT_EQ(victim->CurHp, 960) << "no weapon: nothing";
}

TEST_F(Effects, BranchingTauntsAndRepeatsStopAtTheNestingLimitWithOneLine) {
    SkillData& taunting = CardRow("taunting");
    taunting.Xiaoguo1.Damage = "p10";
    // Every strike taunts again and each taunt brings more strikes, so the calls branch instead of
    // forming one chain.
    taunting.Xiaoguo1.Effect = "e_chaofeng";
    SkillData& echo = CardRow("echo");
    echo.Xiaoguo1.Effect = "twice";
    Row("twice", "duochongshifa", {{"1", 2}});
    // Health this large keeps everyone alive until the limit is reached; a death would cut the
    // branching short.
    RoleProperty& rec = Record({{"Health", 1e9f}});
    rec.mode = *JsonDataMgr::GetSkillDataByName("taunting");
    for (int i = 0; i < 3; ++i) Make<Hero>(rec, Camp::hero)->CurHp = 1e9f;
    auto tank = Make(rec, Camp::enemy);
    tank->CurHp = 1e9f;
    auto count = [](const std::string& text) {
        size_t n = 0;
        // Each search starts one position after the last match, so the loop moves forward and ends
        // at npos.
        for (size_t at = text.find("嵌套施法超过"); at != std::string::npos; at = text.find("嵌套施法超过", at + 1)) ++n;
        return n;
    };
    {
        // The inner scope ends this capture before the second half opens its own, keeping the two
        // counts apart.
        engine::LogCapture log;
        CastDepth cast;  // as inside the cast that carried the effect
        Run("e_chaofeng", *tank, tank.get());
        EXPECT_EQ(count(log.Text()), 1u);
    }
    // A remembered cast whose hit repeats the remembered cast twice.
    auto caster = At(6, Camp::enemy, {{"Health", 100}});
    // The remembered card carries the row twice, which repeats the remembered card two times, so
    // the calls double at each level.
    Fx(*caster).PreSkill = std::make_shared<PreSkill>(nullptr, JsonDataMgr::GetSkillDataByName("echo"), caster, 0, 0,
                                                      false, caster);
    // Aimed at its own bearer, the hit comes back to the combatant that holds the remembered cast,
    // and that keeps the repetition going.
    JsonDataMgr::SkillConfig.skill_config.back().Target.Target_type = "self";
    engine::LogCapture log;
    CastDepth cast;
    Run("twice", *caster, caster.get());
    EXPECT_EQ(count(log.Text()), 1u);
}
