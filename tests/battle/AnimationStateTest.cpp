// The animation states of a combatant, frame by frame at 1/60 s.
#include <gtest/gtest.h>

#include <cmath>

#include "../combat/CombatFixture.h"
#include "battle/Att.h"
#include "battle/BaseStateControl.h"

namespace {

// One step of the machine. Event times in the animation rows count these steps: time 4 is the
// fourth frame of the animation.
constexpr float kFrame = 1.0f / 60.0f;

// A view with a board slot, a facing and a tintable body.
struct StageView : FakeRoleView {
    // Where the view stands now. The states move it and the tests read it back.
    ViewPosition slot;
    int facing = 1;
    // Running products of the tints applied so far, 1 meaning untinted. maxScale keeps the largest
    // scale seen, so a short overlap of two tints still shows after both are undone.
    float r = 1, g = 1, b = 1, a = 1, scale = 1, maxScale = 1;
    ViewPosition SlotPosition() const override { return slot; }
    void SetSlotPosition(const ViewPosition& p) override { slot = p; }
    // A marker reset is recorded as a move too, so it can be seen in slot.
    void ResetMarker(const ViewPosition& p) override { slot = p; }
    int Direct() const override { return facing; }
    // Undo divides by the factors that were multiplied in, so it needs the same values again and
    // none of them may be 0. Two tints of 1.2 at once would give 1.44.
    void TintBody(float tr, float tg, float tb, float ta, float s, bool undo) override {
        if (undo) {
            r /= tr, g /= tg, b /= tb, a /= ta, scale /= s;
        } else {
            r *= tr, g *= tg, b *= tb, a *= ta, scale *= s;
        }
        maxScale = std::max(maxScale, scale);
    }
};

class States : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        // The shipped reaction rows.
        Anim("hit", "hit", {}, {1, 0.5f, 0.5f, 1, 1.2f});
        Anim("dodge", "dodge", {}, {});
        Anim("dead", "att0", {}, {});
        // The event words these tests rest on: "shanghai" deals the damage, "end" closes the pass,
        // "targets" jumps onto the current target and "target" onto the first one.
        Event("e_sh4", 4, "shanghai");
        Event("e_end8", 8, "end");
        Event("e_t2", 2, "targets");
        Event("e_tg2", 2, "target");
        // Damage on frame 4, end on frame 8. The other attack rows keep these two and add a jump
        // on frame 2.
        Anim("att1", "att1", {"e_sh4", "e_end8"}, {});
        Anim("att3", "att3", {"e_t2", "e_sh4", "e_end8"}, {});
        Anim("jump", "att1", {"e_tg2", "e_sh4", "e_end8"}, {});
        // The same events as att3 under another number and move; here "targets" finds no current
        // target.
        Anim("lost", "att1", {"e_t2", "e_sh4", "e_end8"}, {});
    }

    // Appends a row to the shared skill configuration. The events are given by number and must
    // match rows added through Event.
    void Anim(const std::string& number, const std::string& move, std::vector<std::string> events,
              AnimatorDataTexiao tint) {
        AnimatorData a;
        a.Number = number;
        a.Move = move;
        // The keys are the strings "1", "2" and so on, counted from 1 and not from 0.
        for (size_t i = 0; i < events.size(); ++i) a.Event[std::to_string(i + 1)] = events[i];
        a.Texiao = tint;
        JsonDataMgr::SkillConfig.animator_config.push_back(a);
    }
    void Event(const std::string& number, int time, const std::string& word, const std::string& particle = "none",
               const std::string& bullet = "none", const std::string& line = "none") {
        AnimatorEventData e;
        e.Number = number;
        e.time = time;
        e.Event = word;
        e.Texiao.name = particle;
        e.Texiao.bullet = bullet;
        e.Texiao.line = line;
        JsonDataMgr::SkillConfig.event_animator.push_back(e);
    }

    // A combatant with a staged view standing at its home point, and its machine.
    std::shared_ptr<BaseRole> On(Camp camp, ViewPosition home, float hp = 100) {
        RoleProperty& rec = Record({{"Health", hp}});
        rec.scale = 1;
        auto r = Make(rec, camp);
        auto v = std::make_shared<StageView>();
        v->slot = home;
        // Heroes face right and enemies left. The sign sets the direction of lunges and
        // knock-back.
        v->facing = camp == Camp::hero ? 1 : -1;
        // Kept in the order of the On calls, so stage[0] is the view of the first combatant a test
        // creates.
        stage.push_back(v);
        r->RoleUi = v;
        // The home point, to which the states bring the view back.
        r->KeepPosition = home;
        r->CurHp = r->GetMaxHp();
        r->StateControl = std::make_shared<StateControl>(*r);
        return r;
    }
    // The unchecked casts here and in Machine hold for combatants made by On; one from Make alone
    // has neither a StageView nor a state machine.
    static StageView& View(const std::shared_ptr<BaseRole>& r) { return static_cast<StageView&>(*r->View()); }
    static BaseStateControl& Machine(const std::shared_ptr<BaseRole>& r) {
        return static_cast<BaseStateControl&>(*r->StateControl);
    }
    static StateType Now(const std::shared_ptr<BaseRole>& r) { return Machine(r).CurState->Type; }

    // A resolved hit record of `by` on `on`.
    static std::shared_ptr<StateData> Blow(const std::shared_ptr<BaseRole>& by, const std::shared_ptr<BaseRole>& on,
                                             DropHpType kind, const std::string& anim, float damage) {
        // The attacker comes first and the target second. For a hit request the tests pass the
        // record through StateData::Reverse and queue the result on the one who is struck.
        auto s = std::make_shared<StateData>(by, on);
        s->SetDamage(kind, anim, damage, DamageColour::physical);
        return s;
    }
    // Only queues the request. It is taken in a later frame, when the machine is free, which is
    // why the tests spend one frame before they count an animation's own frames.
    static void Request(const std::shared_ptr<BaseRole>& r, StateType type, const std::string& anim,
                        StateList list = {}) {
        r->StateControl->AddStateList(RoleStateData(type, std::make_shared<StateList>(std::move(list)), anim));
    }
    // Steps the combatants one after the other within a frame. One that was already stepped sees
    // what a later one queues on it only in the next frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            for (auto& r : made) r->Update_texiao(kFrame);
    }
    std::vector<std::shared_ptr<StageView>> stage;
};

}  // namespace

