#pragma once
// A picture as SDL_image's reading gives it, converted into ARGB8888 by a
// plain copy: what the game's own PNG reading is held to (the picture test
// and the png fuzz target).  Empty when no surface could be made for it.
#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace testing_pixels {

inline std::vector<std::uint32_t> LibraryPixels(SDL_Surface* loaded) {
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, loaded->w, loaded->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!argb) return {};
    SDL_SetSurfaceBlendMode(loaded, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(loaded, nullptr, argb, nullptr);
    std::vector<std::uint32_t> px(static_cast<size_t>(argb->w) * argb->h);
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(&px[static_cast<size_t>(y) * argb->w], static_cast<std::uint8_t*>(argb->pixels) + y * argb->pitch,
                    static_cast<size_t>(argb->w) * 4);
    SDL_FreeSurface(argb);
    return px;
}

}  // namespace testing_pixels
