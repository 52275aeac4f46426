#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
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
        double at;        // the timer starts again at 0 once it reaches this
        int place = -1;   // where it stands in its cycle (Cycle), once looked up; -2: off it
    };
    std::vector<float*> up;        // += frame time
    std::vector<float*> down;      // -= frame time
    std::vector<Wrap> wraps;       // += frame time, then back to 0 at its mark
    std::vector<uint64_t*> steps;  // one more step
    // A card clock whose cards are all plain: their walk reads and changes
    // nothing but those cards and the clock, so the run takes it at each
    // frame a card comes due, in place of that frame's count, and goes on.
    struct Clock {
        void* owner;
        void (*step)(void* owner, float dt);                  // the frame step of its cards
        int (*quiet)(const void* owner, float dt, int limit);  // its quiet steps from now
        uint64_t* frames;                                     // its step count
        int done;                                             // the run's frames that count holds
        int due;                                              // the run's frame it walks at next
    };
    // A clock beside other kinds of cards: the run ends where it comes due.
    struct Cap {
        const void* owner;
        int (*quiet)(const void* owner, float dt, int limit);
    };
    static constexpr int kFar = 1 << 30;  // a clock due beyond any run
    std::vector<Clock> clocks;
    std::vector<Cap> caps;
    int nextDue = kFar;  // the first frame a clock walks at
    int pending = 0;     // frames counted, not yet added
    int settled = 0;     // frames of the run added so far
    std::vector<float> cycle_;  // see Cycle
    float cycleDt_ = 0;
    double cycleAt_ = -1;

    void Clear() {
        up.clear();
        down.clear();
        wraps.clear();
        steps.clear();
        clocks.clear();
        caps.clear();
        nextDue = kFar;
        pending = settled = 0;
    }
    // The run's frames so far.
    int Frames() const { return settled + pending; }

    // A clock the run walks: first at frame `due` (1 for the run's first).
    void AddClock(void* owner, void (*step)(void*, float), int (*quiet)(const void*, float, int), uint64_t* frames,
                  int due) {
        clocks.push_back({owner, step, quiet, frames, Frames(), due});
        nextDue = std::min(nextDue, due);
    }
    // At frame `nextDue`: the clocks due walk, after the steps they skipped.
    void Walk(float dt) {
        const int now = Frames();
        int next = kFar;
        for (Clock& c : clocks) {
            if (c.due == now) {
                *c.frames += static_cast<uint64_t>(now - 1 - c.done);
                c.step(c.owner, dt);
                c.done = now;
                c.due = Due(c, dt);
            }
            next = std::min(next, c.due);
        }
        nextDue = next;
    }
    // The frame a settled clock walks at next, as it stands now.
    int Due(const Clock& c, float dt) const { return Frames() + 1 + c.quiet(c.owner, dt, kFar - Frames() - 1); }
    // After something outside the run may have changed the clocks: their
    // next walks again; returns `limit` cut by the capped clocks.
    int Recount(float dt, int limit) {
        nextDue = kFar;
        for (Clock& c : clocks) {
            c.due = Due(c, dt);
            nextDue = std::min(nextDue, c.due);
        }
        for (const Cap& c : caps) limit = c.quiet(c.owner, dt, limit);
        return limit;
    }

    // Whether Recount would leave every clock's next walk and `limit` as
    // they are (a check: it changes nothing).
    bool Recounts(float dt, int limit) const {
        for (const Clock& c : clocks)
            if (Due(c, dt) != c.due) return false;
        for (const Cap& c : caps)
            if (c.quiet(c.owner, dt, limit) != limit) return false;
        return true;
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
        for (Wrap& w : wraps) {
            // A timer that started at 0 with this frame time stands on its
            // cycle: its place tells its value after any number of frames.
            if (w.place == -1) w.place = Place(*w.timer, dt, w.at);
            if (w.place >= 0) {
                w.place = static_cast<int>((static_cast<size_t>(w.place) + static_cast<size_t>(n)) % cycle_.size());
                *w.timer = cycle_[static_cast<size_t>(w.place)];
                continue;
            }
            float t = *w.timer;
            for (int k = 0; k < n; ++k) {
                t += dt;
                if (static_cast<double>(t) >= w.at) t = 0;
            }
            *w.timer = t;
        }
        for (uint64_t* s : steps) *s += static_cast<uint64_t>(n);
        settled += n;
        for (Clock& c : clocks) {
            *c.frames += static_cast<uint64_t>(settled - c.done);
            c.done = settled;
        }
    }
    // The values a timer that wraps at `at` takes from 0 with frames of
    // `dt`, frame by frame, up to the frame that brings it back to 0;
    // empty when it does not come back within kCycle frames.
    static constexpr size_t kCycle = 4096;
    const std::vector<float>& Cycle(float dt, double at) {
        if (dt == cycleDt_ && at == cycleAt_) return cycle_;
        cycleDt_ = dt;
        cycleAt_ = at;
        cycle_.assign(1, 0.0f);
        float t = 0;
        while (dt > 0 && cycle_.size() <= kCycle) {
            t += dt;
            if (static_cast<double>(t) >= at) return cycle_;
            cycle_.push_back(t);
        }
        cycle_.clear();
        return cycle_;
    }
    // Where `t` stands in that cycle (-2: on no place of it).
    int Place(float t, float dt, double at) {
        const auto& c = Cycle(dt, at);
        const auto it = std::lower_bound(c.begin(), c.end(), t);
        if (it == c.end() || std::memcmp(&*it, &t, sizeof t) != 0) return -2;
        return static_cast<int>(it - c.begin());
    }
    // `t` after `n` additions of `dt`, one at a time.
    static float Added(float t, float dt, int n) {
        for (; n > 0; --n) t += dt;
        return t;
    }
    static float Taken(float t, float dt, int n) {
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
