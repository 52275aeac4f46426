#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "combat/QuietRun.h"

namespace {

// The frames as the steps run them, one addition after another.
int SteppedRising(float t, float dt, int limit, float mark) {
    for (int k = 0; k < limit; ++k) {
        t += dt;
        if (t >= mark) return k;
    }
    return limit;
}
int SteppedFalling(float t, float dt, int limit, float mark) {
    for (int k = 0; k < limit; ++k) {
        t -= dt;
        if (t <= mark) return k;
    }
    return limit;
}

}  // namespace

// Counting frames ahead passes over a timer far from its mark at once; the
// count must be the one that stepping gives, also for marks just past the
// band that rounding could reach.
TEST(QuietRun, CountsAheadAsTheStepsRunTheTimer) {
    const float frame = 1.0f / 60;
    const struct {
        const char* what;
        float t, dt, mark;
        int limit;
    } cases[] = {
        {"a gauge from 0", 0.0f, frame, 1.25f, 60},
        {"a mark just at the last frame", 0.0f, frame, 60 * frame, 60},
        {"a mark one frame past the limit", 0.0f, frame, 61 * frame, 60},
        {"the tick", 0.05f, frame, 0.2f, 60},
        {"a mark never reached", 3.0f, frame, 100.0f, 60},
        {"a large timer the frame time barely moves", 3.0e6f, frame, 3.0000002e6f, 60},
        {"a frame time of 0", 1.0f, 0.0f, 1.0f, 60},
        {"a long frame", 0.3f, 0.25f, 1.0f, 60},
        {"a limit of one", 0.5f, frame, 1.0f, 1},
        {"a limit of none", 0.5f, frame, 1.0f, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QuietRun::Rising(c.t, c.dt, c.limit, [&](float v) { return v >= c.mark; }),
                  SteppedRising(c.t, c.dt, c.limit, c.mark))
            << c.what;
        EXPECT_EQ(QuietRun::Falling(c.mark, c.dt, c.limit, [&](float v) { return v <= c.t; }),
                  SteppedFalling(c.mark, c.dt, c.limit, c.t))
            << c.what << " (falling)";
    }
    // Timers of every size, the shipped and odd frame times, and marks from
    // well inside the frames' reach to just beyond it.
    std::mt19937 draw(7);
    std::uniform_real_distribution<float> exponent(-12.0f, 12.0f), share(0.9f, 1.1f);
    const float frames[] = {frame, 1.0f / 30, 1.0f / 144, 0.0123f};
    for (int i = 0; i < 20000; ++i) {
        const float t = i % 7 == 0 ? 0.0f : std::exp2(exponent(draw));
        const float dt = i % 5 == 4 ? std::exp2(exponent(draw) - 6) : frames[i % 4];
        const int limit = 1 + i % 60;
        const float mark = t + dt * static_cast<float>(limit) * share(draw);
        ASSERT_EQ(QuietRun::Rising(t, dt, limit, [&](float v) { return v >= mark; }),
                  SteppedRising(t, dt, limit, mark))
            << t << " + " << dt << " to " << mark;
        ASSERT_EQ(QuietRun::Falling(mark, dt, limit, [&](float v) { return v <= t; }),
                  SteppedFalling(mark, dt, limit, t))
            << mark << " - " << dt << " to " << t;
    }
}

