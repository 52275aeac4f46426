// The window loop's resident memory over time: the game's window on SDL's
// offscreen video driver (drawn in memory, so no display is needed) with a
// help page open, measured after 1,000 and after 10,000 frames (goal: the
// growth between the two stays under 1 MB).  Frames are not paced here.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/ResidentMemory.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace {

void BM_WindowLoopResidentMemory(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Log::SetQuiet(true);
    const std::string data = (std::filesystem::temp_directory_path() / "quorbant-bench-window").string();
    std::filesystem::remove_all(data);
    double after1000 = 0, after10000 = 0;
    for (auto _ : state) {
        engine::App app;
        std::string error;
        if (!app.ParseOptions({"--data-dir", data, "--assets", std::string(QUORBANT_SOURCE_DIR) + "/assets",
                               "--open", "question scene", "--width", "1280", "--height", "800"},
                              error) ||
            !app.Start(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        engine::Application::SetTargetFrameRate(1000000);  // as fast as it draws
        int frame = 0;
        for (; frame < 1000; ++frame) app.Frame();
        after1000 = ResidentMegabytes();
        for (; frame < 10000; ++frame) app.Frame();
        after10000 = ResidentMegabytes();
        engine::Application::SetTargetFrameRate(-1);
    }
    std::filesystem::remove_all(data);
    state.counters["rss_MB_1000"] = after1000;
    state.counters["rss_MB_10000"] = after10000;
    state.counters["growth_MB"] = after10000 - after1000;
}
BENCHMARK(BM_WindowLoopResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
