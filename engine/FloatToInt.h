#pragma once
#include <climits>
#include <cmath>

// Float to whole-number conversions used by the combat rules and their texts.
// A plain cast of a float outside the int range (or of NaN) is undefined; these
// clamp to the int range and map NaN to 0.

// Truncates toward zero.
inline int FloatToInt(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0f) return INT_MAX;
    if (v <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(v);
}

// The largest whole number not above v, clamped the same way.
inline int FloorToInt(float v) {
    if (std::isnan(v)) return 0;
    return FloatToInt(std::floor(v));
}

// The smallest whole number not below v, clamped the same way.
inline int CeilToInt(float v) {
    if (std::isnan(v)) return 0;
    return FloatToInt(std::ceil(v));
}
