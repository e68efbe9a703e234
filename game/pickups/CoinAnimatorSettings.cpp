/*
 * Reads the animation timings and label heights from JSON, with a default for each absent field,
 * and turns a unit's power into a label height by way of the curve.
 */
#include "game/pickups/CoinAnimatorSettings.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace Talvik::PondRush {

float CoinAnimatorSettings::GetTargetY(int power) const {
    // A non-positive ceiling would divide by zero: treat every unit as the strongest.
    float t = maxUnitPower > 0 ? static_cast<float>(power) / static_cast<float>(maxUnitPower) : 1.0f;
    // Power above the ceiling counts as the ceiling: 250 of 100 gives 2.5, cut to 1.
    t = std::min(t, 1.0f);
    const float e = yAnimCurve.Evaluate(t);
    // A curve value of 0.5 with the default heights 5 and 12 gives 2.5 + 6 = 8.5.
    return minMaxY.x * (1.0f - e) + minMaxY.y * e;
}

CoinAnimatorSettings CoinAnimatorSettings::FromJson(const engine::JsonView& root) {
    CoinAnimatorSettings s;
    // The fields may sit in their own section of a shared file or directly at the root.
    engine::JsonView anim = root.Has("coinAnimator") ? root["coinAnimator"] : root;
    s.appearDuration = anim.Float("appearDuration", s.appearDuration, {0.0f, 60.0f});
    s.disappearDuration = anim.Float("disappearDuration", s.disappearDuration, {0.0f, 60.0f});
    if (anim.Has("minMaxY")) s.minMaxY = anim["minMaxY"].AsVec2();
    s.maxUnitPower = anim.Int("maxUnitPower", s.maxUnitPower, {1, 1000000});
    if (anim.Has("yAnimCurve")) s.yAnimCurve = anim["yAnimCurve"].AsCurve();
    // NaN compares false with 0, so the finite test is what catches it.
    if (!std::isfinite(s.appearDuration) || s.appearDuration < 0.0f)
        anim["appearDuration"].Fail("must be 0 or more seconds");
    if (!std::isfinite(s.disappearDuration) || s.disappearDuration < 0.0f)
        anim["disappearDuration"].Fail("must be 0 or more seconds");
    if (s.maxUnitPower < 1) anim["maxUnitPower"].Fail("must be at least 1");
    return s;
}

CoinAnimatorSettings CoinAnimatorSettings::Load(const std::string& relativePath) {
    return engine::LoadOptional(relativePath, "CoinAnimatorSettings", "using the defaults", FromJson,
                                [] { return CoinAnimatorSettings{}; });
}

} // namespace Talvik::PondRush
