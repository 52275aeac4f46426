#pragma once
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/sdl/RichText.h"

// Reading back rendered pixels: colours are compared with a tolerance of a
// few levels per channel, and only in chosen regions.
inline engine::sdl::Rgba PixelAt(SDL_Surface* s, int x, int y) {
    std::uint32_t v = static_cast<std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v),
            static_cast<std::uint8_t>(v >> 24)};
}

inline bool Near(engine::sdl::Rgba a, engine::sdl::Rgba b, int tolerance = 4) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string Show(engine::sdl::Rgba c) {
    std::ostringstream o;
    o << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
    return o.str();
}

// The average colour of a region.
inline engine::sdl::Rgba Average(SDL_Surface* s, int x0, int y0, int w, int h) {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            auto c = PixelAt(s, x, y);
            r += c.r, g += c.g, b += c.b, ++n;
        }
    if (n == 0) return {};
    return {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n), static_cast<std::uint8_t>(b / n), 255};
}

// How many pixels of a region differ from a colour by more than the tolerance.
inline int CountDiffering(SDL_Surface* s, int x0, int y0, int w, int h, engine::sdl::Rgba c, int tolerance = 8) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (!Near(PixelAt(s, x, y), c, tolerance)) ++n;
    return n;
}
