// The bot's command-line modes:
//   --bot-runs N [--difficulty D|all] [--hero NAME|all] [--jobs J] [--bot-dir DIR] [--trace]
//       plays N runs, each in a program of its own with a fresh data folder,
//       J at a time, one line per run and a table by difficulty at the end;
//   --bot-play [--difficulty D] [--hero NAME] [--trace]
//       plays one run in this program (the data folder and the seed are the
//       engine's --data-dir and --seed), then checks that the save folder
//       loads back to the state the game holds.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/config/JsonDataMgr.h"
#include "core/state/FileMgr.h"
#include "core/state/SaveFolder.h"
#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "tools/bot/Bot.h"

// Drives whole bot games and judges them, either one inside this process or many as child
// processes. For many runs, the parent lays out every run first, worker threads start this same
// executable once per run, and the child's "run seed=" line on standard output carries the result
// back. The keys PlayOne prints and those the parent looks up are therefore one text format and
// must change together. The table and the exit status are worked out only after all workers have
// joined.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Difficulty and hero stay text because "all" is accepted for many runs. When error is not empty,
// parsing stopped there and the other fields may be incomplete.
struct BotArgs {
    int runs = 1;
    std::string difficulty = "0";  // a number or "all"
    std::string hero = "h_1";      // a row name or "all"
    int jobs = 1;
    std::string dir;
    bool trace = false;
    std::string error;
};

// Accepts plain digits only, so a sign or a blank fails. Nine digits at most keep atoi inside int,
// since 999999999 is below 2147483647. A number outside lo to hi is still written to out, so
// callers must go by the return value.
bool WholeNumber(const std::string& s, int lo, int hi, int& out) {
    if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::atoi(s.c_str());
    return out >= lo && out <= hi;
}

// A row name: letters, digits and '_' only (it goes on a command line).
bool RowName(const std::string& s) {
    // The printed replay command and the space-separated result line both carry the name unquoted,
    // so a blank or a quote in it would break them.
    return !s.empty() && s.size() < 64 &&
           s.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") == std::string::npos;
}

// Reads the words that belong to the mode; with many set, the first must be the run count. Parsing
// stops at the first error, and a repeated option takes its last value.
BotArgs ParseArgs(const std::vector<std::string>& words, bool many) {
    BotArgs a;
    size_t i = 0;
    if (many) {
        if (words.empty() || !WholeNumber(words[0], 1, 1000000, a.runs)) {
            a.error = "--bot-runs needs a number of runs";
            return a;
        }
        i = 1;
    }
    for (; i < words.size(); ++i) {
        const std::string& w = words[i];
        // An option that needs a value but stands last matches none of the value branches and ends
        // up reported as an unknown option. The same happens to --jobs and --bot-dir when many is
        // false.
        const bool hasValue = i + 1 < words.size();
        if (w == "--difficulty" && hasValue) {
            a.difficulty = words[++i];
            int d = 0;
            // d only serves the range check; the text itself is kept and converted later.
            if (!(many && a.difficulty == "all") && !WholeNumber(a.difficulty, 0, 6, d))
                a.error = "--difficulty needs 0 to 6" + std::string(many ? " or all" : "");
        } else if (w == "--hero" && hasValue) {
            a.hero = words[++i];
            if (!(many && a.hero == "all") && !RowName(a.hero)) a.error = "--hero needs a hero row name";
        } else if (w == "--jobs" && hasValue && many) {
            if (!WholeNumber(words[++i], 1, 256, a.jobs)) a.error = "--jobs needs 1 to 256";
        } else if (w == "--bot-dir" && hasValue && many) {
            a.dir = words[++i];
        } else if (w == "--trace") {
            a.trace = true;
        } else {
            a.error = "unknown bot option " + w;
        }
        if (!a.error.empty()) break;
    }
    return a;
}

std::string Fixed(double v, int digits) {
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", digits, v);
    return b;
}

// The first place where two texts differ, for the report.
std::string FirstDifference(const std::string& a, const std::string& b) {
    // When one text is the beginning of the other, i stops at the shorter length. It never exceeds
    // either size, so both substr calls below start within range.
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    // Shows up to 40 bytes of context before the difference: at byte 100 the excerpt covers bytes
    // 60 to 139, at byte 10 it starts at 0.
    const size_t from = i > 40 ? i - 40 : 0;
    return "at byte " + std::to_string(i) + ": held \"" + a.substr(from, 80) + "\", loaded \"" + b.substr(from, 80) + "\"";
}

