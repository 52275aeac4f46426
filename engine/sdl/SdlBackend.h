#pragma once
#include <SDL.h>

#include <memory>

#include "engine/Backend.h"
#include "engine/sdl/SceneRenderer.h"

namespace engine::sdl {

class Graphics;
class Window;
class Offscreen;

// Draws scenes offscreen into PNG files: the software renderer on a
// surface, so no display is needed (headless runs and CI).
class SdlOffscreenRenderer : public OffscreenRenderer {
public:
    SdlOffscreenRenderer();
    ~SdlOffscreenRenderer() override;
    // width x height pixels; 0 means the screen's size.
    bool Screenshot(Scene& scene, const std::string& file, int width, int height, std::string& error) override;
    // Renders a frame and hands back its pixels (ARGB8888; the caller frees
    // them), for tests.
    SDL_Surface* Render(Scene& scene, int width, int height, std::string& error);

private:
    std::unique_ptr<Offscreen> target_;
    std::unique_ptr<Graphics> graphics_;
    std::unique_ptr<SceneRenderer> renderer_;
};

// The window back end: an SDL window (1280 x 720 unless --width/--height
// say otherwise; --fullscreen), the scene drawn each frame, mouse and touch
// as one pointer, Escape and the Android back button as the Back key, window
// size changes reported to the screen, SDL_mixer sound.
class SdlBackend : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;
    const char* Name() const override { return "sdl"; }
    bool Init(const AppOptions& options, std::string& error) override;
    bool PollEvents(Scene& scene) override;
    float FrameSeconds() override;
    void Render(Scene& scene) override;
    void EndFrame() override;
    bool Screenshot(Scene& scene, const std::string& file, int width, int height, std::string& error) override;

private:
    std::unique_ptr<Window> window_;
    std::unique_ptr<Graphics> graphics_;
    SceneRenderer renderer_;
    SdlOffscreenRenderer offscreen_;
    Uint64 last_ = 0;
    Uint64 frameStart_ = 0;
    bool vsync_ = false;
    int refreshRate_ = 60;  // the display's, for pacing a vsync that did not wait
};

}  // namespace engine::sdl
