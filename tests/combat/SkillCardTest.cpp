/*
 * Runs skill cards through casting, cooldown clocks and changes of the hand, against roles placed
 * on a small board. The fixture first registers card, cost, special and buff rows under short ids,
 * and the tests build roles whose hands name those ids. Time moves when a test calls Update_1f on
 * a role's SkillControl, which steps the cards, while OnSkill attempts a cast and answers whether
 * it went through. Results are read back from the cards' clocks and flags, the caster's mana, and
 * fakes that record toasts, icon strips and spawned cues. Two small helper types stand in for a
 * card that changes its own hand and for a clock counted frame by frame.
 */
#include <functional>
#include <utility>

#include "RulesFixture.h"
#include "engine/Log.h"

// Holds the rows the tests below refer to by id. The numbers are small so that cooldowns, costs
// and pulse times can be worked out by hand.
class Cards : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        // The two special kinds act differently on a cooldown: "cd2" takes seconds off, "cd1"
        // multiplies. The 30 of "cdbig" exceeds the longest cooldown here, so it drives a result
        // below zero before the clamp.
        Special("cdsec", "cd2", {{"1", 2}});
        Special("cdbig", "cd2", {{"1", 30}});
        Special("cdhalf", "cd1", {{"1", 0.5f}});
        Skill("k_cdsec", "cdsec");
        Skill("k_cdbig", "cdbig");
        Skill("w_cdhalf", "cdhalf");
        // The arguments after the id are the skill type, which picks the class of the card, and
        // the cooldown in seconds.
        CardRow("cd10", 0, 10);
        CardRow("cd1", 0, 1);
        CostData mp{};
        mp.Number = "mp10";
        mp.Mana_cur = 10;
        CostRow(mp);
        // Three pulses, the first after 1 second and the others 2 seconds apart, so they fall at
        // 1, 3 and 5 seconds after the cast.
        SkillData& ch = CardRow("channel", 1, 0);
        ch.Xiaoguo1.Cishu = 3;
        ch.Xiaoguo1.Time_first = 1;
        ch.Xiaoguo1.Time_interval = 2;
        SkillData& tg = CardRow("toggle", 3, 0);
        // Opening and upkeep both cost 10 mana here, with upkeep due once a second.
        tg.Cost = tg.Cost1 = "mp10";
        tg.Cost_interval = 1;
        SkillData& gate = CardRow("gate", 0, 5);
        gate.Cost = "mp10";
        // The target must be at or below a share of its maximum HP: with 0.5, a target at 100 of
        // 100 is refused and one at 40 of 100 passes.
        gate.Target.Teshu = "MaxHpPer";
        gate.Target.TeshuNum = 0.5f;
        CardRow("passive", 2, 3).Cost = "mp10";
        // The first argument is the row's id, which AddBuff takes, and the second its type, which
        // ClearBuffByType takes. The two differ, so a test must use the right one for each call.
        Buff("duel", "juedou1", 1, 99, {{"1", 0}});
        Buff("hush", "silent", 1, 99);
    }
};

// Types 0 and 2 are open from the start, while a channel (1) and a toggle (3) stay closed until
// cast. The toggle takes its interval from Cost_interval.
TEST_F(Cards, FactoryChoosesTheKindBySkillType) {
    auto r = At(1, Camp::enemy, {{"Health", 10}}, {"cd10", "channel", "toggle", "passive"});
    const auto& s = r->SkillControl->Skills;
    EXPECT_TRUE(s[0]->IsOpen);
    EXPECT_NE(dynamic_cast<LeaderSkill*>(s[1].get()), nullptr);
    EXPECT_FALSE(s[1]->IsOpen);
    EXPECT_NE(dynamic_cast<ChangeSkill*>(s[2].get()), nullptr);
    EXPECT_FALSE(s[2]->IsOpen);
    EXPECT_FLOAT_EQ(s[2]->IntervalTime, 1);
    EXPECT_TRUE(s[3]->IsOpen);
}

