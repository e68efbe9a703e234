#pragma once
// Pulls the camera rig back as the player's power grows, so a big unit with a long tail stays in view.
// The rig glides to each new offset by its own smoothing.
#include "engine/core/Curve.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace Talvik::PondRush {

class DeathMatchAgentPower;
class SmoothFollow;

class CameraSmoothFollowDMPower : public engine::Component {
public:
    SmoothFollow* smoothFollow = nullptr;
    glm::vec3 minOffset{0.0f};
    glm::vec3 maxOffset{0.0f};
    int maxPower = 100;
    // Power share (0..1) -> blend from minOffset (0) to maxOffset (1).
    engine::Curve valueCurve;

    void SetUnitPower(DeathMatchAgentPower* power);
    DeathMatchAgentPower* GetUnitPower() const;
    // The offset a unit of this power gets; powers above maxPower stay at the maxOffset end.
    glm::vec3 OffsetForPower(int power) const;
    const glm::vec3& currentOffset() const { return _offset; }

protected:
    void OnFrame() override;

private:
    glm::vec3 _offset{0.0f};
    engine::WeakRef<DeathMatchAgentPower> _agentPower;
};

} // namespace Talvik::PondRush
