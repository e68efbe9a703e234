#pragma once
// The rounding rules the game relies on, in one place.
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// Halves go to the even neighbour: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0.
inline std::int64_t RoundHalfEven(double v) {
    if (!std::isfinite(v)) return 0;
    double r = std::nearbyint(v); // default rounding mode is to-nearest-even
    if (r >= static_cast<double>(std::numeric_limits<std::int64_t>::max())) return std::numeric_limits<std::int64_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<std::int64_t>::min())) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

inline int RoundToInt(float v) {
    std::int64_t r = RoundHalfEven(static_cast<double>(v));
    if (r > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (r < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

// Toward zero: 2.9 -> 2, -2.9 -> -2.
inline int TruncateToInt(double v) {
    if (!std::isfinite(v)) return 0;
    double t = std::trunc(v);
    if (t > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (t < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

inline int FloorToInt(float v) { return TruncateToInt(std::floor(static_cast<double>(v))); }
inline int CeilToInt(float v) { return TruncateToInt(std::ceil(static_cast<double>(v))); }

// Where a computation must happen in 32-bit float precision.
inline float ToFloat32(double v) { return static_cast<float>(v); }

} // namespace engine
