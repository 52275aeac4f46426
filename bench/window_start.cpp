// The game's start in a window, to its title's first frame: the game itself
// (build/app/quorbant) is run with `--frames 1` (the first frame drawn and
// shown, then the way out) and a fresh data folder, and each run's CPU time
// (user + system, from the kernel's accounting of the child), wall time and
// peak resident memory are reported.
//   BM_WindowStart/x:         under X (needs DISPLAY, e.g. a virtual frame
//                             buffer: `xvfb-run -a build/bench/bench_window_start`)
//   BM_WindowStart/offscreen: SDL's offscreen video driver, no display
//   BM_WindowStart/x_two_frames, offscreen_two_frames: `--frames 2`, as the
//                             figures of earlier builds were taken
// Audio goes to SDL's dummy driver in both. QUORBANT_GAME names another
// build of the game to run instead (to compare two builds).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Run {
    double cpuMs = 0, wallMs = 0, peakMB = 0;
    bool ok = false;
};

Run StartOnce(bool x, int frames) {
    const auto data = std::filesystem::temp_directory_path() / "quorbant-bench-window-start";
    std::filesystem::remove_all(data);
    const char* other = std::getenv("QUORBANT_GAME");
    const std::string game = other && *other ? other : std::string(QUORBANT_BINARY_DIR) + "/app/quorbant";
    const std::string assets = std::string(QUORBANT_SOURCE_DIR) + "/assets";
    const std::string count = std::to_string(frames);
    const auto begin = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (!x) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execl(game.c_str(), game.c_str(), "--data-dir", data.c_str(), "--assets", assets.c_str(), "--frames",
              count.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    Run run;
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return run;
    run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    run.peakMB = usage.ru_maxrss / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::filesystem::remove_all(data);
    return run;
}

void BM_WindowStart(benchmark::State& state, bool x, int frames) {
    if (x && !std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY (run under xvfb-run)");
        return;
    }
    double cpu = 0, wall = 0, peak = 0;
    int runs = 0;
    for (auto _ : state) {
        const Run r = StartOnce(x, frames);
        if (!r.ok) {
            state.SkipWithError("the game did not start and stop cleanly");
            return;
        }
        state.SetIterationTime(r.cpuMs / 1000.0);
        cpu += r.cpuMs, wall += r.wallMs, peak = std::max(peak, r.peakMB), ++runs;
    }
    state.counters["cpu_ms"] = cpu / runs;
    state.counters["wall_ms"] = wall / runs;
    state.counters["peak_rss_MB"] = peak;
}
BENCHMARK_CAPTURE(BM_WindowStart, x, true, 1)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowStart, offscreen, false, 1)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowStart, x_two_frames, true, 2)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowStart, offscreen_two_frames, false, 2)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