// Plays one run and prints its result line. Returns 2 for bad arguments, 1 when the engine does
// not start, the run is stuck or the save check fails, and 0 otherwise, so a lost run still counts
// as a success.
int PlayOne(engine::App& app) {
    BotArgs args = ParseArgs(app.options().modeArgs, false);
    if (!args.error.empty()) {
        std::cerr << "quorbant: " << args.error << std::endl;
        return 2;
    }
    app.options().headless = true;
    std::string error;
    const auto wallStart = Clock::now();
    if (!app.Start(error)) {
        std::cerr << error << std::endl;
        return 1;
    }
    // The data folder the bot plays from: the asked difficulty open, and
    // what a player who has earned the asked hero holds.
    for (int i = 0; i < 3 && !(FileMgr::GameData && FileMgr::GameData->PlayerData); ++i) app.Frame();
    // Without player data the preparation is skipped and the bot still plays.
    if (FileMgr::GameData && FileMgr::GameData->PlayerData) {
        PlayerData& p = *FileMgr::GameData->PlayerData;
        p.difficulty = std::atoi(args.difficulty.c_str());
        // The lock is raised to one above the asked difficulty, and max keeps a higher value:
        // asking for 4 gives at least 5.
        p.difficultyLock = std::max(p.difficultyLock, p.difficulty + 1);
        p.GameRoundNum = std::max(p.GameRoundNum, 3);
        Bot::EarnHero(p, args.hero);
        FileMgr::SaveGame();
    }
    Bot::Options options;
    options.difficulty = std::atoi(args.difficulty.c_str());
    options.hero = args.hero;
    options.trace = args.trace;
    // The bot advances the game only through this callback, and a false from Frame tells it to
    // stop.
    Bot bot(options, [&app] { return app.Frame(); });
    const Bot::Result r = bot.Play();
    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();

    // The save folder loads, saves and loads again to the same state; after
    // a run that ended at its run end (which saves) that is also the state
    // the game held.  A lost fight saves nothing by design, so then the
    // folder holds the run as the map last saved it.
    std::string saveCheck = "ok";
    if (FileMgr::GameData) {
        // The held state must be encoded before LoadGame, because the encodings after it read the
        // same GameData pointer.
        const std::string held = SaveFolder::Encode(*FileMgr::GameData);
        FileMgr::LoadGame();
        const std::string loaded = FileMgr::GameData ? SaveFolder::Encode(*FileMgr::GameData) : std::string();
        FileMgr::SaveGame();
        FileMgr::LoadGame();
        const std::string again = FileMgr::GameData ? SaveFolder::Encode(*FileMgr::GameData) : std::string();
        // The round trip is checked first, for every outcome; the held state is compared only for
        // a won run.
        if (loaded != again) saveCheck = "does not load back after a save " + FirstDifference(loaded, again);
        else if (r.won && held != loaded) saveCheck = "differs from the run end " + FirstDifference(held, loaded);
    }
    // The order matters: stuck wins over everything, and "locked" is recognised by that word in
    // the ending text, so rewording the ending in the bot would turn such runs into losses.
    const std::string outcome = r.stuck ? "stuck" : r.won ? "win" : r.ending.find("locked") != std::string::npos ? "locked" : "loss";
    std::string unknown;
    for (const std::string& s : r.unknownScreens) unknown += (unknown.empty() ? "" : ",") + s;
    // Field cuts a value at the next space, so values read by the parent must not contain one; the
    // ending may, and is quoted. Game minutes count 3600 frames each, so 54000 frames print as
    // 15.0.
    std::cout << "run seed=" << (app.options().seed ? *app.options().seed : 1) << " hero=" << args.hero
              << " difficulty=" << args.difficulty << " result=" << outcome << " chapter=" << r.chapter
              << " nodes=" << r.nodes << " fights=" << r.fights << " game_min=" << Fixed(double(r.frames) / 3600.0, 1)
              << " wall_s=" << Fixed(wall, 2) << " save=" << (saveCheck == "ok" ? "ok" : "differs")
              << " ending=\"" << r.ending << "\"" << (unknown.empty() ? "" : " unknown_screens=" + unknown) << std::endl;
    // This goes on a line of its own, after the result line, so the parent's cut at the newline
    // leaves it out.
    if (saveCheck != "ok") std::cout << "save check: " << saveCheck << std::endl;
    engine::Log::OpenFile("");
    return r.stuck || saveCheck != "ok" ? 1 : 0;
}

