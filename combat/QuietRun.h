#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

// The counting that the frame steps do while nothing happens in a fight:
// every frame adds the frame time to some timers (the gauge, a tick timer),
// takes it off others (a buff's duration) and counts the steps of the card
// clocks.  The parts of a combatant say how many of the next frames do only
// that (a quiet run) and hand over what they count; the counted frames are
// then added to these timers when the run ends or before anything else may
// read them (Settle), with the same float operations as the steps, so every
// value is at every point it can be read what stepping would have made it.
struct QuietRun {
    // The longest run looked ahead for at once.
    static constexpr int kLongest = 60;

    struct Wrap {
        float* timer;
        double at;  // the timer starts again at 0 once it reaches this
    };
    std::vector<float*> up;        // += frame time
    std::vector<float*> down;      // -= frame time
    std::vector<Wrap> wraps;       // += frame time, then back to 0 at its mark
    std::vector<uint64_t*> steps;  // one more step
    // A card clock that walks at the next frame (a card was just cast or
    // changed) while its cards are all plain: such a walk reads and changes
    // nothing but its own cards and clock, so the run takes it at its first
    // frame and counts the clock's steps from the second frame on.
    struct Walk {
        void* clock;
        void (*step)(void* clock, float dt);                  // the frame step of its cards
        int (*quiet)(const void* clock, float dt, int limit);  // its quiet steps after that
    };
    std::vector<Walk> walks;            // still to take at the first frame
    std::vector<uint64_t*> laterSteps;  // one more step, from the second frame on
    int pending = 0;                    // frames counted, not yet added
    int settled = 0;                    // frames of the run added so far

    void Clear() {
        up.clear();
        down.clear();
        wraps.clear();
        steps.clear();
        walks.clear();
        laterSteps.clear();
        pending = settled = 0;
    }

    // At the run's first frame: takes the walks; returns `limit` cut to the
    // quiet steps of their clocks after them.
    int TakeWalks(float dt, int limit) {
        for (const Walk& w : walks) w.step(w.clock, dt);
        for (const Walk& w : walks) limit = w.quiet(w.clock, dt, limit);
        walks.clear();
        return limit;
    }

    // One quiet frame.
    void Frame() { ++pending; }
    // Adds the counted frames of `dt` to the timers.  A timer takes its
    // frames one after another as the steps give them; two timers do not
    // read each other, so taking them one timer at a time changes no value.
    void Settle(float dt) {
        const int n = pending;
        if (n == 0) return;
        pending = 0;
        for (float* t : up) *t = Added(*t, dt, n);
        for (float* t : down) *t = Taken(*t, dt, n);
        for (const Wrap& w : wraps) {
            float t = *w.timer;
            for (int k = 0; k < n; ++k) {
                t += dt;
                if (static_cast<double>(t) >= w.at) t = 0;
            }
            *w.timer = t;
        }
        for (uint64_t* s : steps) *s += static_cast<uint64_t>(n);
        const int before = settled;
        settled += n;
        const auto later = static_cast<uint64_t>(settled - 1 - (before > 0 ? before - 1 : 0));
        for (uint64_t* s : laterSteps) *s += later;
    }
    // `t` after `n` additions of `dt`, one at a time.
    static float Added(float t, float dt, int n) {
        for (; n >= 4; n -= 4) {
            t += dt;
            t += dt;
            t += dt;
            t += dt;
        }
        for (; n > 0; --n) t += dt;
        return t;
    }
    static float Taken(float t, float dt, int n) {
        for (; n >= 4; n -= 4) {
            t -= dt;
            t -= dt;
            t -= dt;
            t -= dt;
        }
        for (; n > 0; --n) t -= dt;
        return t;
    }

    // How many of the next frames (at most `limit`) only add `dt` to a timer
    // that holds `t` now: the first frame after whose addition `fires` holds
    // is not one of them.  `fires` must hold from some value on (a timer
    // past its mark stays past it).
    template <class Fires>
    static int Rising(float t, float dt, int limit, Fires fires) {
        // Far from its mark: no value of the frames reaches past a bound of
        // the rounding of `limit` additions.
        if (limit > 0 && dt >= 0 && Far(t, dt, limit, 1, fires)) return limit;
        for (int k = 0; k < limit; ++k) {
            t += dt;
            if (fires(t)) return k;
        }
        return limit;
    }
    // The same for a timer that the frames run down (`fires` holds up to
    // some value).
    template <class Fires>
    static int Falling(float t, float dt, int limit, Fires fires) {
        if (limit > 0 && dt >= 0 && Far(t, dt, limit, -1, fires)) return limit;
        for (int k = 0; k < limit; ++k) {
            t -= dt;
            if (fires(t)) return k;
        }
        return limit;
    }

private:
    // Whether `fires` holds at none of the `limit` values the frames give
    // the timer: each addition rounds by at most 2^-24 of its result, so
    // they all lie within `spread` of t + k dt, and `fires` does not hold
    // at the far end of that band.
    template <class Fires>
    static bool Far(float t, float dt, int limit, int sign, Fires fires) {
        const double n = limit, start = t, step = dt;
        const double reach = std::fabs(start) + n * step;
        if (!(reach < 1e30)) return false;  // not finite, or too large to bound
        const double spread = n * 0x1p-23 * reach;
        const double end = sign > 0 ? start + n * step + spread : start - n * step - spread;
        return !fires(static_cast<float>(end));
    }
};
