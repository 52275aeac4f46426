#pragma once
// The arithmetic of GameMgr::Shipei, all in single-precision floats.

struct ScreenFit {
    int orthographicSize = 0;  // camera size, a whole number
    float matchWidthOrHeight = 0;  // 0 = match width, 1 = match height

    // The fit of a screen of width x height pixels.  A height of 0 (or a
    // negative size) has no fit: false, and fit is left as it was.
    static bool For(int width, int height, ScreenFit& fit);
    // Nearest whole number, a fraction of exactly .5 going to the even one.
    static float RoundHalfEven(float value);

    static constexpr float kWidthOverSize = 10.666667f;   // nearest float to 32/3
    static constexpr float kWideAspect = 1.7777778f;      // nearest float to 16/9
};