// One planned run. The folder differs for each run of a soak, so children working side by side do
// not share data or output files.
struct RunSpec {
    int index = 0;
    uint64_t seed = 1;
    std::string hero;
    int difficulty = 0;
    std::string folder;
};

// The result and the problem are separate: a win whose save check failed keeps the result "win"
// but has a problem text.
struct RunOutcome {
    RunSpec spec;
    std::string line;       // the child's "run ..." line
    std::string result;     // win, loss, locked, stuck, crash, sanitizer, failed
    double gameMinutes = 0;
    double wall = 0;
    std::string problem;    // empty when the run was sound
};

// Returns the value after " key=" up to the next space or the end of the line, or an empty string
// when the key is missing. In "run seed=7 hero=h_1" the key hero gives h_1. The leading space
// keeps a key from matching the tail of a longer one, such as min in game_min.
std::string Field(const std::string& line, const std::string& key) {
    const std::string k = " " + key + "=";
    const size_t at = line.find(k);
    if (at == std::string::npos) return "";
    const size_t from = at + k.size();
    return line.substr(from, line.find(' ', from) - from);
}

// A file that cannot be opened reads as empty, which RunChild then treats like a child that
// printed nothing.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Starts one child, blocks the calling thread until it ends, then classifies it from its exit
// status and its two output files.
RunOutcome RunChild(const std::string& exe, const RunSpec& spec, const std::vector<std::string>& passOn, bool trace) {
    RunOutcome o;
    o.spec = spec;
    // A run starts from an empty data folder: an earlier soak's run of the
    // same number is cleared first.
    std::error_code ec;
    std::filesystem::remove_all(spec.folder, ec);
    std::filesystem::create_directories(spec.folder, ec);
    std::vector<std::string> argv = {exe, "--headless", "--data-dir", spec.folder, "--seed", std::to_string(spec.seed)};
    argv.insert(argv.end(), passOn.begin(), passOn.end());
    // The mode word follows the engine's options and precedes the bot's own, since ParseArgs
    // rejects words it does not know.
    for (const std::string& w : {std::string("--bot-play"), std::string("--difficulty"), std::to_string(spec.difficulty),
                                 std::string("--hero"), spec.hero})
        argv.push_back(w);
    if (trace) argv.push_back("--trace");
    // These pointers refer into the strings of argv, so argv must be complete by now and stay
    // unchanged until the spawn. The closing null marks the end of the list.
    std::vector<char*> cargv;
    for (std::string& s : argv) cargv.push_back(s.data());
    cargv.push_back(nullptr);
    // Output goes to files rather than pipes, so the parent can simply wait without a full pipe
    // blocking the child, and the text remains for a later look.
    const std::string outPath = spec.folder + "/bot-out.txt", errPath = spec.folder + "/bot-err.txt";
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const auto start = Clock::now();
    // posix_spawn returns the error number itself, so zero is the only success; without a child
    // there is nothing to wait for.
    const int rc = posix_spawn(&pid, exe.c_str(), &fa, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) {
        o.result = "failed";
        o.problem = "could not start " + exe;
        return o;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // This includes the start of the process, so it runs a little longer than the child's own
    // wall_s.
    o.wall = std::chrono::duration<double>(Clock::now() - start).count();
    const std::string out = ReadAll(outPath), err = ReadAll(errPath);
    // The last match is taken because other output may come before the result line.
    const size_t at = out.rfind("run seed=");
    if (at != std::string::npos) o.line = out.substr(at, out.find('\n', at) - at);
    o.result = Field(o.line, "result");
    o.gameMinutes = std::atof(Field(o.line, "game_min").c_str());
    // Sanitizer reports are checked first because such a child may end by a signal, exit with an
    // error or even print a normal result line; the report overrides all of these.
    if (err.find("AddressSanitizer") != std::string::npos || err.find("runtime error:") != std::string::npos ||
        err.find("LeakSanitizer") != std::string::npos) {
        o.result = "sanitizer";
        o.problem = "sanitizer report in " + errPath;
    } else if (WIFSIGNALED(status)) {
        o.result = "crash";
        o.problem = "ended by signal " + std::to_string(WTERMSIG(status));
    } else if (o.line.empty()) {
        // WEXITSTATUS is meaningful here because an end by signal was handled above.
        o.result = "failed";
        o.problem = "no result line (exit " + std::to_string(WEXITSTATUS(status)) + ")";
    } else if (Field(o.line, "save") != "ok") {
        o.problem = "the save folder does not load back equal (" + outPath + ")";
    } else if (o.result == "stuck") {
        o.problem = "stuck";
    } else if (o.result == "locked") {
        // Every hero is earned before the title, so one that does not start
        // is a fault of the choice screen or of the bot.
        o.problem = "the hero could not be started";
    }
    return o;
}

// readlink adds no closing zero, so the string is built from the returned length. On failure the
// path is empty, and each run then reports that it could not start.
std::string SelfPath() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, size_t(n)) : std::string();
}

