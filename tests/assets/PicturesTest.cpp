#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ShippedAssets.h"

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface Load(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    SDL_Surface* rgba = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    return Surface(rgba, SDL_FreeSurface);
}

Uint8 Alpha(const SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    return row[x * 4 + 3];
}

}  // namespace

TEST(Pictures, EveryShippedPictureDecodes) {
    int count = 0;
    for (const char* dir : {"Image", "Ui"}) {
        for (const auto& f : std::filesystem::directory_iterator(ShippedAssets() + "/Resources/" + dir)) {
            SCOPED_TRACE(f.path().string());
            Surface s = Load(f.path().string());
            ASSERT_TRUE(s) << IMG_GetError();
            EXPECT_GE(s->w, 32);
            EXPECT_GE(s->h, 32);
            ++count;
        }
    }
    EXPECT_GT(count, 0);
}

// Bodies are drawn with their pivot at the bottom centre: the figure (or, for
// a flyer, its shadow on the ground) touches the bottom edge near the middle,
// and the top corners are clear so nothing shows as a box around it.
TEST(Pictures, BodiesStandOnTheirBottomCentre) {
    for (const auto& row : ShippedRows("role_config/hero_config.json")) {
        std::string pic = row.value("Pic", "none");
        if (pic == "none") continue;
        SCOPED_TRACE(pic);
        Surface s = Load(ShippedAssets() + "/Resources/Image/" + pic + ".png");
        ASSERT_TRUE(s);
        int lowest = -1, left = s->w, right = -1;
        for (int y = s->h - 1; y >= 0 && lowest < 0; --y)
            for (int x = 0; x < s->w; ++x)
                if (Alpha(s.get(), x, y) > 40) {
                    lowest = y;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_GE(lowest, 0) << "an empty picture";
        EXPECT_GE(lowest, s->h * 92 / 100) << "the feet float above the bottom edge";
        EXPECT_LT(std::abs((left + right) / 2 - s->w / 2), s->w / 5) << "the feet are off centre";
        EXPECT_EQ(Alpha(s.get(), 0, 0), 0);
        EXPECT_EQ(Alpha(s.get(), s->w - 1, 0), 0);
    }
}
