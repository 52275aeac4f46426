#pragma once
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

// The game font opened at each pixel size and weight it is asked for.
class Fonts {
public:
    Fonts() = default;
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // Opens SDL_ttf and the font file. False (with Error() set and logged
    // once) when the font file is missing or unreadable.
    bool Ready();
    const std::string& Error() const { return error_; }

    // The font at a size (clamped to 4..400 pixels), bold drawn by SDL_ttf;
    // nullptr when the font is not available.
    TTF_Font* Get(int size, bool bold);

    // The fonts of the process (one set is enough; TTF fonts are not tied to
    // a renderer).
    static Fonts& Shared();

private:
    bool tried_ = false;
    bool ready_ = false;
    std::string error_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace engine::sdl
