#pragma once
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
    // is not one of them.
    template <class Fires>
    static int Rising(float t, float dt, int limit, Fires fires) {
        for (int k = 0; k < limit; ++k) {
            t += dt;
            if (fires(t)) return k;
        }
        return limit;
    }
    // The same for a timer that the frames run down.
    template <class Fires>
    static int Falling(float t, float dt, int limit, Fires fires) {
        for (int k = 0; k < limit; ++k) {
            t -= dt;
            if (fires(t)) return k;
        }
        return limit;
    }
};
