/*
 * Carries the program from its command line to its exit code. The outer layers first register
 * their factories, modes and scene builder in one shared set of plug-ins; Run then parses the
 * options and either hands over to a mode or goes through Start and RunLoop. Start readies
 * folders, lock, log, random source, back end and scene, in that order, because later steps use
 * the earlier ones. Script and plain runs both advance through Frame. Run returns 2 for bad
 * options and 1 for a failed start or a missing assets folder.
 */
#include "engine/App.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <system_error>
#include <thread>

#include "engine/Files.h"
#include "engine/HeadlessBackend.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ScriptDriver.h"
#include "engine/platform/BackgroundJob.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

struct ModeEntry {
    std::string help;
    App::Mode fn;
};

// An empty function means that nothing was plugged in. Start then does without the renderer,
// builds the bare scene in place of a builder's, and fails only when a window is wanted and there
// is no factory for it.
struct Plugins {
    std::function<void()> startWork;
    App::BackendFactory window;
    App::RendererFactory renderer;
    App::SceneBuilder builder;
    std::map<std::string, ModeEntry> modes;
    std::string version = "quorbant";
};

// A local static is built at its first use, so registering works even from another file's static
// initializer, before main.
Plugins& P() {
    static Plugins p;
    return p;
}

// The App constructed last; it lets the static TakeStartWork reach the start thread of the running
// instance.
App* g_current = nullptr;

// What is wrong with the assets folder, or nothing: it must hold the tables
// (StreamingAssets/) and the templates and pictures (Resources/, unless
// --resources names a folder for them).
std::string AssetsProblem(bool extraResources) {
    namespace fs = std::filesystem;
    // With an error code the file system queries do not throw; a folder that cannot be looked up
    // counts as missing.
    std::error_code ec;
    const std::string dir = Files::AssetsDir();
    std::vector<std::string> missing;
    if (!fs::is_directory(Files::StreamingAssetsDir(), ec)) missing.push_back("StreamingAssets/ (the tables)");
    if (!extraResources && !fs::is_directory(Files::ResourcesDir(), ec))
        missing.push_back("Resources/ (templates and pictures)");
    if (missing.empty()) return {};
    // missing holds one or two entries here. With both gone the text reads: StreamingAssets/ (the
    // tables) and Resources/ (templates and pictures).
    std::string expected = missing[0] + (missing.size() > 1 ? " and " + missing[1] : std::string());
    // Tells a path that does not exist from a folder that exists but holds the wrong things, as
    // the user mends the two differently.
    if (!fs::exists(dir, ec))
        return "no game data: the assets folder " + dir + " does not exist; give the folder holding " + expected +
               " with --assets";
    return "no game data in the assets folder " + dir + ": expected " + expected + " there; give the right folder with --assets";
}

// Whether a file can be made in the data folder; the reason when not.
std::string DataDirProblem() {
    const std::string dir = Files::DataDir();
    const std::string probe = dir + ".write-check";
    // Really creating a file also catches a read-only or full file system, which permission bits
    // would not show. The probe is removed again right away.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        // errno is saved before the string work below, which may change it.
        const int err = errno;
        return "cannot write to the data folder " + dir + " (" + std::strerror(err) + "); give another with --data-dir";
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

// Accepts only a string that is a number to its last character and lies within lo to hi. "12x"
// fails because end stops at the x, and a value too large for long long fails through errno. On
// failure out keeps its old value.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || !end || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

}  // namespace

void App::SetWindowBackend(BackendFactory f) { P().window = std::move(f); }
void App::SetOffscreenRenderer(RendererFactory f) { P().renderer = std::move(f); }
void App::SetSceneBuilder(SceneBuilder b) { P().builder = std::move(b); }
// Registering a flag a second time replaces its earlier entry.
void App::AddMode(std::string flag, std::string help, Mode fn) { P().modes[std::move(flag)] = {std::move(help), std::move(fn)}; }
void App::SetVersion(std::string text) { P().version = std::move(text); }
void App::SetStartWork(std::function<void()> work) { P().startWork = std::move(work); }
App* App::Current() { return g_current; }

// Destroying a std::thread that is still joinable ends the program, so the holder joins first.
// That makes resetting startThread_ the way to wait for the work.
struct App::StartThread {
    std::thread thread;
    ~StartThread() {
        if (thread.joinable()) thread.join();
    }
};

