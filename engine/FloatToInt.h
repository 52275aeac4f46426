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

// A double as an int truncated toward zero, only when it fits: false (out
// untouched) for NaN and for values outside the int range.
inline bool DoubleToIntChecked(double v, int& out) {
    if (std::isnan(v) || v >= 2147483648.0 || v <= -2147483649.0) return false;
    out = static_cast<int>(v);
    return true;
}

// A double as a float, only when it is finite and within the float range.
inline bool DoubleToFloatChecked(double v, float& out) {
    if (!std::isfinite(v) || std::fabs(v) > 3.4028234663852886e38) return false;
    out = static_cast<float>(v);
    return true;
}
