/*
 * Holds one global generator state of two 64-bit words, from which the public draws come through
 * Next(). The same seed and the same order of calls give the same results, so adding or removing a
 * draw shifts all later ones.
 */
#include "engine/Random.h"

namespace engine {
namespace {

uint64_t g_seed = 0x5eed;
uint64_t g_s0 = 0;
uint64_t g_s1 = 0;

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// xorshift128+
uint64_t Next() {
    uint64_t s1 = g_s0;
    const uint64_t s0 = g_s1;
    g_s0 = s0;
    s1 ^= s1 << 23;
    g_s1 = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return g_s1 + s0;
}

struct Init {
    // The state words start at zero; this seeds them at program start, without waiting for a call
    // to InitState().
    Init() { Random::InitState(0x5eed); }
} g_init;

}  // namespace

void Random::InitState(uint64_t seed) {
    g_seed = seed;
    uint64_t x = seed;
    g_s0 = SplitMix(x);
    g_s1 = SplitMix(x);
    // From an all-zero state Next() would return zero forever.
    if (g_s0 == 0 && g_s1 == 0) g_s1 = 1;
}

uint64_t Random::Seed() { return g_seed; }

uint32_t Random::NextU32() { return static_cast<uint32_t>(Next() >> 32); }

float Random::value() {
    // 24 bits give every step of a float in [0, 1]; dividing by 2^24 - 1 makes 1 reachable.
    const uint32_t bits = NextU32() >> 8;
    return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float Random::Range(float a, float b) {
    const float t = value();
    // Returns b itself, since a + (b - a) can miss it by rounding.
    if (t >= 1.0f) return b;
    return a + (b - a) * t;
}

int Random::Range(int a, int b) {
    // Takes no draw, so the sequence does not advance.
    if (a == b) return a;
    const int64_t lo = a < b ? a : b;
    // Widened to 64 bits, as the distance between two ints can overflow an int.
    const uint64_t span = static_cast<uint64_t>(a < b ? static_cast<int64_t>(b) - a : static_cast<int64_t>(a) - b);
    // Multiply-shift keeps the mapping exact and machine independent.
    const uint64_t r = (static_cast<uint64_t>(NextU32()) * span) >> 32;
    if (a < b) return static_cast<int>(lo + static_cast<int64_t>(r));
    // Counts down from a: Range(10, 0) with r from 0 to 9 gives 10 to 1.
    return static_cast<int>(static_cast<int64_t>(a) - static_cast<int64_t>(r));
}

Random::State Random::GetState() { return {g_s0, g_s1}; }
void Random::SetState(State state) {
    // Seed() keeps reporting the last InitState() seed.
    g_s0 = state.s0;
    g_s1 = state.s1;
}

}  // namespace engine