// After this returns the start work has run, either on the thread begun in Start or right here.
// Taking it clears the thread, so a further call runs the work in place.
void App::TakeStartWork() {
    App* app = g_current;
    if (app && app->startThread_) {
        app->startThread_.reset();  // waits for the run
        return;
    }
    if (P().startWork) P().startWork();
}

App::App() { g_current = this; }

App::~App() {
    startThread_.reset();  // a start that failed before taking the work still waits for it
    // The scene goes before the back end because its render hook draws through backend_.
    scene_.reset();
    backend_.reset();
    // A newer App may have taken the slot; it is cleared only when it still points to this one.
    if (g_current == this) g_current = nullptr;
}

std::string App::Usage() {
    std::string u =
        "usage: quorbant [--headless] [--data-dir DIR] [--assets DIR] [--resources DIR] [--seed N]\n"
        "                [--width W --height H] [--script FILE] [--frames N] [--open NAME]\n"
        "                [--screenshot-size WxH] [--fullscreen] [--log-level info|debug]\n"
        "  --headless          no window: fixed 1/60 s frames, input from --script\n"
        "  --data-dir DIR      saves, preferences and the log (default: the per-user folder)\n"
        "  --assets DIR        folder holding StreamingAssets/ and Resources/\n"
        "  --resources DIR     extra folder searched first for templates and pictures\n"
        "  --seed N            seed of the random source (default: 1 headless, the clock otherwise)\n"
        "  --width/--height    screen size in pixels (default 1920x1080 headless, a 1280x720 window)\n"
        "  --fullscreen        the window covers the desktop\n"
        "  --script FILE       run a driver script (headless), exit non-zero on a failure\n"
        "  --frames N          run N frames and exit (headless default 60; a window runs until closed)\n"
        "  --open NAME         bare scene (camera and Canvas) with template Profabs/NAME\n"
        "  --screenshot-size WxH  size of the pictures the screenshot command writes\n"
        "  --log-level L       info (default) or debug (adds the per-frame fight lines to log.txt)\n"
        "  --version, --help\n";
    // The map keeps its flags sorted, so the modes are listed by flag and not in the order they
    // were registered.
    for (auto& [flag, m] : P().modes) u += "  " + flag + "  " + m.help + "\n";
    return u;
}

// Everything is gathered in a local record and stored only at the end, so a failed parse leaves
// options_ as it was. Help and version do not stop the loop: a bad option after them is still an
// error.
bool App::ParseOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            // "--data-dir --headless" lacks its value: the next word is an option.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = a + " needs a value";
                return false;
            }
            // Moves i past the value so that the loop does not read it as an option. Only words
            // starting with two dashes are refused above, so in "--seed -5" the -5 gets through
            // and fails the range check.
            out = args[++i];
            return true;
        };
        long long n = 0;
        std::string v;
        // Modes are looked up before the built-in options, so a mode registered under a built-in
        // name takes its place. If two modes are given, the later one runs and the plain words of
        // both are kept.
        if (P().modes.count(a)) {
            o.mode = a;
            // Plain words after the mode flag belong to it.
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.modeArgs.push_back(args[++i]);
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return false;
        } else if (a == "--resources") {
            if (!value(o.resourcesDir)) return false;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--open") {
            if (!value(o.open)) return false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // The comma expression sets error first and then returns false; the checks below use
            // the same form.
            if (!ParseInt(v, 0, INT64_MAX, n)) return error = "--seed needs a whole number >= 0", false;
            o.seed = uint64_t(n);
        } else if (a == "--width" || a == "--height") {
            if (!value(v)) return false;
            if (!ParseInt(v, 16, 16384, n)) return error = a + " needs a number from 16 to 16384", false;
            (a == "--width" ? o.width : o.height) = int(n);
            (a == "--width" ? o.widthGiven : o.heightGiven) = true;
        } else if (a == "--log-level") {
            if (!value(v)) return false;
            if (v != "debug" && v != "info") return error = "--log-level needs debug or info", false;
            o.debugLog = v == "debug";
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            if (!ParseInt(v, 0, 100000000, n)) return error = "--frames needs a whole number >= 0", false;
            o.frames = int(n);
        } else if (a == "--screenshot-size") {
            if (!value(v)) return false;
            // "1280x720" splits into 1280 and 720. "1280x720x2" is refused, since the second part,
            // 720x2, is not a whole number.
            size_t x = v.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(v.substr(0, x), 16, 16384, w) ||
                !ParseInt(v.substr(x + 1), 16, 16384, h))
                return error = "--screenshot-size needs WIDTHxHEIGHT", false;
            o.screenshotWidth = int(w);
            o.screenshotHeight = int(h);
        } else if (a == "--help" || a == "-h") {
            std::cout << Usage();
            helpShown_ = true;
        } else if (a == "--version") {
            std::cout << P().version << "\n";
            helpShown_ = true;
        } else if (!o.mode.empty()) {
            // Options the engine does not know belong to the mode given before them.
            o.modeArgs.push_back(a);
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.modeArgs.push_back(args[++i]);
        } else {
            error = "unknown option " + a;
            // A mode's own option given before the mode.
            bool modeOption = false;
            // Looks ahead for a mode flag among the remaining words, so that the hint appears only
            // when the order may be the trouble.
            for (size_t j = i + 1; j < args.size(); ++j) modeOption = modeOption || P().modes.count(args[j]) > 0;
            if (modeOption) error += " (options of a mode come after the mode, e.g. --bot-runs 1 " + a + " ...)";
            error += "\n" + Usage();
            return false;
        }
    }
    // A script needs the headless back end, and Start chooses by this flag, so it is settled
    // before the options are stored.
    if (!o.script.empty()) o.headless = true;
    Log::SetDebug(o.debugLog);
    options_ = std::move(o);
    return true;
}

