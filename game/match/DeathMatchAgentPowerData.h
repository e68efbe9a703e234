#pragma once
// Turns power into swimming speed and into the view radius of a bot's target search.
#include "engine/content/Content.h"
#include "engine/core/Curve.h"

#include <optional>

namespace Talvik::PondRush {

class DeathMatchAgentPowerData {
public:
    int maxPower = 100;
    bool changeSpeed = false;
    float minSpeed = 4.5f;
    float maxSpeed = 7.0f;
    std::optional<engine::Curve> speedCurve; // linear when absent
    float minFOVRadius = 10.0f;
    float maxFOVRadius = 100.0f;
    std::optional<engine::Curve> fovCurve; // linear when absent

    // Fields missing from the document keep their defaults; a maxPower below 1 is a content error.
    static DeathMatchAgentPowerData FromJson(const engine::JsonView& view);
    static DeathMatchAgentPowerData Load(const std::string& relativePath = "match/agent_power.json");

    bool ChangeSpeed() const { return changeSpeed; }
    float GetSpeedByPower(int power) const;
    float GetFOVRadiusByPower(int power) const;
};

} // namespace Talvik::PondRush