// The subtraction comes from a card in the hand and the factor from a worn piece. The order
// matters: multiplying first would give 10 x 0.5 - 2 = 3 instead of 4.
TEST_F(Cards, CooldownAddsCardSecondsThenMultipliesByEquipmentFactorsNeverBelowZero) {
    auto& piece = Piece({}, {}, {"w_cdhalf"});
    auto r = Make(Record({{"Health", 10}}, {"cd10", "k_cdsec"}), Camp::enemy, {&piece});
    EXPECT_FLOAT_EQ(r->SkillControl->Skills[0]->GetMaxTimer(), 4);  // (10 - 2) x 0.5
    At(5, Camp::hero, {{"Health", 10}});
    auto q = At(1, Camp::enemy, {{"Health", 10}}, {"cd1", "k_cdbig"});
    auto card = q->SkillControl->Skills[0];
    // 1 - 30 would be -29, which is held at 0.
    EXPECT_FLOAT_EQ(card->GetMaxTimer(), 0);
    q->SkillControl->Update_1f(0.01f);
    // With a cooldown of 0 a cast leaves the card ready, so it can be cast again with no step in
    // between.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(card->OnSkill(nullptr, 0, false)) << i;
        EXPECT_TRUE(card->GetCanCast());
    }
}

// A clock that runs out starts over by itself and the card stays ready, so readiness and remaining
// time are separate: a ready card can show a full timer.
TEST_F(Cards, ClockRestartsWhileReadyAndShortensOnRequest) {
    auto r = At(1, Camp::enemy, {{"Health", 10}}, {"cd10"});
    auto card = r->SkillControl->Skills[0];
    EXPECT_FALSE(card->GetCanCast());
    EXPECT_FLOAT_EQ(card->GetCurTimer(), 10);
    // Takes 4 seconds off the 10, leaving 6, so the card is not ready yet; the 6 taken off next
    // bring it to exactly 0.
    r->SkillControl->SetTimers2(4);
    EXPECT_FALSE(card->GetCanCast());
    r->SkillControl->SetTimers2(6);
    EXPECT_TRUE(card->GetCanCast());
    card->SetTimer();
    // 40 x 0.25 = 10 seconds. Binary floats hold 0.25 exactly, so the clock reaches 0 on the last
    // step without rounding error.
    for (int i = 0; i < 40; ++i) r->SkillControl->Update_1f(0.25f);
    EXPECT_TRUE(card->GetCanCast());
    EXPECT_FLOAT_EQ(card->GetCurTimer(), 10);  // restarted the moment it ran out
}

// The channel stays open after its last pulse at 5 for one more interval, so it closes at 1 + 3 x
// 2 = 7 seconds.
TEST_F(Cards, ChannelPulsesAfterTheFirstDelayThenEveryIntervalAndClosesOneIntervalLater) {
    At(6, Camp::hero, {{"Health", 100}});
    auto r = At(1, Camp::enemy, {{"Health", 10}}, {"channel"});
    auto* ch = static_cast<LeaderSkill*>(r->SkillControl->Skills[0].get());
    r->SkillControl->Update_1f(0.25f);
    ASSERT_TRUE(ch->OnSkill(nullptr, 0, false));
    EXPECT_EQ(r->SkillControl->CurLeaderSkill.get(), ch);
    EXPECT_FLOAT_EQ(ch->_max, 6);
    std::vector<float> pulses;
    float closedAt = -1;
    int count = 0;
    for (int step = 1; step <= 40; ++step) {
        r->SkillControl->Update_1f(0.25f);
        const float t = 0.25f * static_cast<float>(step);
        // A pulse shows as a change of the count between two steps. Counts above 3 are left out,
        // since the card has three pulses and a later change would not be one.
        if (ch->_count != count && ch->_count <= 3) pulses.push_back(t);
        count = ch->_count;
        if (!ch->IsOpen && closedAt < 0) closedAt = t;
    }
    // Exact comparison works because the times are multiples of 0.25.
    EXPECT_EQ(pulses, (std::vector<float>{1, 3, 5}));
    EXPECT_FLOAT_EQ(closedAt, 7);
    EXPECT_EQ(r->SkillControl->CurLeaderSkill, nullptr);
    // The view receives one entry at opening, with the flag set and the card's name, and one at
    // closing with the flag cleared.
    const auto& shown = ViewOf(*r).channel;
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].first);
    EXPECT_EQ(shown[0].second, "channel");
    EXPECT_FALSE(shown[1].first);
}

