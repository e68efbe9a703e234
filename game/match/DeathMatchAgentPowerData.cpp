/*
 * Maps a unit's power onto a speed and a view radius through one shared interpolation, with ranges
 * and optional curves read from JSON.
 */
#include "game/match/DeathMatchAgentPowerData.h"

#include <algorithm>

namespace Talvik::PondRush {

namespace {

// With the default speeds, power 50 of 100 gives t = 0.5 and 4.5 + 0.5 * 2.5 = 5.75; power 250 is
// capped at t = 1 and gives 7. The cap comes before the curve, so a curve that returns more than 1
// can still exceed max.
float ByPower(int power, int maxPower, float min, float max, const std::optional<engine::Curve>& curve) {
    float t = std::min(static_cast<float>(power) / static_cast<float>(maxPower), 1.0f);
    if (curve) t = curve->Evaluate(t);
    return min + t * (max - min);
}

} // namespace

DeathMatchAgentPowerData DeathMatchAgentPowerData::FromJson(const engine::JsonView& view) {
    DeathMatchAgentPowerData data;
    // The lower bound of 1 keeps ByPower from dividing by zero.
    data.maxPower = view.Int("maxPower", data.maxPower, {1, 1000000});
    data.changeSpeed = view.Bool("changeSpeed", data.changeSpeed);
    data.minSpeed = view.Float("minSpeed", data.minSpeed, {0.0f, 200.0f});
    data.maxSpeed = view.Float("maxSpeed", data.maxSpeed, {0.0f, 200.0f});
    if (view.Has("speedCurve")) data.speedCurve = view["speedCurve"].AsCurve();
    data.minFOVRadius = view.Float("minFOVRadius", data.minFOVRadius, {0.0f, 400.0f});
    data.maxFOVRadius = view.Float("maxFOVRadius", data.maxFOVRadius, {0.0f, 400.0f});
    if (view.Has("fovCurve")) data.fovCurve = view["fovCurve"].AsCurve();
    return data;
}

DeathMatchAgentPowerData DeathMatchAgentPowerData::Load(const std::string& relativePath) {
    return FromJson(engine::ContentFile::Load(relativePath).root());
}

float DeathMatchAgentPowerData::GetSpeedByPower(int power) const {
    return ByPower(power, maxPower, minSpeed, maxSpeed, speedCurve);
}

float DeathMatchAgentPowerData::GetFOVRadiusByPower(int power) const {
    return ByPower(power, maxPower, minFOVRadius, maxFOVRadius, fovCurve);
}

} // namespace Talvik::PondRush
