#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A simple particle effect: a burst of `count` particles when it starts,
// then `rate` per second while it plays, each flying off in a random
// direction at `speed` world units per second for `lifetime` seconds and
// fading from startColor to endColor. It uses its own seeded random source,
// so effects never disturb the game's random rolls, and steps with the frame
// time (the same in headless runs and in the window).
class ParticleEmitter : public Component {
public:
    int count = 20;            // burst at start
    float rate = 0;            // per second after the burst
    float duration = 1;        // seconds of emission (rate); loop repeats
    bool loop = false;
    bool playOnAwake = true;
    float lifetime = 1;        // seconds
    float speed = 1;           // world units per second
    float startSize = 0.2f;    // world units
    float endSize = 0.2f;
    float radius = 0;          // particles start within this distance
    Vector2 gravity{0, 0};     // world units per second squared
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    std::string sprite;        // resource name; "" draws soft round dots
    int sortingOrder = 0;
    int maxParticles = 500;

    struct Particle {
        Vector2 position;  // world, or local to the emitter when emitted under a canvas
        Vector2 velocity;
        float age = 0;
        float life = 1;
    };

    void Play();
    void Stop();    // no more emission; living particles finish
    void Clear();   // removes the living particles
    bool isPlaying() const { return playing_; }
    // Nothing left to show and nothing more to come.
    bool finished() const { return !playing_ && particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances the particles by dt seconds (Update calls it with the frame time).
    void Simulate(float dt);

    void Awake() override;
    void Update() override;
    void Fields(FieldReader& f) override;

private:
    void Emit(int n);
    float Next01();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float elapsed_ = 0;
    float owed_ = 0;  // fractional particles of the rate
    std::uint32_t seed_ = 0;
};

}  // namespace engine
