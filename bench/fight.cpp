// Whole headless fights of the shipped tables at fixed 1/60 s frames: the
// hero against five monsters with their cards, and six against six (twelve
// combatants).  Reports fights per second and the CPU time of one frame.
// BM_SetUpAndTearDown plays no frame: the hero and five monsters are built,
// the fight's start triggers run and everything is taken down again.
#include <benchmark/benchmark.h>

#include <string>

#include "battle/FightSimulator.h"
#include "combat/SkillMgr.h"
#include "core/config/JsonDataMgr.h"
#include "engine/Log.h"

namespace {

struct Tables {
    JsonDataMgr store;
    Tables() {
        engine::Log::SetQuiet(true);
        store.Init(std::string(QUORBANT_SOURCE_DIR) + "/assets/StreamingAssets");
        SkillMgr::GetMe()->Init();
        // Bench groups: five monsters, and six for a fight of twelve.
        const char* names[] = {"m_101", "m_102", "m_103", "m_111", "m_112", "m_201"};
        for (int size : {5, 6}) {
            MonsterGroupData g;
            g.Name = "bench_" + std::to_string(size);
            for (int i = 0; i < size; ++i) g.Enemy[std::to_string(i + 1)] = names[i];
            JsonDataMgr::SceneConfig.monstergroup_config.push_back(g);
        }
    }
};

void Fight(benchmark::State& state, const char* group, int allies, float maxSeconds = 600) {
    static Tables tables;
    FightSimulator::Options o;
    o.level = 3;
    o.allies = allies;
    o.maxSeconds = maxSeconds;
    long frames = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        auto r = FightSimulator::Play(group, "h_1", o, seed++);
        frames += r.frames;
        benchmark::DoNotOptimize(r.hits);
    }
    state.counters["fights_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["time_per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}

void BM_HeroAgainstFive(benchmark::State& state) { Fight(state, "bench_5", 0); }
void BM_SixAgainstSix(benchmark::State& state) { Fight(state, "bench_6", 5); }
void BM_SetUpAndTearDown(benchmark::State& state) { Fight(state, "bench_5", 0, 0); }

}  // namespace

BENCHMARK(BM_HeroAgainstFive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SixAgainstSix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetUpAndTearDown)->Unit(benchmark::kMicrosecond);