TEST_F(States, DodgeRisesForExactlyThreeFramesAndShowsMiss) {
    auto me = On(Camp::hero, {-5.5f, -0.5f, 0});
    auto foe = On(Camp::enemy, {5.5f, -0.5f, 0});
    Request(me, StateType::hit, "dodge", {std::make_shared<StateData>(StateData::Reverse(
                                              *Blow(foe, me, DropHpType::miss, "hit", 0)))});
    Frames(1);  // standing at home: the request is taken
    ASSERT_EQ(Now(me), StateType::hit);
    // The number appears in the frame that takes the request, before the view has moved.
    ASSERT_EQ(View(me).numbers.size(), 1u);
    EXPECT_EQ(View(me).numbers[0].kind, static_cast<int>(DropHpType::miss));
    std::vector<float> ys;
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        ys.push_back(View(me).slot.y);
    }
    // The rise is 10 units a second, 1/6 a frame: from -0.5 to about -0.333 after one frame and 0
    // after three.
    EXPECT_FLOAT_EQ(ys[0], -0.5f + 10 * kFrame);
    EXPECT_NEAR(ys[2], -0.5f + 30 * kFrame, 1e-6f);
    EXPECT_LT(ys[3], ys[2]) << "the fourth frame stands again and walks home";
    Frames(10);
    EXPECT_EQ(Now(me), StateType::idle);
    EXPECT_FLOAT_EQ(View(me).slot.y, -0.5f);
}