// Casting again does not add to the running channel: the pulse count starts over from 0 and the
// same card remains the current channel.
TEST_F(Cards, RecastingAnOpenChannelClosesItAndOpensItAgain) {
    At(6, Camp::hero, {{"Health", 100}});
    auto r = At(1, Camp::enemy, {{"Health", 10}}, {"channel"});
    auto* ch = static_cast<LeaderSkill*>(r->SkillControl->Skills[0].get());
    r->SkillControl->Update_1f(0.25f);
    ASSERT_TRUE(ch->OnSkill(nullptr, 0, false));
    // 6 x 0.25 = 1.5 seconds, past the pulse at 1 and well short of the one at 3.
    for (int i = 0; i < 6; ++i) r->SkillControl->Update_1f(0.25f);  // first pulse done
    EXPECT_EQ(ch->_count, 1);
    ASSERT_TRUE(ch->OnSkill(nullptr, 0, false));
    EXPECT_TRUE(ch->IsOpen);
    EXPECT_EQ(ch->_count, 0);
    EXPECT_EQ(r->SkillControl->CurLeaderSkill.get(), ch);
}

// Mana runs 25, 15 after opening and 5 after the first interval; the second interval needs 10 and
// finds 5, so the toggle closes. A refused opening takes no mana.
TEST_F(Cards, ToggleOpensWhenPaidAndClosesWhenAnIntervalCannotBePaid) {
    auto p = At<Player>(5, Camp::hero, {{"Health", 10}, {"Mana", 25}}, {"toggle"});
    auto card = p->SkillControl->Skills[0];
    p->CurMp = 5;
    EXPECT_FALSE(card->OnSkill(nullptr, 0, false));
    EXPECT_FALSE(card->IsOpen);
    EXPECT_EQ(fight->toasts, (std::vector<std::string>{"所需消耗不足"}));
    p->CurMp = 25;
    EXPECT_TRUE(card->OnSkill(nullptr, 0, false));
    EXPECT_FLOAT_EQ(p->CurMp, 15);
    p->SkillControl->Update_1f(1);  // pays 10
    EXPECT_TRUE(card->IsOpen);
    EXPECT_FLOAT_EQ(p->CurMp, 5);
    p->SkillControl->Update_1f(1);  // cannot pay
    EXPECT_FALSE(card->IsOpen);
    EXPECT_FALSE(card->OnSkill(nullptr, 0, false));  // reopening cannot pay either
}

