/*
 * Simulates a cloud of short-lived particles. Play resets the emission clock and emits a burst;
 * Update passes the frame time to Simulate, which moves and ages the particles, drops the expired
 * ones and, while playing, emits more. All randomness comes from seed_, which Awake has to set
 * before anything is emitted.
 */
#include "engine/world/ParticleEmitter.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/Time.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleEmitter);

namespace {
// Emitters are seeded in creation order, so a run repeats exactly.
std::uint32_t g_nextSeed = 0x9E3779B9u;
}  // namespace

float ParticleEmitter::Next01() {
    // xorshift32
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEmitter::Awake() {
    g_nextSeed = g_nextSeed * 1664525u + 1013904223u;
    // The low bit keeps the state non-zero; xorshift would stay at 0 for good.
    seed_ = g_nextSeed | 1u;
    if (playOnAwake) Play();
}

void ParticleEmitter::Play() {
    playing_ = true;
    elapsed_ = 0;
    owed_ = 0;
    Emit(count);
}

void ParticleEmitter::Stop() { playing_ = false; }

void ParticleEmitter::Clear() { particles_.clear(); }

void ParticleEmitter::Emit(int n) {
    // Particles cut off by the cap are dropped, not made up later.
    for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        float a = Next01() * 6.2831853f;
        // The square root spreads the starts evenly over the disc; without it they would crowd the
        // centre.
        float r = radius * std::sqrt(Next01());
        p.position = {std::cos(a) * r, std::sin(a) * r};
        float d = Next01() * 6.2831853f;
        // A speed of 2 gives 1 to just under 3.
        float s = speed * (0.5f + Next01());
        p.velocity = {std::cos(d) * s, std::sin(d) * s};
        p.life = lifetime > 0 ? lifetime * (0.75f + 0.5f * Next01()) : 0.0001f;
        particles_.push_back(p);
    }
}

void ParticleEmitter::Simulate(float dt) {
    if (dt <= 0) return;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!playing_) return;
    elapsed_ += dt;
    if (rate > 0) {
        // At rate 10 and dt 0.06, owed_ goes 0.6, then 1.2: one particle is emitted and 0.2
        // carried on.
        owed_ += rate * dt;
        int n = static_cast<int>(owed_);
        owed_ -= n;
        Emit(n);
    }
    if (elapsed_ >= duration) {
        if (loop) {
            elapsed_ = 0;
            Emit(count);
        } else {
            playing_ = false;
        }
    }
}

void ParticleEmitter::Update() { Simulate(Time::deltaTime()); }

void ParticleEmitter::Fields(FieldReader& f) {
    f("count", count);
    f("rate", rate);
    f("duration", duration);
    f("loop", loop);
    f("playOnAwake", playOnAwake);
    f("lifetime", lifetime);
    f("speed", speed);
    f("startSize", startSize);
    f("endSize", endSize);
    f("radius", radius);
    f("gravity", gravity);
    f("startColor", startColor);
    f("endColor", endColor);
    f("sprite", sprite);
    f("sortingOrder", sortingOrder);
    f("maxParticles", maxParticles);
}

}  // namespace engine
