/*
 * Derives camera size and canvas matching from the screen's aspect ratio alone.
 */
#include "core/startup/ScreenFit.h"

#include <cmath>

float ScreenFit::RoundHalfEven(float value) {
    float down = std::floor(value);
    float frac = value - down;
    if (frac > 0.5f) return down + 1.0f;
    if (frac < 0.5f) return down;
    return std::fmod(down, 2.0f) == 0.0f ? down : down + 1.0f;
}

bool ScreenFit::For(int width, int height, ScreenFit& fit) {
    if (width <= 0 || height <= 0) return false;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // A 1024 x 768 screen has aspect 1.3333 and gets size 8; 1920 x 1080 gets 6.
    const float size = kWidthOverSize / aspect;
    fit.orthographicSize = static_cast<int>(RoundHalfEven(size));
    fit.matchWidthOrHeight = aspect < kWideAspect ? 0.0f : 1.0f;
    return true;
}
