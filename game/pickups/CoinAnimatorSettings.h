#pragma once
// Timings and label heights of the pick-up animations, shared by every pick-up template.
#include "engine/core/Curve.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class JsonView;
}

namespace Talvik::PondRush {

class CoinAnimatorSettings {
public:
    // Pop-in time, seconds.
    float appearDuration = 0.5f;
    // Length of the win animation; the plain disappearance takes a quarter of it.
    float disappearDuration = 0.75f;
    // Local height of the value label after a win, for the weakest and the strongest unit.
    glm::vec2 minMaxY{5.0f, 12.0f};
    // Power at which the label reaches the top of the curve.
    int maxUnitPower = 100;
    // Power fraction (0..1) -> blend between the two heights.
    engine::Curve yAnimCurve;

    float AppearDuration() const { return appearDuration; }
    float DisappearDuration() const { return disappearDuration; }
    float GetTargetY(int power) const;

    // Reads {"appearDuration", "disappearDuration", "minMaxY", "maxUnitPower", "yAnimCurve"}; every
    // field is optional. Throws engine::ContentError for bad values.
    static CoinAnimatorSettings FromJson(const engine::JsonView& root);
    // On any error logs it and returns the defaults.
    static CoinAnimatorSettings Load(const std::string& relativePath = "coins.json");
};

} // namespace Talvik::PondRush
