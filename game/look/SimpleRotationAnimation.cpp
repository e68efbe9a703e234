#include "game/look/SimpleRotationAnimation.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace Talvik::Animations {

void SimpleRotationAnimation::OnFrame() {
    engine::Transform& t = transform();
    t.SetLocalEulerAngles(t.localEulerAngles() + rotateSpeed * time().deltaTime);
}

} // namespace Talvik::Animations
