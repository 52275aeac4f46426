#pragma once
#include <cstdint>

namespace engine {

// The one seeded source of chance for the whole game.  The generator and the
// range mappings are our own, so a seed plays the same game on every machine.
class Random {
public:
    static void InitState(uint64_t seed);
    static uint64_t Seed();

    // Uniform in [a, b], both ends possible.
    static float Range(float a, float b);
    // Uniform in [a, b) for b > a; Range(a, a) == a; for b < a the result lies in (b, a].
    static int Range(int a, int b);
    // Uniform in [0, 1], both ends possible.
    static float value();

    // Raw 32 random bits (for helpers that need them).
    static uint32_t NextU32();

    // Saves and restores the whole generator state (tests, replays).
    struct State {
        uint64_t s0, s1;
    };
    static State GetState();
    static void SetState(State state);
};

}  // namespace engine