// Returns false with error set at the first step that fails. What was already made stays in the
// members and is released by the destructor.
bool App::Start(std::string& error) {
    Files::SetDataDir(options_.dataDir);
    Files::SetAssetsDir(options_.assetsDir);
    if (!options_.resourcesDir.empty()) Resources::AddSearchDir(options_.resourcesDir);
    if (error = AssetsProblem(!options_.resourcesDir.empty()); !error.empty()) return false;
    // One game per data folder, before anything in it is touched: a second
    // copy would settle the first one's saves under its feet.
    if (!Files::LockDataDir(error)) return false;
    // The probe writes into the data folder, so it has to wait for the lock; the log file comes
    // after both.
    if (error = DataDirProblem(); !error.empty()) return false;
    Log::OpenFile(Files::DataDir() + "log.txt");
    // Pictures are decoded off the frame in a window; headless frames wait
    // for them so a run repeats exactly.
    BackgroundJobs::SetWholeWaits(options_.headless);
    // seed is an optional, so the test asks whether one was given: "--seed 0" really seeds with 0
    // and does not fall back to 1 or the clock.
    uint64_t seed = options_.seed ? *options_.seed
                    : options_.headless
                        ? 1
                        : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::InitState(seed);
    Screen::SetSize(options_.width, options_.height);
    Time::Reset();
    Application::ResetQuit();

    if (options_.headless) {
        backend_ = std::make_unique<HeadlessBackend>(P().renderer ? P().renderer() : nullptr);
    } else if (P().window) {
        // The window takes a while to come up: the start work runs beside it
        // (for the game's own first scene, the one that takes the work).
        if (P().startWork && options_.open.empty() && P().builder) {
            startThread_ = std::make_unique<StartThread>();
            try {
                startThread_->thread = std::thread(P().startWork);
            } catch (const std::system_error&) {
                // The holder must go too: TakeStartWork takes a holder that exists as a sign that
                // the work was done, and with an empty one it would return without running
                // anything.
                startThread_.reset();  // no thread to be had: the creation reads them in place
            }
        }
        backend_ = P().window();
    }
    // Reached without a back end when no window factory is registered or when the factory gave
    // none.
    if (!backend_) {
        error = "no window back end in this build; run with --headless";
        return false;
    }
    if (!backend_->Init(options_, error)) return false;
    // A window back end sets the screen to its window's size itself.
    if (options_.headless) Screen::SetSize(options_.width, options_.height);

    scene_ = std::make_unique<Scene>();
    // The hook looks up backend_ through this App at each render, so the App has to outlive the
    // scene.
    scene_->SetRenderHook([this] { backend_->Render(*scene_); });
    // A template named with --open takes precedence over the registered scene builder.
    if (!options_.open.empty()) {
        BuildBareScene();
        if (!OpenTemplate(options_.open)) {
            error = "--open: template Profabs/" + options_.open + " could not be opened";
            return false;
        }
    } else if (P().builder) {
        P().builder(*this);
    } else {
        BuildBareScene();
    }
    return true;
}

