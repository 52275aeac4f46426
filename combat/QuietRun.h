#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

// The counting that the frame steps do while nothing happens in a fight:
// every frame adds the frame time to some timers (the gauge, a tick timer),
// takes it off others (a buff's duration) and counts the steps of the card
// clocks.  The parts of a combatant say how many of the next frames do only
// that (a quiet run) and hand over what they count; the run is then replayed
// from these lists frame by frame, with the same float operations as the
// steps, so every value is at every frame what stepping would have made it.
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

    void Clear() {
        up.clear();
        down.clear();
        wraps.clear();
        steps.clear();
    }

    // One quiet frame.
    void Frame(float dt) const {
        for (float* t : up) *t += dt;
        for (float* t : down) *t -= dt;
        for (const Wrap& w : wraps) {
            *w.timer += dt;
            if (static_cast<double>(*w.timer) >= w.at) *w.timer = 0;
        }
        for (uint64_t* s : steps) ++*s;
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
