/*
 * Builds a renderer with no visible display and tears it down again. Create fills the object step
 * by step and returns early on failure, so the destructor also has to cope with half-built objects
 * and tests each handle before releasing it.
 */
#include "engine/sdl/Offscreen.h"

#include "engine/sdl/BlendFill.h"

namespace engine::sdl {

std::unique_ptr<Offscreen> Offscreen::Create(int width, int height, Kind kind, std::string* error) {
    // SDL's error text is read here, before the unfinished object is destroyed and its cleanup
    // makes further SDL calls.
    auto fail = [&](std::string why) -> std::unique_ptr<Offscreen> {
        if (error) *error = why + ": " + SDL_GetError();
        return nullptr;
    };
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        if (error) *error = "bad size " + std::to_string(width) + "x" + std::to_string(height);
        return nullptr;
    }
    std::unique_ptr<Offscreen> o(new Offscreen);
    o->kind_ = kind;
    o->width_ = width;
    o->height_ = height;
    if (kind == Kind::Software) {
        o->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!o->surface_) return fail("cannot make a surface");
        o->renderer_ = SDL_CreateSoftwareRenderer(o->surface_);
        if (!o->renderer_) return fail("cannot make the software renderer");
        SetSoftwareTarget(o->renderer_, o->surface_);
        return o;
    }
    // OpenGL needs a video driver with EGL behind it: the offscreen one.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // SDL picks the video driver while the subsystem starts, so the hint has to come first. If
        // video is already running, its driver stays and ownsVideo_ remains false.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start the offscreen video driver");
        o->ownsVideo_ = true;
    }
    o->window_ = SDL_CreateWindow("offscreen", 0, 0, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!o->window_) return fail("cannot make an OpenGL surface");
    // Read while the renderer is created, so it must be set before that call.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengl", SDL_HINT_OVERRIDE);
    o->renderer_ = SDL_CreateRenderer(o->window_, -1, SDL_RENDERER_ACCELERATED);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "", SDL_HINT_OVERRIDE);
    if (!o->renderer_) return fail("cannot make the OpenGL renderer");
    return o;
}

Offscreen::~Offscreen() {
    // The order matters: the renderer goes before the window or surface it draws into, and the
    // video subsystem goes last.
    if (renderer_) ForgetSoftwareTarget(renderer_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string Offscreen::RendererName() const {
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) return info.name;
    return {};
}

void Offscreen::Finish() {
    // Reading one pixel forces the queued drawing through.
    Uint32 px = 0;
    SDL_Rect r{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
}

}  // namespace engine::sdl