// All obstacles are in place at the start and are lifted one at a time, so each toast shows which
// check comes first among those still failing. The order is duel, silence, target, target
// condition, cooldown, cost.
TEST_F(Cards, GateRefusesInStepOrderWithItsToasts) {
    auto p = At<Player>(5, Camp::hero, {{"Health", 10}, {"Mana", 30}}, {"gate"});
    auto e = At(6, Camp::enemy, {{"Health", 100}});
    auto card = p->SkillControl->Skills[0];
    p->CurMp = 0;
    p->BuffControl->AddBuff("duel", e, nullptr);
    p->BuffControl->AddBuff("hush", e, nullptr);
    // Leaves the caster nobody to aim at, while the local pointer keeps the role alive for later.
    // This refusal gives no toast.
    sets.Enemys.Remove(e->RoleIndex);
    // Clears earlier toasts first, so the text returned belongs to this attempt; "-" means that
    // none was shown.
    auto attempt = [&] {
        fight->toasts.clear();
        bool cast = card->OnSkill(nullptr, 0, false);
        return std::make_pair(cast, fight->toasts.empty() ? std::string("-") : fight->toasts.back());
    };
    EXPECT_EQ(attempt(), std::make_pair(false, std::string("决斗中")));
    p->BuffControl->ClearBuffByType("juedou1");
    EXPECT_EQ(attempt(), std::make_pair(false, std::string("沉默中")));
    p->BuffControl->ClearBuffByType("silent");
    EXPECT_EQ(attempt(), std::make_pair(false, std::string("-")));  // nobody to aim at
    sets.Enemys.Set(e->RoleIndex, e);
    EXPECT_EQ(attempt(), std::make_pair(false, std::string("条件不满足")));  // full HP
    EXPECT_TRUE(card->OnSkill(nullptr, 0, true) == false);                 // onto the hero board: on to the clock
    EXPECT_EQ(fight->toasts.back(), "冷却中");
    e->CurHp = 40;
    EXPECT_EQ(attempt(), std::make_pair(false, std::string("冷却中")));
    // Makes the card ready, which leaves the empty mana as the last obstacle.
    card->ResetTimer();
    EXPECT_EQ(attempt(), std::make_pair(false, std::string("所需消耗不足")));
    p->CurMp = 30;
    EXPECT_EQ(attempt(), std::make_pair(true, std::string("-")));
    EXPECT_FLOAT_EQ(p->CurMp, 20);
    EXPECT_FALSE(card->GetCanCast());
    // The successful cast keeps its target on the card, and CurTarget is locked here because it
    // does not own the role.
    EXPECT_EQ(card->CurTarget.lock(), e);
}

// The caster is an enemy here. Its duel refusal stays silent, while the refusal over the target's
// HP is shown, so two failed casts leave one toast.
TEST_F(Cards, OnlyTheConditionToastReachesTheScreenForOtherCasters) {
    auto m = At(6, Camp::enemy, {{"Health", 10}}, {"gate"});
    auto h = At(5, Camp::hero, {{"Health", 100}});
    auto card = m->SkillControl->Skills[0];
    m->BuffControl->AddBuff("duel", h, nullptr);
    EXPECT_FALSE(card->OnSkill(nullptr, 0, false));
    m->BuffControl->ClearBuffByType("juedou1");
    EXPECT_FALSE(card->OnSkill(nullptr, 0, false));
    EXPECT_EQ(fight->toasts, (std::vector<std::string>{"条件不满足"}));
}

// CardIndex keeps the place in the id list and Index the place in the hand. Skipping "nosuch"
// therefore gives "cd1" CardIndex 2 but Index 1, and the empty id still takes a slot, holding
// null.
TEST_F(Cards, HandKeepsEmptyEntriesSkipsUnknownIdsAndKeepsListPlaces) {
    auto r = At(1, Camp::enemy, {{"Health", 10}}, {"cd10", "nosuch", "cd1", ""});
    const auto& s = r->SkillControl->Skills;
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0]->CardIndex, 0);
    EXPECT_EQ(s[1]->CardIndex, 2);
    EXPECT_EQ(s[1]->SkillData->Number, "cd1");
    EXPECT_EQ(s[2], nullptr);
    EXPECT_EQ(s[1]->Index, 1);
    r->SkillControl->UpdateShowSkills();
    // The strip counts 2 icons for the 3 slots, so code that walks the hand must expect null
    // entries.
    EXPECT_EQ(fight->iconStrips, (std::vector<size_t>{2}));
}

