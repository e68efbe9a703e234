#pragma once
// An authored curve: key frames with tangents, Hermite evaluation, clamped outside its keys.
#include <vector>

namespace engine {

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class Curve {
public:
    // The default curve is linear from (0, 0) to (1, 1).
    Curve();
    explicit Curve(std::vector<CurveKey> keys);
    static Curve Linear(float t0, float v0, float t1, float v1);
    static Curve Constant(float value);

    float Evaluate(float t) const;
    const std::vector<CurveKey>& keys() const { return _keys; }

private:
    std::vector<CurveKey> _keys;
};

} // namespace engine
