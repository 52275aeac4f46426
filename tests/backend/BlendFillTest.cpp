/*
 * Draws the same rectangles twice, once through SDL's software renderer and once through
 * BlendFillSoftware, and compares the two surfaces byte for byte. Both surfaces start from the
 * same noise and are not cleared between fills, so each fill blends over what the earlier ones
 * left. The second test holds the cases in which the function must return false: a surface not
 * given to SetSoftwareTarget, a scaled renderer and an ABGR8888 surface.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/Random.h"
#include "engine/sdl/BlendFill.h"

using namespace engine::sdl;

namespace {

// A software renderer on a surface of the format, filled with seeded noise.
struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Target(Uint32 format, int w, int h, bool registered) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        if (registered) SetSoftwareTarget(renderer, surface);
        // The same seed in every constructor gives two targets of one format and size equal bytes
        // to start from.
        engine::Random::InitState(11);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w * 4; ++x)
                static_cast<Uint8*>(surface->pixels)[y * surface->pitch + x] =
                    static_cast<Uint8>(engine::Random::Range(0, 256));
    }
    // The registration goes while the renderer still exists, and the renderer goes before the
    // surface it draws into.
    ~Target() {
        ForgetSoftwareTarget(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // SDL queues its drawing, so without the flush the copy could lack the latest fill.
    std::vector<Uint8> Bytes() {
        SDL_RenderFlush(renderer);
        const auto* p = static_cast<const Uint8*>(surface->pixels);
        return {p, p + surface->pitch * surface->h};
    }
};

struct Fill {
    SDL_FRect rect;
    Uint8 r, g, b, a;
    bool clip;
};

}  // namespace

// The fast fill gives SDL's bytes: alphas from 1 to opaque, fractional and off-surface
// rects, a clip, a viewport, both 32-bit formats SDL's windows use.
TEST(BlendFill, SameBytesAsSdlsBlendedFill) {
    const std::vector<Fill> fills = {
        {{0, 0, 97, 61}, 0, 0, 0, 176, false},       {{-5.5f, 3.7f, 40.2f, 20.9f}, 255, 10, 200, 1, false},
        {{10, 10, 0.4f, 0.3f}, 9, 99, 199, 254, false}, {{20, -30, 200, 80}, 201, 255, 3, 128, true},
        {{90, 50, 30, 30}, 60, 70, 80, 37, false},    {{200, 200, 5, 5}, 1, 2, 3, 100, false},
        {{4.9f, 6.1f, 50.5f, 20.5f}, 201, 13, 77, 255, false}, {{-3, -3, 90, 90}, 255, 255, 255, 255, true},
    };
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (bool viewport : {false, true}) {
            Target sdl(format, 97, 61, false), fast(format, 97, 61, true);
            ASSERT_EQ(sdl.Bytes(), fast.Bytes());
            // SDL takes the clip relative to the viewport: with the viewport at 7,5 this clip
            // starts at surface pixel 10,9.
            const SDL_Rect view{7, 5, 70, 50}, clip{3, 4, 40, 30};
            for (const Fill& f : fills) {
                for (Target* t : {&sdl, &fast}) {
                    if (viewport) SDL_RenderSetViewport(t->renderer, &view);
                    SDL_RenderSetClipRect(t->renderer, f.clip ? &clip : nullptr);
                }
                SDL_SetRenderDrawColor(sdl.renderer, f.r, f.g, f.b, f.a);
                SDL_RenderFillRectF(sdl.renderer, &f.rect);
                // True is required even for the rect at 200,200, which lies wholly off the 97 x 61
                // surface.
                ASSERT_TRUE(BlendFillSoftware(fast.renderer, f.rect, f.r, f.g, f.b, f.a));
                EXPECT_EQ(sdl.Bytes(), fast.Bytes()) << "format " << SDL_GetPixelFormatName(format) << " viewport "
                                                     << viewport << " alpha " << int(f.a);
            }
        }
    }
}

TEST(BlendFill, ScaledOrUnreachableTargetsAreLeftToSdl) {
    Target unregistered(SDL_PIXELFORMAT_ARGB8888, 8, 8, false);
    EXPECT_FALSE(BlendFillSoftware(unregistered.renderer, {0, 0, 4, 4}, 1, 2, 3, 100));
    Target scaled(SDL_PIXELFORMAT_ARGB8888, 8, 8, true);
    SDL_RenderSetScale(scaled.renderer, 2, 2);
    EXPECT_FALSE(BlendFillSoftware(scaled.renderer, {0, 0, 4, 4}, 1, 2, 3, 100));
    Target other(SDL_PIXELFORMAT_ABGR8888, 8, 8, true);
    EXPECT_FALSE(BlendFillSoftware(other.renderer, {0, 0, 4, 4}, 1, 2, 3, 100));
}
