#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Backend.h"

namespace engine {

class Scene;
class GameObject;

// Command-line options (see docs/driver.md).
struct AppOptions {
    bool headless = false;
    std::string dataDir;        // --data-dir
    std::string assetsDir;      // --assets
    std::string resourcesDir;   // --resources: extra template/resource folder searched first
    std::optional<uint64_t> seed;  // --seed
    int width = 1920;           // --width
    int height = 1080;          // --height
    bool widthGiven = false;    // --width was given (a window's own default is 1280x720)
    bool heightGiven = false;   // --height was given
    bool fullscreen = false;    // --fullscreen (window back end)
    std::string script;         // --script FILE (headless driver)
    std::string open;           // --open NAME: bare scene with that template under "Canvas"
    int screenshotWidth = 0;    // --screenshot-size WxH
    int screenshotHeight = 0;
    bool debugLog = false;      // --log-level debug: the per-frame lines go to the log too
    int frames = -1;            // --frames N: run length without a script (headless default 60, a window until closed)
    std::string mode;           // a registered extra mode (--check-data, ...)
    std::vector<std::string> modeArgs;  // plain words after the mode flag
};

// The program: parses the options, sets up folders, log and random seed,
// picks the back end, builds the first scene and runs the frame loop (or
// the headless driver).  Other parts plug in through the static setters,
// normally from static initialisers in their own .cpp files.
class App {
public:
    using BackendFactory = std::function<std::unique_ptr<Backend>()>;
    using RendererFactory = std::function<std::unique_ptr<OffscreenRenderer>()>;
    using SceneBuilder = std::function<void(App&)>;
    using Mode = std::function<int(App&)>;

    // The window back end (when absent, windowed runs fail with a message).
    static void SetWindowBackend(BackendFactory factory);
    // An offscreen renderer for headless screenshots.
    static void SetOffscreenRenderer(RendererFactory factory);
    // Builds the game's first scene (replaces the bare camera + "Canvas").
    static void SetSceneBuilder(SceneBuilder builder);
    // An extra command-line mode: "--flag [words...]" runs fn instead of the
    // game (after the folders and the seed are set from the other options)
    // and exits with its result.  The plain words after the flag are in
    // options().modeArgs.
    static void AddMode(std::string flag, std::string help, Mode fn);
    // Text for --version.
    static void SetVersion(std::string text);
    // Work of the start that needs neither the window nor the scene (reading
    // the tables), and writes only what nothing reads until its result is
    // taken.  A windowed start runs it on a thread of its own from before the
    // window opens; TakeStartWork() waits for that run, or, when none was
    // begun (headless starts, tests, a second take), runs the work in place.
    static void SetStartWork(std::function<void()> work);
    static void TakeStartWork();

    static App* Current();

    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // main(): parses, runs, answers the exit code.
    int Run(int argc, char** argv);

    // Pieces of Run, for tests and tools.
    // False (with a message) for bad options; sets exitCode for --help.
    bool ParseOptions(const std::vector<std::string>& args, std::string& error);
    bool Start(std::string& error);  // folders, log, seed, back end, scene
    // One frame: events, step, render, end of frame.  False when the window closed.
    bool Frame();
    int RunScript(const std::string& file);

    const AppOptions& options() const { return options_; }
    AppOptions& options() { return options_; }
    Scene& scene() { return *scene_; }
    Backend& backend() { return *backend_; }

    // The bare first scene: "Main Camera" (camera, orthographic size 5) and
    // "Canvas" (canvas, scaler 1920x1080, match 0), both root objects.
    static void BuildBareScene();
    // Opens Profabs/NAME under "Canvas", stretched over it; nullptr when it fails.
    static GameObject* OpenTemplate(const std::string& name);

private:
    int RunLoop();
    static std::string Usage();

    AppOptions options_;
    struct StartThread;
    std::unique_ptr<StartThread> startThread_;  // the start work's run beside the window, until taken
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Backend> backend_;
    bool helpShown_ = false;
};

}  // namespace engine
