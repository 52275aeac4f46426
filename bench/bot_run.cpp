// One whole bot run played headless by the game itself (a child process of
// the built program, so the figure is what a balance run pays per run): the
// CPU time of the child, user and system, for seed 1 on difficulty 1 with
// h_1.  Reported as manual time, one run an iteration.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

double ChildSeconds() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Runs the game once; false when it did not end normally.
bool PlayOneRun(const std::string& dir) {
    std::filesystem::remove_all(dir);
    // QUORBANT_BENCH_EXE names another build of the game to measure.
    const char* other = std::getenv("QUORBANT_BENCH_EXE");
    const std::string exe = other ? other : std::string(QUORBANT_BINARY_DIR) + "/app/quorbant";
    const std::string assets = std::string(QUORBANT_SOURCE_DIR) + "/assets";
    std::vector<std::string> words = {exe,     "--headless", "--data-dir",   dir,  "--assets", assets,
                                      "--seed", "1",         "--bot-play", "--difficulty", "1", "--hero", "h_1"};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_BotRun(benchmark::State& state) {
    char tmpl[] = "/tmp/quorbant-bench-bot-XXXXXX";
    const std::string dir = std::string(mkdtemp(tmpl)) + "/run";
    for (auto _ : state) {
        const double before = ChildSeconds();
        if (!PlayOneRun(dir)) {
            state.SkipWithError("the bot run did not end normally");
            break;
        }
        state.SetIterationTime(ChildSeconds() - before);
    }
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(dir).parent_path(), ec);
}

}  // namespace

BENCHMARK(BM_BotRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
