// One headless frame of 2,000 objects, each with an active per-frame
// component (goal: under 100 microseconds a frame).
#include <benchmark/benchmark.h>

#include "engine/Component.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0;
    void Update() override { angle += 90.0f * engine::Time::deltaTime(); }
};

void BM_EngineFrame2000(benchmark::State& state) {
    engine::Scene scene;
    engine::Time::Reset();
    // Twenty screens of a hundred objects, as a deep-ish tree would be.
    for (int s = 0; s < 20; ++s) {
        engine::GameObject* screen = engine::GameObject::Create("screen " + std::to_string(s));
        for (int i = 0; i < 100; ++i) {
            engine::GameObject* o =
                engine::GameObject::Create("item (" + std::to_string(i) + ")", i == 0 ? screen : screen->GetChild(0));
            o->AddComponent<Spinner>();
        }
    }
    scene.Step(engine::Time::kHeadlessStep);  // Start runs once
    for (auto _ : state) scene.Step(engine::Time::kHeadlessStep);
    state.counters["objects"] = double(scene.ObjectCount());
}
BENCHMARK(BM_EngineFrame2000)->Unit(benchmark::kMicrosecond);

}  // namespace