// Counted frames are added to the timers all at once; every timer must end
// where the same frames stepped one at a time leave it: up, down, a timer
// that wraps at its mark (several times within the frames), the step counts.
TEST(QuietRun, SettlingCountedFramesGivesTheSteppedValues) {
    const float frames[] = {1.0f / 60, 1.0f / 30, 0.0123f};
    for (const float dt : frames)
        for (int n = 0; n <= 41; ++n) {
            // `wrap` is off the cycle a timer from 0 runs through, `cycled` on it.
            float up = 0.37f, down = 2.5f, wrap = 0.05f, stepUp = up, stepDown = down, stepWrap = wrap;
            float cycled = 0, stepCycled = 0;
            for (int k = 0; k < n % 5; ++k) cycled = stepCycled = cycled + dt;
            uint64_t steps = 7, stepSteps = 7;
            QuietRun run;
            run.up.push_back(&up);
            run.down.push_back(&down);
            run.wraps.push_back({&wrap, 0.2});
            run.wraps.push_back({&cycled, 0.2});
            run.steps.push_back(&steps);
            for (int k = 0; k < n; ++k) {
                run.Frame();
                stepCycled += dt;
                if (static_cast<double>(stepCycled) >= 0.2) stepCycled = 0;
                stepUp += dt;
                stepDown -= dt;
                stepWrap += dt;
                if (static_cast<double>(stepWrap) >= 0.2) stepWrap = 0;
                ++stepSteps;
            }
            run.Settle(dt);
            EXPECT_EQ(up, stepUp) << n << " frames of " << dt;
            EXPECT_EQ(down, stepDown) << n << " frames of " << dt;
            EXPECT_EQ(wrap, stepWrap) << n << " frames of " << dt;
            EXPECT_EQ(cycled, stepCycled) << n << " frames of " << dt << " on the cycle";
            EXPECT_EQ(steps, stepSteps) << n << " frames of " << dt;
            // Settled frames are not added twice; frames after them are.
            run.Settle(dt);
            EXPECT_EQ(up, stepUp) << n << " frames of " << dt << ", settled again";
            for (int k = 0; k < 17; ++k) {
                run.Frame();
                stepCycled += dt;
                if (static_cast<double>(stepCycled) >= 0.2) stepCycled = 0;
            }
            run.Settle(dt);
            EXPECT_EQ(cycled, stepCycled) << n << " + 17 frames of " << dt << " on the cycle";
        }
}

namespace {
// A stepper that walks every `period` steps and counts its steps, as a card
// clock does: the walk sees the count of the steps before it.
struct Stepper {
    uint64_t frames = 0, nextDue = 1;
    uint64_t period = 1;
    std::vector<uint64_t> walkedAt;  // the count each walk saw
    void Step() {
        if (frames + 1 >= nextDue) {
            walkedAt.push_back(frames);
            nextDue = frames + 1 + period;
        }
        ++frames;
    }
    int Quiet(int limit) const {
        const uint64_t n = nextDue > frames + 1 ? nextDue - frames - 1 : 0;
        return n < static_cast<uint64_t>(limit) ? static_cast<int>(n) : limit;
    }
};
}  // namespace

// A run walks a clock at each frame it comes due and counts its other steps;
// added up at any point (a tick settles every twelfth frame, say), the clock
// must have seen at each walk the count that stepping gives it.
TEST(QuietRun, WalksAClockWhereItComesDueWithTheCountOfTheStepsBefore) {
    const struct {
        uint64_t period, start;
        int settleEvery;
    } cases[] = {{1, 0, 12}, {5, 0, 12}, {7, 3, 12}, {12, 0, 12}, {30, 29, 1}, {30, 0, 100}, {200, 10, 7}};
    for (const auto& c : cases) {
        Stepper stepped, counted;
        for (Stepper* s : {&stepped, &counted}) {
            s->period = c.period;
            s->frames = c.start;
            s->nextDue = c.start + 1;
        }
        QuietRun run;
        run.AddClock(
            &counted, [](void* o, float) { static_cast<Stepper*>(o)->Step(); },
            [](const void* o, float, int limit) { return static_cast<const Stepper*>(o)->Quiet(limit); },
            &counted.frames, 1 + counted.Quiet(QuietRun::kFar - 1));
        for (int f = 1; f <= 300; ++f) {
            stepped.Step();
            run.Frame();
            if (run.Frames() == run.nextDue) run.Walk(0.1f);
            if (f % c.settleEvery == 0) {
                run.Settle(0.1f);
                ASSERT_EQ(counted.frames, stepped.frames) << "period " << c.period << ", frame " << f;
                EXPECT_EQ(run.Recount(0.1f, 60), 60) << "a walked clock cuts no run";
            }
        }
        run.Settle(0.1f);
        EXPECT_EQ(counted.frames, stepped.frames) << "period " << c.period;
        EXPECT_EQ(counted.walkedAt, stepped.walkedAt) << "period " << c.period;
    }
}
