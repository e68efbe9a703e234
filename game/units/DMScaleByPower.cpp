/*
 * Polls the power and, when it differs from the last applied one, turns it into a single curve
 * value that sizes the wired parts. The callback runs last, so its listener finds the new sizes
 * already applied.
 */
#include "game/units/DMScaleByPower.h"

#include "engine/physics/CharacterMover.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/RequiredRefs.h"
#include "engine/scene/Transform.h"
#include "game/match/DeathMatchAgentPower.h"
#include "game/units/SnakeHead.h"

#include <algorithm>

namespace Talvik::PondRush {

void DMScaleByPower::OnCreate() { engine::CheckRequired(*this, "DMScaleByPower", {{"agentPower", agentPower}}); }

void DMScaleByPower::Refresh() {
    if (!wired()) return;
    const int power = agentPower->GetPower();
    // _currentPower starts at -1, so a first power of 0 is still applied. A range or curve edited
    // later shows only once the power changes again.
    if (power == _currentPower) return;
    _currentPower = power;

    const float share = maxPower > 0 ? static_cast<float>(power) / static_cast<float>(maxPower) : 1.0f;
    const float lambda = valueCurve.Evaluate(std::clamp(share, 0.0f, 1.0f));

    for (const ScalableTransform& part : targets) {
        if (part.target == nullptr) continue;
        part.target->SetLocalScale(Evaluate(part.minScale, part.maxScale, lambda));
        if (part.modifyY) {
            glm::vec3 local = part.target->localPosition();
            local.y = Evaluate(part.y.x, part.y.y, lambda);
            part.target->SetLocalPosition(local);
        }
    }

    _tailScale = Evaluate(tailScale.x, tailScale.y, lambda);
    if (snakeHead != nullptr) snakeHead->OnScaleChange(_tailScale);
    // With the default radii, lambda 0.5 gives 0.5 * 1.1 + 0.5 * 1.3 = 1.2.
    if (characterMover != nullptr) characterMover->SetRadius(Evaluate(charRadius.x, charRadius.y, lambda));
    if (trail != nullptr) trail->widthMultiplier = Evaluate(trailWidth.x, trailWidth.y, lambda);
    if (onScaleChange) onScaleChange();
}

} // namespace Talvik::PondRush
