/*
 * Evaluates a curve from keys that the constructor sorts by time. Evaluate relies on that order:
 * it returns the end values outside the keys, finds the surrounding pair by binary search and
 * blends it with cubic Hermite weights. A curve without keys evaluates to 0.
 */
#include "engine/core/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

Curve::Curve() : Curve(Linear(0.0f, 0.0f, 1.0f, 1.0f)) {}

Curve::Curve(std::vector<CurveKey> keys) : _keys(std::move(keys)) {
    // Keys sharing a time keep their given order, so a jump can be written as two keys at one
    // time.
    std::stable_sort(_keys.begin(), _keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve(std::vector<CurveKey>{{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::Constant(float value) { return Curve(std::vector<CurveKey>{{0.0f, value, 0.0f, 0.0f}}); }

float Curve::Evaluate(float t) const {
    if (_keys.empty()) return 0.0f;
    // NaN compares false with every key: treat it as before the first key rather than searching with it.
    if (_keys.size() == 1 || t <= _keys.front().time || std::isnan(t)) return _keys.front().value;
    if (t >= _keys.back().time) return _keys.back().value;
    // The early returns leave t strictly between the first and last times, so both neighbours
    // exist.
    auto it = std::upper_bound(_keys.begin(), _keys.end(), t, [](float v, const CurveKey& k) { return v < k.time; });
    const CurveKey& b = *it;
    const CurveKey& a = *(it - 1);
    float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value; // stepped key
    float s = (t - a.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so dt scales them to the segment.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

} // namespace engine