TEST_F(States, HitWhileAttackingWaitsForTheAttackToEnd) {
    auto me = On(Camp::hero, {-5.5f, -0.5f, 0});
    auto foe = On(Camp::enemy, {5.5f, -0.5f, 0});
    Request(me, StateType::att, "att1", {Blow(me, foe, DropHpType::drop, "hit", 10)});
    Frames(1);
    ASSERT_EQ(Now(me), StateType::att);
    // Queued in the middle of the attack; it must neither interrupt the attack nor show its number
    // yet.
    Request(me, StateType::hit, "hit", {std::make_shared<StateData>(StateData::Reverse(
                                           *Blow(foe, me, DropHpType::drop, "hit", 5)))});
    Frames(3);
    EXPECT_GT(View(me).slot.x, -5.5f) << "the lunge goes toward the enemy";
    EXPECT_TRUE(View(foe).numbers.empty());
    Frames(1);  // the damage frame, 4th of the attack
    ASSERT_EQ(View(foe).numbers.size(), 1u);
    EXPECT_FLOAT_EQ(View(foe).numbers[0].amount, 10);
    EXPECT_EQ(Now(me), StateType::att);
    EXPECT_TRUE(View(me).numbers.empty());
    // The attack has used one frame to be taken and four of its own; these four reach frame 8. The
    // hit starts within that same frame, so its number is already there.
    Frames(4);  // "end" on the 8th frame: the queued hit starts
    EXPECT_EQ(Now(me), StateType::hit);
    EXPECT_EQ(View(me).numbers.size(), 1u);
}

TEST_F(States, Att3PlaysOnePassPerTargetJumpingOntoEach) {
    auto me = On(Camp::hero, {-5.5f, -0.5f, 0});
    std::vector<std::shared_ptr<BaseRole>> foes = {On(Camp::enemy, {3, 1.5f, 0}), On(Camp::enemy, {5.5f, 1.5f, 0}),
                                                   On(Camp::enemy, {8, 1.5f, 0})};
    // The order of this list is the order of the passes.
    StateList hits;
    for (auto& f : foes) hits.push_back(Blow(me, f, DropHpType::drop, "hit", 1));
    Request(me, StateType::att, "att3", hits);
    Frames(1);
    std::vector<float> jumps;
    int homes = 0;
    // Three passes of 8 frames each, one per target.
    for (int i = 0; i < 8 * 3; ++i) {
        Frames(1);
        const auto& att = static_cast<Att&>(*Machine(me).CurState);
        // Timer 2 is the frame of the "targets" event, so the view has just landed on this pass's
        // target.
        if (Now(me) == StateType::att && att.Timer == 2) jumps.push_back(View(me).slot.x);
        // A Timer back at 0 while still attacking marks a pass that ended with another to follow,
        // which happens twice. The third pass ends in idle and is counted by the next line, in the
        // last turn of the loop.
        if (Now(me) == StateType::att && att.Timer == 0) ++homes;
        if (Now(me) != StateType::att) ++homes;
    }
    EXPECT_EQ(jumps, (std::vector<float>{3, 5.5f, 8}));
    EXPECT_EQ(homes, 3);
    EXPECT_EQ(Now(me), StateType::idle);
    EXPECT_FLOAT_EQ(View(me).slot.x, -5.5f);
    for (auto& f : foes) EXPECT_EQ(View(f).numbers.size(), 1u) << "each target is hit once, on its own pass";
}

TEST_F(States, TargetsWithoutACurrentTargetEndsThePass) {
    auto me = On(Camp::hero, {-5.5f, -0.5f, 0});
    auto foe = On(Camp::enemy, {5.5f, -0.5f, 0});
    Request(me, StateType::att, "lost", {Blow(me, foe, DropHpType::drop, "hit", 4)});
    Frames(3);  // taken, then frames 1 and 2: "targets" finds no current target
    EXPECT_EQ(Now(me), StateType::idle);
    // Runs well past frame 4, where the damage would have come.
    Frames(10);
    EXPECT_TRUE(View(foe).numbers.empty()) << "the pass ended before its damage frame";
}

TEST_F(States, TargetJumpsOntoTheFirstTargetAndReturnsHomeAtTheEnd) {
    auto me = On(Camp::hero, {-5.5f, -0.5f, 0});
    auto foe = On(Camp::enemy, {5.5f, -0.5f, 0});
    Request(me, StateType::att, "jump", {Blow(me, foe, DropHpType::drop, "hit", 4)});
    // One frame to take the request, then frames 1 and 2; the jump is on frame 2.
    Frames(3);
    EXPECT_FLOAT_EQ(View(me).slot.x, 5.5f);
    // Frames 3 to 8, the last of which carries "end".
    Frames(6);
    EXPECT_EQ(Now(me), StateType::idle);
    EXPECT_FLOAT_EQ(View(me).slot.x, -5.5f);
}

