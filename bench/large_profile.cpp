// LoadGame of profiles whose card map holds 10k, 100k and 600k entries (the
// largest near the size cap of cards.txt).  The CPU time per entry should stay
// flat: loading grows linearly with the map.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "core/state/FileMgr.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace {

struct Folder {
    explicit Folder(int cards) {
        char tmpl[] = "/tmp/quorbant-bench-XXXXXX";
        dir = mkdtemp(tmpl);
        engine::Files::SetDataDir(dir);
        engine::Log::SetQuiet(true);
        FileMgr::GameData.emplace();
        GameData& g = *FileMgr::GameData;
        g.version = 81;
        PlayerData& p = g.PlayerData.emplace();
        for (int i = 0; i < cards; ++i) p.Cards["c_" + std::to_string(i)] = i % 2;
        FileMgr::SaveGame();
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
};

void BM_LoadLargeProfile(benchmark::State& state) {
    Folder folder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        FileMgr::GameData.reset();
        FileMgr::LoadGame();
        benchmark::DoNotOptimize(FileMgr::GameData->version);
    }
    state.SetComplexityN(state.range(0));
    state.counters["entries"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LoadLargeProfile)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(600000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
