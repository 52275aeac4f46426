#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::sdl {

// What the window reports each frame, already in renderer pixels: one
// pointer for mouse and touch alike (the first finger down is the pointer),
// the device's Back key (Escape, or Android's back button) going down and up, size changes, and a request to close.
struct WindowEvent {
    enum class Kind { PointerDown, PointerUp, PointerMove, Back, BackUp, Resized, Quit };
    Kind kind = Kind::PointerMove;
    float x = 0, y = 0;          // pointer position
    int width = 0, height = 0;   // Resized: the new drawing size
};

// The one line a windowed run prints when there is no screen to open a window on.
extern const char* const kNoDisplay;

struct WindowOptions {
    std::string title = "Quorbant";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool software = false;  // the software renderer even when a GPU is there
    bool vsync = true;
};

// A desktop window with an SDL renderer (accelerated when available,
// software otherwise).
class Window {
public:
    // Nothing (with *error set) when no window can be opened; kNoDisplay
    // when no real screen is there (SDL_VIDEODRIVER=offscreen or dummy,
    // set on purpose, opens a window drawn in memory).
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    SDL_Window* Handle() const { return window_; }
    // The drawing size in pixels (may exceed the window size on high-DPI screens).
    int Width() const;
    int Height() const;

    // Collects the pending events.
    std::vector<WindowEvent> Poll();
    void Present();

    // Turns one SDL event into window events (exposed for tests).
    void Translate(const SDL_Event& e, std::vector<WindowEvent>& out);

private:
    Window() = default;
    // Makes the pages of the window's surface before the first frame writes them.
    void PrefaultSurface();
    SDL_FPoint ToPixels(float x, float y) const;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
};

}  // namespace engine::sdl