TEST_F(States, TwoTintedHitsInARowNeverGrowPastOneTint) {
    auto me = On(Camp::hero, {0, 0, 0});
    auto foe = On(Camp::enemy, {5, 0, 0});
    for (int i = 0; i < 2; ++i)
        Request(me, StateType::hit, "hit", {std::make_shared<StateData>(StateData::Reverse(
                                               *Blow(foe, me, DropHpType::drop, "hit", 1)))});
    Frames(1);
    EXPECT_FLOAT_EQ(View(me).scale, 1.2f);
    EXPECT_FLOAT_EQ(View(me).g, 0.5f);
    Frames(3);  // the first hit ends and the second begins with its own tint
    EXPECT_EQ(Now(me), StateType::hit);
    // The first tint has been undone before the second was applied; otherwise this would be 1.44.
    EXPECT_FLOAT_EQ(View(me).scale, 1.2f);
    Frames(3);
    EXPECT_EQ(Now(me), StateType::idle);
    // Also catches an overlap that came and went within a single frame.
    EXPECT_FLOAT_EQ(View(me).maxScale, 1.2f);
    EXPECT_FLOAT_EQ(View(me).scale, 1);
    EXPECT_FLOAT_EQ(View(me).g, 1);
}

TEST_F(States, KnockBackFollowsTheShareOfHealthAndStopsTwoFromHome) {
    auto me = On(Camp::enemy, {5, 0, 0}, 100);
    auto foe = On(Camp::hero, {-5, 0, 0});
    // Each blow takes the full maximum health, a share of 1, so the knock-back runs at its full 10
    // units a second. Six hits queue up more of it than the limit of 2 units allows.
    for (int i = 0; i < 6; ++i)
        Request(me, StateType::hit, "hit", {std::make_shared<StateData>(StateData::Reverse(
                                               *Blow(foe, me, DropHpType::drop, "hit", me->GetMaxHp())))});
    Frames(2);
    // Facing left, the enemy is knocked to the right by 10/60 a frame.
    EXPECT_FLOAT_EQ(View(me).slot.x, 5 + 10 * kFrame);
    Frames(15);  // within the sixth hit: 17 frames of knock-back asked, 12 fit
    ASSERT_EQ(Now(me), StateType::hit);
    EXPECT_LE(View(me).slot.x - 5, 2.0f);
    // Together with the line above this puts the view within one step, 1/6 of a unit, of the
    // limit: it went as far as it could and no further.
    EXPECT_GT(View(me).slot.x - 5, 2.0f - 10 * kFrame);
}

TEST_F(States, KnockBackWithoutMaximumHealthStaysPut) {
    // With a maximum of 0 the share of health lost would be 10 / 0, and the position must not pick
    // up an infinity or a NaN from it.
    auto me = On(Camp::enemy, {5, 0, 0}, 0);
    auto foe = On(Camp::hero, {-5, 0, 0});
    Request(me, StateType::hit, "hit", {std::make_shared<StateData>(StateData::Reverse(
                                           *Blow(foe, me, DropHpType::drop, "hit", 10)))});
    Frames(4);
    EXPECT_TRUE(std::isfinite(View(me).slot.x));
    EXPECT_FLOAT_EQ(View(me).slot.x, 5);
}

