#include "engine/sdl/Window.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/Log.h"

namespace engine::sdl {
namespace {

// A variable that is set but empty counts as not set.
bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// SDL's drivers that draw into memory instead of onto a screen.
bool IsScreenless(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// True when OpenGL here can only be a CPU rasteriser: Mesa asked for one, or
// no GPU device node to draw with. SDL's software renderer starts several
// times faster there, draws the game's frames about as fast and holds a
// fraction of the memory.
bool SoftwareGlOnly() {
    if (const char* v = std::getenv("LIBGL_ALWAYS_SOFTWARE"); v && *v && std::strcmp(v, "0") != 0) return true;
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return false;
    }
    return true;
#else
    return false;
#endif
}

// Sets an environment variable for its lifetime and puts back what was
// there before (or nothing).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

}  // namespace

const char* const kNoDisplay = "no display: run with --headless, or set DISPLAY";

std::unique_ptr<Window> Window::Open(const WindowOptions& o, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
        if (error) *error = why + ": " + SDL_GetError();
        return nullptr;
    };
    // Asked for by name, a screenless driver is used as it is (tests,
    // benchmarks); picked by SDL as its last resort, it means there is no
    // screen to show the game on, and the run stops with one line.
    const bool driverAsked = Set("SDL_VIDEODRIVER");
#if defined(__linux__) && !defined(__ANDROID__)
    if (!driverAsked && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
        if (error) *error = kNoDisplay;
        return nullptr;
    }
#endif
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // The game takes no typed text, yet SDL's X11 start opens an input
        // method in the user's locale, and libX11 then reads that locale's
        // whole compose table (about a tenth of the window's start).  In the
        // plain C locale there is next to nothing to read.  The program's
        // own locale is C already; only the environment is set, for the
        // start of the video, before any other thread of SDL's runs (the
        // tables may be read beside it: that reads no environment).
        bool ok = false;
        {
            ScopedEnv plainLocale("LC_ALL", "C");
            ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        }
        if (!ok) {
            if (driverAsked) return fail("no video");
            if (error) *error = kNoDisplay;
            return nullptr;
        }
    }
    const bool screenless = IsScreenless(SDL_GetCurrentVideoDriver());
    if (screenless && !driverAsked) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (error) *error = kNoDisplay;
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Without a screen nothing ever takes the GPU's frames off its queue, so
    // it grows every frame: draw in software there, and where OpenGL would
    // only be a CPU rasteriser. The window's pixels then go to the screen
    // straight, not through an OpenGL texture.
    const bool software = o.software || screenless || SoftwareGlOnly();
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    std::unique_ptr<Window> w(new Window);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                  flags);
    if (!w->window_) return fail("cannot open a window");
    if (!software) {
        Uint32 rflags = SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, rflags);
    }
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) return fail("cannot make a renderer");
    if (software) w->PrefaultSurface();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w->renderer_, &info);
    Log::Info(std::string("window ") + std::to_string(w->Width()) + "x" + std::to_string(w->Height()) + ", renderer " +
              (info.name ? info.name : "?") + ", video " + SDL_GetCurrentVideoDriver());
    return w;
}

void Window::PrefaultSurface() {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    // The first frame writes every pixel of the window's surface, a fresh
    // shared segment: its pages are made in one go rather than a fault each.
    // Only a hint; an older kernel refuses it and the pages fault as before.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || !surface->pixels) return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(surface->pixels);
    const std::uintptr_t start = begin / page * page;
    const std::uintptr_t end = begin + static_cast<std::uintptr_t>(surface->pitch) * surface->h;
    madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#endif
}

Window::~Window() {
    // The renderer belongs to the window and is destroyed first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

int Window::Width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Window::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

// Scales window units to renderer pixels: in a window 640 wide with 1280 pixels of output, x = 100
// becomes 200. A window side of zero uses a factor of 1 to avoid dividing by it.
SDL_FPoint Window::ToPixels(float x, float y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    float sx = ww > 0 ? static_cast<float>(Width()) / ww : 1.0f;
    float sy = wh > 0 ? static_cast<float>(Height()) / wh : 1.0f;
    return {x * sx, y * sy};
}

void Window::Translate(const SDL_Event& e, std::vector<WindowEvent>& out) {
    using K = WindowEvent::Kind;
    switch (e.type) {
        case SDL_QUIT:
            out.push_back({K::Quit});
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats are skipped, so holding the key gives one Back and, on release, one BackUp.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                out.push_back({e.type == SDL_KEYDOWN ? K::Back : K::BackUp});
            break;
        case SDL_WINDOWEVENT:
            // This event covers size changes made by the program as well as by the user. The size
            // is read from the renderer, since the event carries window units.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                WindowEvent r{K::Resized};
                r.width = Width();
                r.height = Height();
                out.push_back(r);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches come through the finger events; SDL's copies of them
            // as mouse events are skipped so a tap counts once.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            {
                SDL_FPoint p = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                out.push_back({e.type == SDL_MOUSEBUTTONDOWN ? K::PointerDown : K::PointerUp, p.x, p.y});
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion is reported with or without a button held; only SDL's copies of touches are
            // dropped.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            {
                SDL_FPoint p = ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                out.push_back({K::PointerMove, p.x, p.y});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Finger positions are fractions of the window.
            float x = e.tfinger.x * Width(), y = e.tfinger.y * Height();
            if (e.type == SDL_FINGERDOWN) {
                if (fingerDown_) break;  // a second finger is not a pointer
                fingerDown_ = true;
                // The id ties later motion and release to this finger, so those of other fingers
                // are ignored.
                finger_ = e.tfinger.fingerId;
                out.push_back({K::PointerDown, x, y});
            } else if (fingerDown_ && e.tfinger.fingerId == finger_) {
                // Frees the slot for the next finger that goes down. One already resting on the
                // screen does not take over, because its motion alone never sets fingerDown_.
                if (e.type == SDL_FINGERUP) fingerDown_ = false;
                out.push_back({e.type == SDL_FINGERUP ? K::PointerUp : K::PointerMove, x, y});
            }
            break;
        }
        default:
            break;
    }
}

// Empties the whole queue and returns the events in the order SDL delivered them; event types
// without a translation add nothing.
std::vector<WindowEvent> Window::Poll() {
    std::vector<WindowEvent> out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e, out);
    return out;
}

void Window::Present() { SDL_RenderPresent(renderer_); }

}  // namespace engine::sdl
