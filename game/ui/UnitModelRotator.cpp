/*
 * Sets a model to its start orientation on enable, then turns it about y with horizontal drags.
 */
#include "game/ui/UnitModelRotator.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace Talvik {

void UnitModelRotator::OnEnable() {
    if (objectToRotate != nullptr) objectToRotate->SetEulerAngles(startRotation);
}

void UnitModelRotator::OnDrag(const engine::PointerEventData& data) {
    if (objectToRotate == nullptr || screenCamera == nullptr || screenCamera->pixelWidth <= 0) return;
    const float dx = data.delta.x;
    if (dx == 0.0f) return;
    glm::vec3 eulers = objectToRotate->localEulerAngles();
    // On a screen 1080 pixels wide, a delta of 270 adds -90 degrees.
    eulers.y += -360.0f * dx / static_cast<float>(screenCamera->pixelWidth);
    objectToRotate->SetLocalEulerAngles(eulers);
}

} // namespace Talvik