// Casting a passive card charges its cost, 20 - 10 = 10, and starts its cooldown, but leaves the
// opposing hero's HP untouched.
TEST_F(Cards, PassiveCardPaysAndCoolsDown) {
    auto h = At(5, Camp::hero, {{"Health", 100}});
    auto r = At(1, Camp::enemy, {{"Health", 10}, {"Mana", 20}}, {"passive"});
    auto card = r->SkillControl->Skills[0];
    card->ResetTimer();
    EXPECT_TRUE(card->OnSkill(nullptr, 0, false));
    EXPECT_FLOAT_EQ(r->CurMp, 10);
    EXPECT_FALSE(card->GetCanCast());
    EXPECT_FLOAT_EQ(h->CurHp, 100);
}

namespace {
// A card that counts its steps and may change its hand during one.
struct StepCard : BaseSkill {
    using BaseSkill::BaseSkill;
    // Runs once: the step empties this member before calling it, so a later step does not change
    // the hand again.
    std::function<void()> during;
    // Points to a counter outside the card, so the count can still be read after the card is
    // freed.
    int* steps = nullptr;
    void Update_1f(float dt) override {
        // The exchange moves the function into a temporary, which stays alive for the whole call
        // even if the call drops this card from the hand.
        if (during) std::exchange(during, nullptr)();
        if (steps) ++*steps;
        BaseSkill::Update_1f(dt);  // reads and writes its own clock after the hand changed
    }
};
}  // namespace

// The step must hold on to the cards it started with. Otherwise a card that removes itself would
// go on running in freed memory, and a replaced neighbour would miss its step.
TEST_F(Cards, AStepThatChangesTheHandWalksTheHandAsItWasAndFreesTheLeaversAfter) {
    using Change = std::function<void(SkillControl&, std::shared_ptr<BaseSkill> newcomer)>;
    const struct {
        const char* what;
        Change change;
        int gone;  // the cards that left the hand
    } cases[] = {
        {"the hand rolled anew",
         [](SkillControl& c, std::shared_ptr<BaseSkill> n) {
             c.ClearCards();
             c.Skills.push_back(std::move(n));
         },
         2},
        {"the next card replaced", [](SkillControl& c, std::shared_ptr<BaseSkill> n) { c.SetCard(1, std::move(n)); },
         1},
        {"its own slot replaced", [](SkillControl& c, std::shared_ptr<BaseSkill> n) { c.SetCard(0, std::move(n)); },
         1},
    };
    const SkillData* row = JsonDataMgr::GetSkillDataByName("cd1");
    for (const auto& c : cases) {
        auto r = At(1, Camp::enemy, {{"Health", 10}});
        SkillControl& cards = *r->SkillControl;
        int firstSteps = 0, secondSteps = 0, newSteps = 0;
        auto first = std::make_shared<StepCard>(&cards, row);
        auto second = std::make_shared<StepCard>(&cards, row);
        auto newcomer = std::make_shared<StepCard>(&cards, row);
        first->steps = &firstSteps;
        second->steps = &secondSteps;
        newcomer->steps = &newSteps;
        // The change looks the newcomer up when it runs; until then the local variable keeps it
        // alive.
        first->during = [&cards, n = std::weak_ptr<BaseSkill>(newcomer), &c] { c.change(cards, n.lock()); };
        cards.Skills = {first, second};
        // Weak pointers watch the two cards without owning them. Once the locals are reset the
        // hand holds the remaining references, so an expired watcher means the hand has let the
        // card go.
        const std::weak_ptr<BaseSkill> watchFirst = first, watchSecond = second;
        first.reset();
        second.reset();
        cards.Update_1f(0.1f);
        EXPECT_EQ(firstSteps, 1) << c.what;
        EXPECT_EQ(secondSteps, 1) << c.what << ": a card of the hand at the start steps";
        EXPECT_EQ(newSteps, 0) << c.what << ": a card that came during the step waits";
        // Checked after the step has returned, when the cards that left must have been released:
        // both for a new hand, one for a replaced slot.
        EXPECT_EQ(int(watchFirst.expired()) + int(watchSecond.expired()), c.gone) << c.what;
        cards.Update_1f(0.1f);
        EXPECT_EQ(newSteps, 1) << c.what;
    }
}

