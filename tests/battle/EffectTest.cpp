// The effect objects on a small board: lifetimes in frames, placement by
// facing and scale, projectiles, beams and the hits they hand on.
#include <gtest/gtest.h>

#include <cmath>

#include "EffectFixture.h"
#include "battle/BulletLizi.h"
#include "battle/EffectSpawner.h"
#include "battle/LineAnimator.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/SpriteRenderer.h"

namespace {

// Exercises what EffectSpawner makes: effects on a combatant, projectiles and beams. Small helpers
// build particle and cue rows, and the fixture adds one projectile row per kind of movement and
// stands a hero opposite three foes. A test spawns an object, then drives it by calling Step
// itself or by running scene frames. Handles tell whether the object has ended, and the foes'
// recorded requests tell which hits landed and when. Rows are found by their prefixed Number, so a
// particle called "magic" is looked up as "p_magic".
ParticalData Particle(const std::string& name, int time, int loop = 0, int posType = 1) {
    ParticalData p;
    p.Number = "p_" + name;
    p.Name = "Partical/" + name;
    p.Time = time;
    p.isloop = loop;
    p.PosType = posType;
    return p;
}

// A neutral cue: white tint, no projectile and no beam. A Scale of 0 means the body keeps its
// size, not that it shrinks to nothing.
TexiaoAnimatorData Placing(float x = 0, float y = 0, float scale = 0) {
    TexiaoAnimatorData k;
    k.name = k.bullet = k.line = "none";
    k.pos_x = x;
    k.pos_y = y;
    k.R = k.G = k.B = k.A = 1;
    k.Scale = scale;
    return k;
}

class Effects : public EffectFixture {
protected:
    // Config rows go in before the tests look them up by Number, and the combatants stand in one
    // row at x -5.5 against 3, 5.5 and 8.
    void SetUp() override {
        EffectFixture::SetUp();
        AnimatorEventData hitEvent;
        hitEvent.Number = "ev_land";
        hitEvent.Event = "shanghai";
        hitEvent.Texiao = Placing();
        JsonDataMgr::SkillConfig.event_animator.push_back(hitEvent);
        for (const char* move : {"bullet1", "bullet2", "bullet3", "chain", "forward", "other"}) {
            AnimatorData d;
            d.Number = std::string("b_") + move;
            d.Move = move;
            d.speed = 6;
            d.Event["1"] = "ev_land";
            // An event name without a row must be passed over quietly. The tests that count
            // exactly one request per landing rely on this.
            d.Event["2"] = "no_such_event";
            JsonDataMgr::SkillConfig.animator_config.push_back(d);
        }
        hero = Stand({-5.5f, -0.5f, 0}, 1);
        for (float x : {3.0f, 5.5f, 8.0f}) foes.push_back(Stand({x, -0.5f, 0}, -1));
    }
    // The lookup result is dereferenced unchecked, so the move has to be one of those listed in
    // SetUp.
    const AnimatorData& Bullet(const std::string& move) {
        return *JsonDataMgr::GetAnimatorDataByName("b_" + move);
    }
    // Pairs the animation at each index with the foe at that index, so at most three may be given.
    // Damage runs 10, 11, 12, which keeps the records distinct.
    StateList Hits(const std::vector<std::string>& animators) {
        StateList list;
        for (size_t i = 0; i < animators.size(); ++i) list.push_back(Hit(hero, foes[i], animators[i], 10.0f + i));
        return list;
    }
    std::shared_ptr<BaseRole> hero;
    std::vector<std::shared_ptr<BaseRole>> foes;
};

TEST_F(Effects, ANonLoopingEffectEndsOnTheFrameItsTimeRunsOut) {
    auto* e = EffectSpawner::TexiaoUi(*hero, Particle("hit", 30), Placing());
    ASSERT_NE(e, nullptr);
    engine::Handle<LiziTexiaoDonghua> h(e);
    // With a Time of 30 the count reaches 29 here and the effect still lives. The next step makes
    // it 30 and ends it.
    for (int frame = 1; frame <= 29; ++frame) e->Step();
    EXPECT_FALSE(e->IsShut());
    EXPECT_EQ(e->timer, 29);
    e->Step();
    EXPECT_TRUE(e->IsShut());
    EXPECT_FALSE(h.alive());
}

TEST_F(Effects, ALoopingEffectRestartsItsCountAndLivesUntilEnded) {
    auto* e = EffectSpawner::TexiaoUi(*hero, Particle("shield", 20, 1), Placing());
    ASSERT_NE(e, nullptr);
    for (int frame = 0; frame < 45; ++frame) e->Step();
    EXPECT_FALSE(e->IsShut());
    // 45 steps are two full rounds of 20 and 5 more. The first counter restarts with each round,
    // while the second keeps the total.
    EXPECT_EQ(e->timer, 5);
    EXPECT_EQ(e->timer2, 45);
    // The combatant's list holds it; ending it from there ends the object.
    ASSERT_FALSE(hero->specials.empty());
    hero->specials.back()->Shutdown();
    EXPECT_TRUE(e->IsShut());
    EXPECT_FALSE(hero->specials.back()->Alive());
}

TEST_F(Effects, FramesOfTheSceneDriveTheEffect) {
    engine::Handle<LiziTexiaoDonghua> h(EffectSpawner::TexiaoUi(*hero, Particle("hit", 3), Placing()));
    Frames(2);
    EXPECT_TRUE(h.alive());
    Frames(1);
    // The scene calls the effect's step once per frame, so three frames use up a Time of 3 without
    // any call by hand.
    EXPECT_FALSE(h.alive());
}

TEST_F(Effects, ACueIsPlacedByFacingAndScaleAndFollowsItsCombatant) {
    auto big = Stand({4.0f, 1.0f, 0}, -1, 1.5f);
    TexiaoAnimatorData k = Placing(1, 2);
    k.rot_y = 30;
    k.rot_z = 45;
    const auto at = EffectSpawner::Place(*big, Particle("hit", 10), k);
    // Traced for a combatant at 4, 1 with scale 1.5 facing left: the cue's 1, 2 becomes an offset
    // of -1.5, 3 and so a position of 2.5, 4. Mirroring also turns the sign of the y rotation, but
    // leaves z alone.
    ASSERT_TRUE(at.has_value());
    EXPECT_FLOAT_EQ(at->offset.x, -1.5f);  // 1 x scale to its left
    EXPECT_FLOAT_EQ(at->offset.y, 3.0f);
    EXPECT_FLOAT_EQ(at->position.x, 2.5f);
    EXPECT_FLOAT_EQ(at->position.y, 4.0f);
    EXPECT_FLOAT_EQ(at->rotation.y, -30.0f);
    EXPECT_FLOAT_EQ(at->rotation.z, 45.0f);
    // Not following: the cue's own place on the board, mirrored but unscaled.
    const auto fixed = EffectSpawner::Place(*big, Particle("hit", 10, 0, 0), k);
    EXPECT_FLOAT_EQ(fixed->position.x, -1.0f);
    EXPECT_FLOAT_EQ(fixed->position.y, 2.0f);

    auto* e = EffectSpawner::TexiaoUi(*big, Particle("hit", 10), k);
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->transform()->localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(e->transform()->localRotation(), 45.0f);
    big->View();
    // The view's parent is its slot, so this moves the whole combatant. The effect takes up the
    // new place on its next step: 6 less the offset of 1.5 is 4.5.
    RoleUI::Of(*big)->gameObject()->parent()->transform()->SetLocalPosition({6, 1, 0});
    e->Step();
    EXPECT_FLOAT_EQ(e->transform()->localPosition().x, 4.5f);
}

TEST_F(Effects, ATintGrowsTheBodyAndTheEndShrinksItBack) {
    auto* body = RoleUI::Of(*hero)->RoleBody();
    auto* sprite = RoleUI::Of(*hero)->RoleSprite();
    // Read before the effect is made, since the size afterwards is checked against this value
    // rather than a fixed number.
    const engine::Vector3 before = body->localScale();
    TexiaoAnimatorData k = Placing(0, 0, 1.2f);
    k.G = 0.5f;
    k.B = 0;  // a channel tinted by 0 comes back to its old value
    // A looping particle, so the tint stays on until the Shutdown below takes it back.
    auto* e = EffectSpawner::TexiaoUi(*hero, Particle("fire", 0, 1), k);
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(body->localScale().x, before.x * 1.2f);
    EXPECT_FLOAT_EQ(sprite->color.g, 0.5f);
    // Zero cannot be undone by dividing, so the channel's earlier value has to be remembered for
    // the way back.
    EXPECT_FLOAT_EQ(sprite->color.b, 0.0f);
    e->Shutdown();
    EXPECT_FLOAT_EQ(body->localScale().x, before.x);
    EXPECT_FLOAT_EQ(sprite->color.g, 1.0f);
    EXPECT_FLOAT_EQ(sprite->color.b, 1.0f);

    // The default Scale of 0 must not be multiplied into the body, which would make it vanish.
    EffectSpawner::TexiaoUi(*hero, Particle("hit", 5), Placing(0, 0, 0));
    EXPECT_FLOAT_EQ(body->localScale().x, before.x);
}

TEST_F(Effects, AProjectileMovesTwentyTimesItsSpeedTimesTheFrameTime) {
    // The farthest foe is chosen so that the first step is a full one: it covers 2 units of the
    // roughly 13.5 between them and is not cut short by arrival.
    auto* b = EffectSpawner::BulletUi(*hero, Particle("magic", 200), Hit(hero, foes[2]), Bullet("bullet3"), Placing());
    ASSERT_NE(b, nullptr);
    const engine::Vector3 start = b->transform()->position();
    b->Step();
    const float moved = engine::Vector3::Distance(start, b->transform()->position());
    EXPECT_NEAR(moved, 2 * 10 * 6 * kDt, 1e-4f);
}

TEST_F(Effects, AProjectileFliesToItsGoalAndLandsItsHitThere) {
    struct Case {
        // Tells which combatant's impact point ends the flight. A bullet2 comes back to the actor,
        // yet its hit still goes to the foe. The "other" row shows that an unrecognised move flies
        // to the target as bullet3 does.
        const char* move;
        bool toActor;
    } cases[] = {{"bullet3", false}, {"bullet2", true}, {"other", false}};
    for (const auto& c : cases) {
        auto record = Hit(hero, foes[1]);
        auto* b = EffectSpawner::BulletUi(*hero, Particle("magic", 600), record, Bullet(c.move), Placing());
        ASSERT_NE(b, nullptr) << c.move;
        engine::Handle<BulletLizi> h(b);
        // Taken before the flight, so the landing place is compared with a fixed point.
        const engine::Vector3 goal = RoleUI::Of(c.toActor ? *hero : *foes[1])->ImpactPoint();
        // The bound of 300 stays below the particle's Time of 600, so an end inside this loop
        // comes from arriving and not from running out of time.
        for (int i = 0; i < 300 && h.alive(); ++i) b->Step();
        EXPECT_FALSE(h.alive()) << c.move << ": never arrived";
        // A full step is 2 units, far more than the 0.1 allowed here, so the projectile has to
        // stop at its goal instead of stepping over it. The position is still readable because
        // ended objects wait for the scene to flush them.
        EXPECT_LT(engine::Vector3::Distance(b->transform()->position(), goal), 0.1f) << c.move;
        auto& queued = StatesOf(*foes[1]).requests;
        ASSERT_EQ(queued.size(), 1u) << c.move;
        EXPECT_EQ(queued[0].Type, StateType::hit);
        EXPECT_EQ(queued[0].Animation, "hit");
        ASSERT_EQ(queued[0].DamageList->size(), 1u);
        // The reaction belongs to the one struck, so Role and Target are swapped against the
        // record that was fired. The damage is carried over unchanged.
        EXPECT_EQ(queued[0].DamageList->front()->Role.lock(), foes[1]);  // the reaction's own record
        EXPECT_EQ(queued[0].DamageList->front()->Target.lock(), hero);
        EXPECT_FLOAT_EQ(queued[0].DamageList->front()->Damage, 10);
        // All cases strike the same foe, so its queue is emptied to let the next one count from
        // zero.
        queued.clear();
    }
}

TEST_F(Effects, ABullet1ProjectileHitsEveryRecordOnArrivalWithItsOwnAnimation) {
    auto* b = EffectSpawner::BulletUi2(*hero, Particle("magic", 600), Hits({"hit", "dead", "hit_magic"}),
                                       Bullet("bullet1"), Placing());
    ASSERT_NE(b, nullptr);
    engine::Handle<BulletLizi> h(b);
    for (int i = 0; i < 300 && h.alive(); ++i) b->Step();
    ASSERT_FALSE(h.alive());
    EXPECT_EQ(StatesOf(*foes[0]).requests.size(), 1u);
    // A "dead" record queues two requests, the animation first and then the dead state. The order
    // matters, and the other animations queue a single one.
    ASSERT_EQ(StatesOf(*foes[1]).requests.size(), 2u);
    EXPECT_EQ(StatesOf(*foes[1]).requests[0].Animation, "dead");
    EXPECT_EQ(StatesOf(*foes[1]).requests[1].Type, StateType::dead);
    ASSERT_EQ(StatesOf(*foes[2]).requests.size(), 1u);
    EXPECT_EQ(StatesOf(*foes[2]).requests[0].Animation, "hit_magic");
    EXPECT_TRUE(Live<BulletLizi>().empty());  // no hops for bullet1
}

TEST_F(Effects, AChainProjectileHopsFromTheActorToEachRecordInTurn) {
    auto* b = EffectSpawner::BulletUi2(*hero, Particle("magic", 600), Hits({"hit", "hit", "hit"}), Bullet("chain"),
                                       Placing());
    ASSERT_NE(b, nullptr);
    // One projectile is in the air at a time. Its landing makes the next one, so each round
    // fetches the live object anew instead of keeping the first pointer.
    for (int target = 0; target < 3; ++target) {
        auto live = Live<BulletLizi>();
        ASSERT_EQ(live.size(), 1u) << "hop " << target;
        BulletLizi* now = live.front();
        EXPECT_EQ(now->_stateData->Target.lock(), foes[target]);
        // Each hop starts at the acting combatant.
        EXPECT_NEAR(now->transform()->position().x, -5.5f, 1e-4f);
        engine::Handle<BulletLizi> h(now);
        for (int i = 0; i < 300 && h.alive(); ++i) now->Step();
        // Clears the hop that has just ended, leaving its successor as the one to find in the next
        // round.
        scene->FlushDestroyed();
        // After hop 1, for example, foes 0 and 1 hold one request each and foe 2 none. This shows
        // that hits are neither sent early nor repeated.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(StatesOf(*foes[k]).requests.size(), k <= target ? 1u : 0u) << "hop " << target;
    }
    EXPECT_TRUE(Live<BulletLizi>().empty());
}

TEST_F(Effects, AForwardProjectileHitsAtItsTenthFrameWherever) {
    // The target is the farthest foe, well out of reach in ten frames, so the hit is due to the
    // frame count and not to contact.
    auto* b = EffectSpawner::BulletUi(*hero, Particle("magic", 600), Hit(hero, foes[2]), Bullet("forward"), Placing());
    ASSERT_NE(b, nullptr);
    engine::Handle<BulletLizi> h(b);
    const float x0 = b->transform()->position().x;
    for (int i = 0; i < 9; ++i) b->Step();
    EXPECT_TRUE(h.alive());
    EXPECT_TRUE(StatesOf(*foes[2]).requests.empty());
    b->Step();
    EXPECT_FALSE(h.alive());
    EXPECT_EQ(StatesOf(*foes[2]).requests.size(), 1u);
    // Straight towards the enemies, two steps a frame.
    EXPECT_NEAR(b->transform()->position().x - x0, 20 * 6 * kDt, 1e-3f);
}

TEST_F(Effects, AProjectileWhoseGoalLeavesEndsAtOnceWithItsHit) {
    auto record = Hit(hero, foes[0]);
    auto* b = EffectSpawner::BulletUi(*hero, Particle("magic", 600), record, Bullet("bullet3"), Placing());
    ASSERT_NE(b, nullptr);
    engine::Handle<BulletLizi> h(b);
    // Only the view goes. The role and its recorder remain, so the hit still has somewhere to
    // arrive while the flight has lost its goal.
    engine::Destroy(RoleUI::Of(*foes[0])->gameObject());
    b->Step();
    EXPECT_FALSE(h.alive());
    EXPECT_EQ(StatesOf(*foes[0]).requests.size(), 1u);
}

TEST_F(Effects, ABeamHitsItsTargetThenHopsFromItsEndToTheNext) {
    // PosType 0 makes the cue's 0.5, 1.0 a place on the board, so the hero's own x of -5.5 does
    // not shift the start.
    auto* beam = EffectSpawner::LineUi(*hero, Particle("line_chain", 20, 0, 0), Hits({"hit", "hit", "hit"}),
                                       Placing(0.5f, 1.0f), {});
    ASSERT_NE(beam, nullptr);
    // From the cue's place at the combatant to the target's view 1.2 up.
    EXPECT_FLOAT_EQ(beam->line->GetPosition(0).x, 0.5f);
    EXPECT_FLOAT_EQ(beam->line->GetPosition(0).y, 1.0f);
    EXPECT_FLOAT_EQ(beam->line->GetPosition(1).x, 3.0f);
    // The foe stands at y -0.5, and 1.2 above that is 0.7.
    EXPECT_FLOAT_EQ(beam->line->GetPosition(1).y, 0.7f);
    // A third of the beam's length: from 0.5, 1.0 to 3.0, 0.7 is about 2.52, giving about 0.84. It
    // serves as the texture's horizontal scale, as the shared material test shows.
    EXPECT_NEAR(beam->_x, engine::Vector3::Distance(beam->line->GetPosition(0), beam->line->GetPosition(1)) / 3,
                1e-5f);
    engine::Vector3 end = beam->line->GetPosition(1);
    for (int target = 0; target < 3; ++target) {
        auto live = Live<LineAnimator>();
        ASSERT_EQ(live.size(), 1u) << "hop " << target;
        LineAnimator* now = live.front();
        if (target > 0) {
            EXPECT_EQ(now->line->GetPosition(0), end) << "a hop starts exactly where the last beam ended";
        }
        // Saved while this beam still exists, because the next round compares its own start with
        // it exactly.
        end = now->line->GetPosition(1);
        // Stops one frame short of the particle's 20, to show that the hit comes at the end of the
        // beam's life and not when it appears.
        for (int i = 0; i < 19; ++i) now->Step();
        EXPECT_EQ(StatesOf(*foes[target]).requests.size(), 0u);
        now->Step();  // the beam lives its particle's 20 frames
        scene->FlushDestroyed();
        EXPECT_EQ(StatesOf(*foes[target]).requests.size(), 1u);
    }
    EXPECT_TRUE(Live<LineAnimator>().empty());
}

TEST_F(Effects, BeamsOfOneTextureShareTheirFlowingMaterial) {
    auto* a = EffectSpawner::LineUi(*hero, Particle("line_chain", 600, 0, 0), Hits({"hit"}), Placing(), {});
    ASSERT_NE(a, nullptr);
    engine::LineMaterial& m = a->line->Material();
    // The flow is measured from whatever offset the material has now, so the test does not depend
    // on its starting value.
    const float before = m.textureOffset.x;
    Frames(2);
    // The offset falls by 5 per second for each beam, so two frames of one beam take off 2 * 5 /
    // 60, about 0.167.
    EXPECT_NEAR(m.textureOffset.x, before - 2 * kDt * 5.0f, 1e-5f);
    auto* b = EffectSpawner::LineUi(*hero, Particle("line_chain", 600, 0, 0), Hits({"hit"}), Placing(), {});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(&b->line->Material(), &m);
    Frames(1);  // two beams, one material: it flows twice as far
    // Two earlier steps by one beam and one step by each of two make four, about 0.333 in all.
    EXPECT_NEAR(m.textureOffset.x, before - 4 * kDt * 5.0f, 1e-5f);
    // Both beams run between the same points, so they agree on the scale they write to the shared
    // material.
    EXPECT_FLOAT_EQ(m.textureScale.x, a->_x);
}

TEST_F(Effects, NothingIsMadeWithoutAViewATemplateOrTheEffectsLayer) {
    auto ghost = Make(Record({{"Health", 10}}));
    // Without a view there is no place to put an effect. The same role serves below as a beam
    // target that cannot be reached.
    ghost->RoleUi.reset();
    EXPECT_EQ(EffectSpawner::TexiaoUi(*ghost, Particle("hit", 10), Placing()), nullptr);
    EXPECT_EQ(EffectSpawner::TexiaoUi(*hero, Particle("no_such_effect", 10), Placing()), nullptr);
    // A beam needs at least one record, since the first one supplies its far end.
    EXPECT_EQ(EffectSpawner::LineUi(*hero, Particle("line_chain", 10), {}, Placing(), {}), nullptr);
    EXPECT_EQ(EffectSpawner::LineUi(*hero, Particle("line_chain", 10), {Hit(hero, ghost)}, Placing(), {}), nullptr);
    // Kept for last: with the layer gone every spawn fails, and the earlier checks would no longer
    // show their own reason.
    engine::Destroy(effects);
    scene->FlushDestroyed();
    EXPECT_EQ(EffectSpawner::TexiaoUi(*hero, Particle("hit", 10), Placing()), nullptr);
}

TEST_F(Effects, AnEffectWhoseCombatantLeftEndsAndTeardownEndsTheRest) {
    // Both effects loop, so they would not run out by themselves and their end must come from the
    // combatant leaving.
    engine::Handle<LiziTexiaoDonghua> a(EffectSpawner::TexiaoUi(*foes[0], Particle("fire", 0, 1), Placing()));
    engine::Handle<LiziTexiaoDonghua> b(EffectSpawner::TexiaoUi(*foes[1], Particle("fire", 0, 1), Placing()));
    ASSERT_TRUE(a.alive() && b.alive());
    foes[1]->Shutdown();  // the roster's removal: the combatant's effects go with its view
    EXPECT_FALSE(b.alive());
    // Here the role is not told, so the effect has to notice the missing view while stepping. That
    // takes scene frames, whereas the Shutdown above ends its effect at once.
    engine::Destroy(RoleUI::Of(*foes[0])->gameObject());
    Frames(2);
    EXPECT_FALSE(a.alive());
}

TEST_F(Effects, TheRulesSpawnerPlaysACueRowAndHandsBackAWeakHandle) {
    AnimatorEventData loop;
    loop.Number = "tx_loop";
    loop.Texiao = Placing(0, 0.5f);
    loop.Texiao.name = "p_fire";
    JsonDataMgr::SkillConfig.event_animator.push_back(loop);
    ParticalData fire = Particle("fire", 0, 1);
    JsonDataMgr::SkillConfig.partical_config.push_back(fire);
    BoardEffects spawner;
    EffectHandle e = spawner.Spawn(*foes[0], "tx_loop", "p_fire");
    ASSERT_TRUE(e && e->Alive());
    EXPECT_EQ(Live<LiziTexiaoDonghua>().size(), 1u);
    // Both lookups must succeed. An unknown cue or an unknown particle gives null, which callers
    // have to check before use.
    EXPECT_EQ(spawner.Spawn(*foes[0], "no_cue", "p_fire"), nullptr);
    EXPECT_EQ(spawner.Spawn(*foes[0], "tx_loop", "no_particle"), nullptr);
    e->Shutdown();
    // The handle itself stays usable after the effect has ended and simply reports that it is no
    // longer alive.
    EXPECT_FALSE(e->Alive());
    e->Destroy();  // a second end does nothing
}

TEST_F(Effects, AStateCueSendsOneProjectilePerHitOrOneForAllByItsMove) {
    ParticalData magic = Particle("magic", 600);
    JsonDataMgr::SkillConfig.partical_config.push_back(magic);
    struct Case {
        const char* move;
        // Three hits give three separate bullet3 flights, while bullet1 and chain carry the whole
        // list in one. For a chain, the later hops do not exist yet when the count is taken.
        size_t projectiles;
    } cases[] = {{"bullet3", 3}, {"bullet1", 1}, {"chain", 1}};
    for (const auto& c : cases) {
        TexiaoAnimatorData k = Placing();
        k.name = "p_magic";
        // The cue names its particle and its projectile row separately, and both must match a
        // Number in the config.
        k.bullet = std::string("b_") + c.move;
        EffectSpawner::PlayCue(*hero, k, Hits({"hit", "hit", "hit"}));
        EXPECT_EQ(Live<BulletLizi>().size(), c.projectiles) << c.move;
        // Destroyed and flushed so that the next case counts its own projectiles alone.
        for (auto* b : Live<BulletLizi>()) b->Destroy();
        scene->FlushDestroyed();
    }
    TexiaoAnimatorData k = Placing();
    k.name = "p_magic";
    EffectSpawner::PlayCue(*hero, k, {});
    EXPECT_EQ(Live<LiziTexiaoDonghua>().size(), 1u);  // no projectile: the effect at the combatant
}

}  // namespace
