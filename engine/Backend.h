#pragma once
#include <string>

namespace engine {

class Scene;
struct AppOptions;

// What the app needs from a back end (headless, or the window back end).
class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* Name() const = 0;
    // False when the back end cannot start (no display, ...); the app then
    // reports it and exits non-zero.
    virtual bool Init(const AppOptions& options, std::string& error) = 0;
    // Window events into the scene's input router (pointer, keys); false
    // once the player closed the window.
    virtual bool PollEvents(Scene& scene) = 0;
    // The frame time to step with (headless: exactly 1/60 s).
    virtual float FrameSeconds() = 0;
    // Draws the frame (the scene's render hook calls it).
    virtual void Render(Scene& scene) = 0;
    // After the frame: present, wait for the target frame rate.
    virtual void EndFrame() {}
    // Writes a PNG of the screen as the back end draws it, width x height
    // pixels (0 = the screen size).  False with a message when it cannot.
    virtual bool Screenshot(Scene& scene, const std::string& file, int width, int height, std::string& error) = 0;
};

// Draws a scene offscreen for screenshots in headless runs (the window back
// end provides one; without it the screenshot command fails clearly).
class OffscreenRenderer {
public:
    virtual ~OffscreenRenderer() = default;
    virtual bool Screenshot(Scene& scene, const std::string& file, int width, int height, std::string& error) = 0;
};

}  // namespace engine