// A missing cue record does not undo the cast: the channel opens and OnSkill answers true. The
// loop cue is skipped as well, although its own record exists.
TEST_F(Cards, ACastWhoseCastCueHasNoRecordStillCastsButSpawnsNoChannelCue) {
    auto spawner = std::make_shared<FakeSpawner>();
    CombatViews::SetEffects(spawner);
    Cue("cast_cue", "p_cast");
    Cue("loop_cue", "p_loop");
    struct Case {
        const char* card;
        const char* castCue;
        int casts, loops;
    };
    const std::vector<Case> cases = {
        {"ch_known", "cast_cue", 1, 1},
        {"ch_unknown", "no_such_cue", 0, 0},  // the gate ends at the missing record
    };
    for (const Case& c : cases) {
        SkillData& d = CardRow(c.card, 1, 0);
        d.Xiaoguo1.Cishu = 3;
        d.Animator = c.castCue;
        d.Animator2 = "loop_cue";
    }
    for (const Case& c : cases) {
        // Drops the cues of the case before, so the counts below belong to this cast alone.
        spawner->spawned.clear();
        At(6, Camp::hero, {{"Health", 100}});
        auto r = At(1, Camp::enemy, {{"Health", 10}}, {c.card});
        auto& card = *r->SkillControl->Skills[0];
        r->SkillControl->Update_1f(0.25f);
        EXPECT_TRUE(card.OnSkill(nullptr, 0, false)) << c.card;
        EXPECT_TRUE(card.IsOpen) << c.card << ": the channel opened";
        EXPECT_EQ(spawner->CountOf("cast_cue"), c.casts) << c.card;
        EXPECT_EQ(spawner->CountOf("loop_cue"), c.loops) << c.card;
    }
}

namespace {
// The cooldown as the frame step defines it: every frame the clock runs down
// by the frame time and restarts at the cooldown once it reaches 0.
struct CountedCooldown {
    float timer;
    bool ready = false;
    // A restart sets the full cooldown and drops any overshoot: with 0.005 left and a frame of
    // 0.02, a 1 second clock restarts at 1, not at 0.985. Once set, the ready flag stays set here.
    void Step(float dt, float cooldown) {
        timer -= dt;
        if (timer <= 0) {
            timer = cooldown;
            ready = true;
        }
    }
};
}  // namespace

