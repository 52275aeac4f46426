#pragma once
#include <SDL.h>

#include <memory>
#include <string>

namespace engine::sdl {

// A renderer that draws into memory, needing no display: the software
// renderer on a surface, or SDL's OpenGL renderer on a hidden window of the
// offscreen video driver (Mesa). Pixels are read back before anything is
// presented.
class Offscreen {
public:
    enum class Kind { Software, Accelerated };

    // Nothing (with *error set) when the renderer cannot be made.
    static std::unique_ptr<Offscreen> Create(int width, int height, Kind kind, std::string* error = nullptr);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    Kind GetKind() const { return kind_; }
    // The SDL renderer's name ("software", "opengl").
    std::string RendererName() const;

    // Waits until the drawing so far is done (the accelerated renderer
    // queues its work); benchmarks call it to time whole frames.
    void Finish();

private:
    Offscreen() = default;
    Kind kind_ = Kind::Software;
    int width_ = 0, height_ = 0;
    SDL_Surface* surface_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool ownsVideo_ = false;
};

}  // namespace engine::sdl