TEST_F(States, TheFadeRemovesTheDeadInThe43rdFrame) {
    auto me = On(Camp::enemy, {5, 0, 0});
    // Puts the combatant among the dead by hand, since the test requests the fade without a
    // killing blow. DeadRoles is where the fade later removes it from.
    sets.Enemys.Remove(me->RoleIndex);
    sets.Roles.Remove(me->RoleIndex);
    sets.DeadRoles.Set(me->RoleIndex, me);
    Request(me, StateType::dead, "dead");
    Frames(1);  // the fade begins
    ASSERT_EQ(Now(me), StateType::dead);
    Frames(1);
    // Alpha starts at 0.7 and loses 1/60 a frame. 0.7 * 60 = 42, so it is used up after 42 frames
    // and the removal comes with the 43rd.
    EXPECT_FLOAT_EQ(View(me).alpha, 0.7f - kFrame);
    Frames(41);
    EXPECT_TRUE(sets.DeadRoles.Contains(me->RoleIndex)) << "42 frames after it began";
    Frames(1);
    EXPECT_FALSE(sets.DeadRoles.Contains(me->RoleIndex)) << "the 43rd frame";
    // The local shared pointer keeps the combatant alive after its removal, so its view can still
    // be asked; it was shut down exactly once.
    EXPECT_EQ(View(me).shutdowns, 1);
}

TEST_F(States, DeathBehindAHitFadesAfterItAndKeepsLaterRequestsQueued) {
    auto me = On(Camp::enemy, {5, 0, 0});
    auto foe = On(Camp::hero, {-5, 0, 0});
    // The killing blow of an attack: its damage frame queues the hit and the death.
    Request(foe, StateType::att, "att1", {Blow(foe, me, DropHpType::dead, "hit", 30)});
    // One frame to take the attack and four up to the damage. The struck combatant was created
    // first and has already been stepped in that frame, so both requests still wait in its queue.
    Frames(5);
    ASSERT_EQ(Machine(me).StateLists.size(), 2u);
    // The blow asked for "hit"; its kind, dead, decides the row instead.
    EXPECT_EQ(Machine(me).StateLists[0].Animation, "dead") << "a death hit plays the death row";
    // Queued behind the death. This is the one request still waiting at the end.
    Request(me, StateType::hit, "hit");
    Frames(1);
    EXPECT_EQ(Now(me), StateType::hit);
    ASSERT_EQ(View(me).numbers.size(), 1u);
    EXPECT_EQ(View(me).numbers[0].kind, static_cast<int>(DropHpType::dead));
    Frames(3);
    EXPECT_EQ(Now(me), StateType::dead);
    // Well inside the 43 frames of the fade, so the combatant has not been removed yet.
    Frames(20);
    EXPECT_EQ(Now(me), StateType::dead);
    EXPECT_EQ(Machine(me).StateLists.size(), 1u) << "nothing leaves the fade";
}

TEST_F(States, UnknownAnimationsFallBackToStandingAndAreUsedUp) {
    auto me = On(Camp::hero, {0, 0, 0});
    Request(me, StateType::att, "no such row");
    Request(me, StateType::hit, "no such row");
    Frames(1);
    EXPECT_EQ(Now(me), StateType::idle);
    Frames(1);
    EXPECT_EQ(Now(me), StateType::idle);
    // A request whose row is missing must still leave the queue, or it would block those behind
    // it. Two frames use up both.
    EXPECT_TRUE(Machine(me).StateLists.empty());
}

TEST_F(States, HitsOnACombatantWithoutAMachineAreDropped) {
    auto me = On(Camp::hero, {0, 0, 0});
    // Made without On, so it has no state machine to queue the hit on.
    auto bare = Make(Record({{"Health", 10}}));
    Request(me, StateType::att, "att1", {Blow(me, bare, DropHpType::drop, "hit", 3)});
    // Enough to pass the damage on frame 4 and the end on frame 8.
    Frames(12);
    EXPECT_EQ(Now(me), StateType::idle);
}

TEST_F(States, TornDownViewsStopTheStates) {
    auto me = On(Camp::hero, {0, 0, 0});
    auto foe = On(Camp::enemy, {5, 0, 0});
    Request(me, StateType::att, "att1", {Blow(me, foe, DropHpType::drop, "hit", 3)});
    Frames(2);
    // Read before the teardown, as there is no view to ask afterwards. It shows that the lunge was
    // already under way.
    const float x = View(me).slot.x;
    // Drops the references held by this fixture, the base fixture's list and the combatant, so the
    // attack goes on without a view.
    stage[0].reset();
    views.clear();
    me->RoleUi.reset();
    // The damage frame and the end of the attack both fall within these ten frames.
    Frames(10);  // nothing to move, nothing breaks
    EXPECT_NE(x, 0);
}
