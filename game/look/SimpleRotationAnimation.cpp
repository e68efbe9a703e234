#include "game/look/SimpleRotationAnimation.h"

#include "engine/core/Time.h"
#include "engine/render/Unseen.h"
#include "engine/scene/Transform.h"

namespace Talvik::Animations {

void SimpleRotationAnimation::OnCreate() { _unseen = engine::IsUnseen(world()); }

void SimpleRotationAnimation::OnFrame() {
    // Unseen, the spin has no one to show to: leave the frame tick for good.
    if (_unseen) {
        Component::OnFrame();
        return;
    }
    engine::Transform& t = transform();
    t.SetLocalEulerAngles(t.localEulerAngles() + rotateSpeed * time().deltaTime);
}

} // namespace Talvik::Animations
