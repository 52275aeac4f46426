#include "engine/sdl/SdlBackend.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/Input.h"
#include "engine/InputRouter.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/platform/Audio.h"
#include "engine/platform/CurlHttp.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/Graphics.h"
#include "engine/sdl/LargeBlocks.h"
#include "engine/sdl/Offscreen.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/Window.h"

namespace engine::sdl {
namespace {

const bool kRegistered = [] {
    // Before SDL's first allocation: the large pixel blocks in pages of their own.
    LargeBlocks::Install();
    App::SetWindowBackend([] { return std::make_unique<SdlBackend>(); });
    App::SetOffscreenRenderer([] { return std::make_unique<SdlOffscreenRenderer>(); });
    return true;
}();

// Takes ownership of shot and frees it whether or not the write succeeds. A null shot means the
// read-back failed, and SDL still holds the reason.
bool Save(SDL_Surface* shot, const std::string& file, std::string& error) {
    if (!shot) {
        error = std::string("cannot read the frame back: ") + SDL_GetError();
        return false;
    }
    bool ok = Graphics::SavePng(shot, file);
    SDL_FreeSurface(shot);
    if (!ok) error = "cannot write " + file;
    return ok;
}

}  // namespace

// Defined here because the header only forward-declares Offscreen and Graphics, and unique_ptr
// needs the complete types to destroy them.
SdlOffscreenRenderer::SdlOffscreenRenderer() = default;
SdlOffscreenRenderer::~SdlOffscreenRenderer() = default;

SDL_Surface* SdlOffscreenRenderer::Render(Scene& scene, int width, int height, std::string& error) {
    if (width <= 0) width = Screen::width();
    if (height <= 0) height = Screen::height();
    // The target is kept between calls and rebuilt only when the size changes.
    if (!target_ || target_->Width() != width || target_->Height() != height) {
        // These go before the target is replaced, since graphics_ draws through the old target's
        // renderer. If Create fails, target_ stays null and the next call tries again.
        renderer_.reset();
        graphics_.reset();
        target_ = Offscreen::Create(width, height, Offscreen::Kind::Software, &error);
        if (!target_) return nullptr;
        graphics_ = std::make_unique<Graphics>(target_->Renderer());
        renderer_ = std::make_unique<SceneRenderer>();
    }
    renderer_->Draw(scene, *graphics_);
    SDL_Surface* shot = graphics_->ReadPixels();
    if (!shot) error = std::string("cannot read the frame back: ") + SDL_GetError();
    return shot;
}

bool SdlOffscreenRenderer::Screenshot(Scene& scene, const std::string& file, int width, int height,
                                      std::string& error) {
    SDL_Surface* shot = Render(scene, width, height, error);
    // Render has already filled in error; passing null on to Save would overwrite it.
    if (!shot) return false;
    return Save(shot, file, error);
}

SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend() {
    // Graphics uses the window's renderer, so it must go before the window that owns it.
    graphics_.reset();
    window_.reset();
    Audio::Install(nullptr);
    Http::Install(nullptr);
}

bool SdlBackend::Init(const AppOptions& options, std::string& error) {
    WindowOptions wo;
    // A size not given keeps the window's own default, one side at a time.
    if (options.widthGiven) wo.width = options.width;
    if (options.heightGiven) wo.height = options.height;
    wo.fullscreen = options.fullscreen;
    window_ = Window::Open(wo, &error);
    if (!window_) return false;
    // The sound device opens (and SDL_mixer loads) beside the rest of the
    // start: the fonts, the tables and the first scene.  Its first use waits
    // for it.
    Audio::Install(std::make_unique<SdlAudio>(SdlAudio::Options{nullptr, true}));
    graphics_ = std::make_unique<Graphics>(window_->Renderer());
    if (!graphics_->FontSet().Ready()) Log::Error(graphics_->FontSet().Error());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window_->Renderer(), &info);
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window_->Handle());
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        refreshRate_ = mode.refresh_rate;
    Screen::SetSize(window_->Width(), window_->Height());
    Http::Install(std::make_unique<CurlHttp>());
    last_ = SDL_GetPerformanceCounter();
    return true;
}

bool SdlBackend::PollEvents(Scene& scene) {
    frameStart_ = SDL_GetPerformanceCounter();
    bool open = true;
    // Used to flip y: at a height of 720, a pointer 100 from the top becomes 620 from the bottom.
    const float h = static_cast<float>(Screen::height());
    for (const WindowEvent& e : window_->Poll()) {
        // The engine's pointer positions have their origin at the lower left.
        Vector2 p{e.x, h - e.y};
        switch (e.kind) {
            case WindowEvent::Kind::PointerDown: scene.input().PointerDown(p); break;
            case WindowEvent::Kind::PointerUp: scene.input().PointerUp(p); break;
            case WindowEvent::Kind::PointerMove: scene.input().PointerMove(p); break;
            case WindowEvent::Kind::Back: scene.input().KeyDown(kBackKey); break;
            case WindowEvent::Kind::BackUp: scene.input().KeyUp(kBackKey); break;
            case WindowEvent::Kind::Resized: Screen::SetSize(e.width, e.height); break;
            // Quit does not end the loop, so the events behind it are still delivered.
            case WindowEvent::Kind::Quit: open = false; break;
        }
    }
    return open && !Application::quitRequested();
}

// Returns the time since the previous call and moves the mark, so call it once a frame; a second
// call would return almost nothing.
float SdlBackend::FrameSeconds() {
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;
    // A long stall (a dragged window) does not become one huge step.
    return static_cast<float>(std::clamp(dt, 0.0, 0.1));
}

void SdlBackend::Render(Scene& scene) { renderer_.Draw(scene, *graphics_); }

void SdlBackend::EndFrame() {
    window_->Present();
    // Lets the sound restart a looping track that has ended.
    Audio::Get().Update();
    // Paced by the clock whenever presenting did not itself wait for the
    // screen: without vsync, and with a driver that claims vsync but returns
    // at once (then the frame took less than a refresh and the rest is slept).
    int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : vsync_ ? refreshRate_ : 60;
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) /
                   static_cast<double>(SDL_GetPerformanceFrequency());
    // At 60 fps a frame has 16.7 ms; with 5 ms spent, 11.7 remain and the delay is cut to 11 whole
    // milliseconds. Anything up to 1 ms is not slept.
    double wait = 1.0 / fps - spent;
    if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
}

bool SdlBackend::Screenshot(Scene& scene, const std::string& file, int width, int height, std::string& error) {
    // A side of 0 or less matches the window. If either side differs, the scene is drawn again
    // offscreen at the requested size.
    if ((width <= 0 || width == window_->Width()) && (height <= 0 || height == window_->Height())) {
        // The window's own frame, read before it is presented.
        renderer_.Draw(scene, *graphics_);
        return Save(graphics_->ReadPixels(), file, error);
    }
    return offscreen_.Screenshot(scene, file, width, height, error);
}

}  // namespace engine::sdl
