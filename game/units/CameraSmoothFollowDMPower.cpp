/*
 * Each frame the unit's power becomes an offset between the two ends, which is handed to the rig.
 * Without a unit the frame ends early, so currentOffset keeps its last value.
 */
#include "game/units/CameraSmoothFollowDMPower.h"

#include "game/match/DeathMatchAgentPower.h"
#include "game/units/SmoothFollow.h"

#include <algorithm>

namespace Talvik::PondRush {

void CameraSmoothFollowDMPower::SetUnitPower(DeathMatchAgentPower* power) { _agentPower.Reset(power); }
DeathMatchAgentPower* CameraSmoothFollowDMPower::GetUnitPower() const { return _agentPower.Get(); }

glm::vec3 CameraSmoothFollowDMPower::OffsetForPower(int power) const {
    // A non-positive ceiling would divide by zero: treat every unit as the strongest.
    const float share = maxPower > 0 ? static_cast<float>(power) / static_cast<float>(maxPower) : 1.0f;
    // Only the curve's input is clamped: a curve that returns 1.2 carries the offset past
    // maxOffset.
    const float lambda = valueCurve.Evaluate(std::clamp(share, 0.0f, 1.0f));
    return (1.0f - lambda) * minOffset + lambda * maxOffset;
}

void CameraSmoothFollowDMPower::OnFrame() {
    DeathMatchAgentPower* power = _agentPower.Get();
    if (power == nullptr) return;
    _offset = OffsetForPower(power->GetPower());
    if (smoothFollow != nullptr) smoothFollow->SetOffset(_offset);
}

} // namespace Talvik::PondRush