// The hand skips the frames before its first card comes due; every read and
// every change in between must still see the clock of a card stepped every
// frame, bit for bit.
TEST_F(Cards, ScheduledCooldownsReadAsIfSteppedEveryFrame) {
    const float a = 1.0f / 60, b = 1.0f / 30;
    const struct {
        const char* what;
        std::function<float(int)> frameTime;
        // A long gap lets clocks run out unread: 97 frames of 1/60 last about 1.6 seconds, so the
        // 1 second card restarts between two reads. A gap of 1 shows that reading does not disturb
        // the clock.
        int readEvery;  // frames between reads of the clocks
        std::function<void(BaseRole&, int frame)> during;  // after the step of a frame
    } cases[] = {
        {"even frames, read seldom", [=](int) { return a; }, 97, nullptr},
        {"even frames, read every frame", [=](int) { return a; }, 1, nullptr},
        {"frame time that changes", [=](int f) { return (f / 50) % 2 ? b : a; }, 13, nullptr},
        {"a frame time for every frame", [=](int f) { return a + static_cast<float>(f % 7) * 0.001f; }, 5, nullptr},
        {"shortened on request", [=](int) { return a; }, 11,
         [](BaseRole& r, int f) {
             if (f % 240 == 100) r.SkillControl->SetTimers2(0.75f);
         }},
        {"restarted and reset between frames", [=](int) { return a; }, 17,
         [](BaseRole& r, int f) {
             if (f == 300) r.SkillControl->Skills[0]->SetTimer();
             if (f == 450) r.SkillControl->ResetTimers(nullptr);
         }},
    };
    for (const auto& c : cases) {
        auto r = At(1, Camp::enemy, {{"Health", 10}}, {"cd10", "cd1"});
        const auto& hand = r->SkillControl->Skills;
        // The model starts from what the cards themselves report, so a clock already running when
        // the hand is made is matched too.
        std::vector<CountedCooldown> expected;
        for (const auto& card : hand) expected.push_back({card->GetCurTimer(), card->GetCanCast()});
        // At 1/60 the 1500 frames last 25 seconds, enough for the 10 second card to run out twice.
        for (int f = 0; f < 1500; ++f) {
            const float dt = c.frameTime(f);
            r->SkillControl->Update_1f(dt);
            for (size_t i = 0; i < hand.size(); ++i) expected[i].Step(dt, hand[i]->GetMaxTimer());
            if (c.during) {
                c.during(*r, f);
                for (size_t i = 0; i < hand.size(); ++i) expected[i] = {hand[i]->GetCurTimer(), hand[i]->GetCanCast()};
            }
            if (f % c.readEvery != 0) continue;
            for (size_t i = 0; i < hand.size(); ++i) {
                // Compares exactly, without a tolerance. Skipped frames must be subtracted one
                // after another, or in a way that rounds the same, since a single multiplication
                // could differ in the last bit.
                ASSERT_EQ(hand[i]->GetCurTimer(), expected[i].timer) << c.what << ", card " << i << ", frame " << f;
                ASSERT_EQ(hand[i]->GetCanCast(), expected[i].ready) << c.what << ", card " << i << ", frame " << f;
                expected[i].ready = hand[i]->GetCanCast();
            }
        }
    }
}

// A card whose cooldown is 0 stands ready at every step and is not walked;
// once a change of the bearer gives it a cooldown, the next step restarts it.
TEST_F(Cards, AReadyCardWithoutCooldownRestartsOnceItsCooldownComesBack) {
    auto r = At(1, Camp::enemy, {{"Health", 10}}, {"cd1", "k_cdbig"});
    auto card = r->SkillControl->Skills[0];
    for (int f = 0; f < 30; ++f) r->SkillControl->Update_1f(1.0f / 60);
    ASSERT_FLOAT_EQ(card->GetMaxTimer(), 0);
    EXPECT_TRUE(card->GetCanCast());
    EXPECT_FLOAT_EQ(card->GetCurTimer(), 0);
    // Removes the 30 seconds that the second card takes off, so the first card's cooldown goes
    // from 0 back to 1.
    r->CardSpecials().RemoveSpecialOf(r->SkillControl->Skills[1].get());
    ASSERT_FLOAT_EQ(card->GetMaxTimer(), 1);
    r->SkillControl->Update_1f(1.0f / 60);
    EXPECT_FLOAT_EQ(card->GetCurTimer(), 1) << "restarted at the step after the change";
    // Clears the readiness left from the time without cooldown, so that the flag seen at the end
    // must come from the clock running out.
    card->SetCanCast(false);
    for (int f = 0; f < 59; ++f) r->SkillControl->Update_1f(1.0f / 60);
    EXPECT_FALSE(card->GetCanCast());
    // 59 of 60 frames leave one frame's time, within a small tolerance for the rounding of the
    // repeated subtractions.
    EXPECT_NEAR(card->GetCurTimer(), 1.0f / 60, 1e-5f);
    r->SkillControl->Update_1f(1.0f / 60);
    // A second step, because rounding may leave a tiny remainder on the clock after the sixtieth
    // frame.
    r->SkillControl->Update_1f(1.0f / 60);
    EXPECT_TRUE(card->GetCanCast()) << "ready once it ran out";
}