// The name "Canvas" matters: OpenTemplate finds the parent for its template by it.
void App::BuildBareScene() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    GameObject* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
}

GameObject* App::OpenTemplate(const std::string& name) {
    GameObject* canvas = GameObject::Find("Canvas");
    GameObject* obj = Instantiate("Profabs/" + name, canvas);
    if (!obj) return nullptr;
    // Position, scale and extra size are reset so that the template sits on the canvas the same
    // way whatever values it was stored with.
    obj->transform()->SetLocalPosition({0, 0, 0});
    obj->transform()->SetLocalScale({1, 1, 1});
    if (RectTransform* rt = obj->rectTransform()) rt->sizeDelta = {0, 0};
    return obj;
}

// Events are read before the step so that the scene sees this frame's input. False means stop:
// either the back end reports the end, and nothing is stepped, or a quit was requested, and the
// frame is still finished first.
bool App::Frame() {
    if (!backend_->PollEvents(*scene_)) return false;
    scene_->Step(backend_->FrameSeconds());
    backend_->EndFrame();
    return !Application::quitRequested();
}

int App::RunScript(const std::string& file) {
    ScriptDriver::Hooks hooks;
    hooks.step = [this] { return Frame(); };
    hooks.screenshot = [this](const std::string& f, int w, int h, std::string& err) {
        // Width and height fall back separately, so a script may give one of them and leave the
        // other to --screenshot-size.
        if (w <= 0) w = options_.screenshotWidth;
        if (h <= 0) h = options_.screenshotHeight;
        return backend_->Screenshot(*scene_, f, w, h, err);
    };
    ScriptDriver driver(hooks, std::cout, std::cerr);
    return driver.RunFile(file);
}

// A script decides its own length, so --frames has no effect beside it, and its result becomes the
// exit code.
int App::RunLoop() {
    if (!options_.script.empty()) return RunScript(options_.script);
    if (options_.headless) {
        int frames = options_.frames >= 0 ? options_.frames : 60;
        for (int i = 0; i < frames; ++i)
            if (!Frame()) break;
        return 0;
    }
    // A negative count means no limit: the window then runs until Frame returns false. With
    // --frames 0 no frame runs at all.
    for (int i = 0; options_.frames < 0 || i < options_.frames; ++i)
        if (!Frame()) break;
    return 0;
}

int App::Run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    if (!ParseOptions(args, error)) {
        std::cerr << "quorbant: " << error << std::endl;
        return 2;
    }
    // Leaves before any folder is set or touched, so asking for help works without game data.
    if (helpShown_) return 0;
    // A mode does not pass through Start: it gets the folders and the random source but no data
    // folder lock, log file, back end or scene from here. Without --seed it starts from 1, so its
    // draws repeat from run to run.
    if (!options_.mode.empty()) {
        Files::SetDataDir(options_.dataDir);
        Files::SetAssetsDir(options_.assetsDir);
        if (!options_.resourcesDir.empty()) Resources::AddSearchDir(options_.resourcesDir);
        Random::InitState(options_.seed.value_or(1));
        // Every mode reads the tables: a folder that is not there is one line,
        // not a complaint per table.
        std::error_code ec;
        if (!std::filesystem::is_directory(Files::AssetsDir(), ec)) {
            std::cout << "no game data: the assets folder " << Files::AssetsDir()
                      << " does not exist; give the folder holding StreamingAssets/ with --assets" << std::endl;
            return 1;
        }
        // The mode was taken from this map while parsing, so the lookup finds its entry and adds
        // no empty one. The mode's result is the exit code.
        return P().modes[options_.mode].fn(*this);
    }
    if (!Start(error)) {
        // A start-up failure is one line naming what to fix (already in the
        // log when the error is empty).
        if (!error.empty()) std::cerr << error << std::endl;
        return 1;
    }
    int rc = RunLoop();
    Log::OpenFile("");
    return rc;
}

}  // namespace engine