// Plans the runs, shares them among worker threads and sums up. The engine is not started in this
// process; only the data tables are loaded, to check or list the heroes.
int PlayMany(engine::App& app) {
    BotArgs args = ParseArgs(app.options().modeArgs, true);
    if (!args.error.empty()) {
        std::cerr << "quorbant: " << args.error << std::endl;
        return 2;
    }
    JsonDataMgr store;
    if (!store.Init()) {
        std::cerr << store.LastError() << std::endl;
        return 1;
    }
    std::vector<std::string> heroes;
    if (args.hero == "all") {
        // h_10 is left out of "all" but can still be asked for by name.
        for (const RoleData& row : JsonDataMgr::RoleConfig.hero_config)
            if (row.Type == "hero" && row.Name != "h_10") heroes.push_back(row.Name);
    } else if (JsonDataMgr::GetRoleDataByName(args.hero)) {
        heroes.push_back(args.hero);
    } else {
        std::cerr << "quorbant: no hero row " << args.hero << std::endl;
        return 2;
    }
    std::vector<int> difficulties;
    if (args.difficulty == "all") {
        for (int d = 0; d <= 6; ++d) difficulties.push_back(d);
    } else {
        difficulties.push_back(std::atoi(args.difficulty.c_str()));
    }
    std::string dir = args.dir;
    // The process id keeps soaks running at the same time in different default folders.
    if (dir.empty()) dir = engine::Files::DataDir() + "bot-" + std::to_string(::getpid());
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    std::error_code made;
    std::filesystem::create_directories(dir, made);
    if (made) {
        std::cerr << "quorbant: cannot make the bot folder " << dir << ": " << made.message() << std::endl;
        return 1;
    }
    const std::string exe = SelfPath();
    // The engine options a child needs besides its own folder and seed.
    std::vector<std::string> passOn;
    if (!app.options().assetsDir.empty()) passOn = {"--assets", app.options().assetsDir};
    const uint64_t seed0 = app.options().seed.value_or(1);

    std::vector<RunSpec> specs;
    for (int k = 0; k < args.runs; ++k) {
        RunSpec s;
        s.index = k;
        s.seed = seed0 + uint64_t(k);
        // The hero changes with every run and the difficulty after each pass over the heroes. With
        // 3 heroes and 7 difficulties, runs 0 to 2 play difficulty 0, runs 3 to 5 play 1, and run
        // 21 starts over with a new seed.
        s.hero = heroes[size_t(k) % heroes.size()];
        s.difficulty = difficulties[size_t(k / int(heroes.size())) % difficulties.size()];
        s.folder = dir + "/run-" + std::to_string(k);
        specs.push_back(s);
    }
    // Sized before the threads start, so each worker writes its own element without a lock and
    // nothing is moved.
    std::vector<RunOutcome> outcomes(specs.size());
    std::atomic<size_t> next{0}, done{0};
    std::mutex printing;
    const auto start = Clock::now();
    // Progress on a terminal only: a log keeps just the run lines.
    const bool progress = ::isatty(2) != 0;
    auto worker = [&] {
        // The atomic counter hands each index to one worker; a worker that draws one past the end
        // stops.
        for (size_t i = next++; i < specs.size(); i = next++) {
            outcomes[i] = RunChild(exe, specs[i], passOn, args.trace);
            // Taken only after the child has ended, so runs go on in parallel while result lines
            // come out whole, in order of finishing.
            std::lock_guard<std::mutex> lock(printing);
            const size_t n = ++done;
            const RunOutcome& o = outcomes[i];
            std::cout << (o.line.empty() ? "run seed=" + std::to_string(o.spec.seed) + " result=" + o.result : o.line);
            if (!o.problem.empty()) {
                // The replay gets a folder of its own, so the files of the failed run stay as they
                // are.
                std::cout << "  PROBLEM: " << o.problem << "; replay: " << exe << " --headless --data-dir "
                          << o.spec.folder << "-replay --seed " << o.spec.seed << " --bot-play --difficulty "
                          << o.spec.difficulty << " --hero " << o.spec.hero << " --trace";
            }
            std::cout << std::endl;
            if (!progress) continue;
            const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
            // With 30 of 120 runs done after 60 seconds the rate is 0.5 per second, shown as 30.0
            // runs/min and 3.0 min left.
            const double rate = elapsed > 0 ? double(n) / elapsed : 0;
            std::cerr << "\r" << n << "/" << specs.size() << " runs, " << Fixed(rate * 60, 1) << " runs/min, "
                      << Fixed(rate > 0 ? double(specs.size() - n) / rate / 60 : 0, 1) << " min left   " << std::flush;
        }
    };
    std::vector<std::thread> pool;
    for (int j = 0; j < std::min<int>(args.jobs, int(specs.size())); ++j) pool.emplace_back(worker);
    // The worker holds references to locals of this function, so all threads must end before it
    // goes on; afterwards the outcomes need no lock.
    for (std::thread& t : pool) t.join();
    if (progress) std::cerr << std::endl;

    struct Row {
        int runs = 0, wins = 0, locked = 0;
        double minutes = 0, wall = 0;
    };
    // The map keeps the table sorted by difficulty.
    std::map<int, Row> table;
    int crashes = 0, sanitizer = 0, stuck = 0, saveDiffers = 0, failed = 0, locked = 0;
    // Fights fled as stalemates are lost runs, not faults, but a soak shows
    // them: a rise means fights that no longer end.
    int fled = 0;
    for (const RunOutcome& o : outcomes) {
        Row& r = table[o.spec.difficulty];
        // Locked runs stay out of the run count and averages, but their row still appears in the
        // table.
        if (o.result == "locked") {
            ++r.locked;
            ++locked;
            continue;
        }
        ++r.runs;
        r.wins += o.result == "win";
        r.minutes += o.gameMinutes;
        r.wall += o.wall;
        crashes += o.result == "crash";
        sanitizer += o.result == "sanitizer";
        stuck += o.result == "stuck";
        failed += o.result == "failed";
        // The line is searched directly because Field would cut the quoted ending at its first
        // space. The words must match the ending text the bot sets.
        fled += o.line.find("ending=\"fled a fight") != std::string::npos;
        // A run without a result line is already counted under another fault. One run can add to
        // several counters, for example stuck and save differs.
        saveDiffers += !o.line.empty() && Field(o.line, "save") != "ok";
    }
    std::cout << "difficulty  runs  wins  win%   game min/run  wall s/run" << std::endl;
    for (const auto& [d, r] : table) {
        // A row with only locked runs divides by 1 instead of 0 and shows zeros.
        const double n = r.runs > 0 ? r.runs : 1;
        char line[160];
        std::snprintf(line, sizeof line, "%10d  %4d  %4d  %5.1f  %12.1f  %10.2f%s", d, r.runs, r.wins,
                      100.0 * r.wins / n, r.minutes / n, r.wall / n,
                      r.locked ? ("  (" + std::to_string(r.locked) + " locked)").c_str() : "");
        std::cout << line << std::endl;
    }
    std::cout << "runs " << specs.size() << ", crashes " << crashes << ", sanitizer reports " << sanitizer << ", stuck "
              << stuck << ", save differs " << saveDiffers << ", failed " << failed << ", locked " << locked
              << ", stalemates fled " << fled << std::endl;
    // Losses and fled stalemates leave the exit status at 0; a single fault of the other kinds
    // makes it 1.
    return crashes + sanitizer + stuck + saveDiffers + failed + locked > 0 ? 1 : 0;
}

// Initializing this constant at program start registers both modes, so AddMode has to work before
// main runs.
const bool kRegistered = [] {
    engine::App::AddMode("--bot-runs",
                         "N [--difficulty D|all] [--hero NAME|all] [--jobs J] [--bot-dir DIR] [--trace]: "
                         "the bot plays N whole runs headless and prints a table by difficulty",
                         PlayMany);
    engine::App::AddMode("--bot-play", "[--difficulty D] [--hero NAME] [--trace]: the bot plays one run", PlayOne);
    return true;
}();

}  // namespace
