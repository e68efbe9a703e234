#include "game/look/SimpleRotationAnimation.h"

#include "engine/core/Time.h"
#include "engine/render/Unseen.h"
#include "engine/scene/Transform.h"

namespace Talvik::Animations {

// The lobby's upgrade preview spins through every match of a headless run: an Euler round trip
// (an asin, two atan2 and three sines and cosines) per frame for a picture nobody sees.
void SimpleRotationAnimation::OnCreate() {
    if (engine::IsUnseen(world())) SetTicking(false);
}

void SimpleRotationAnimation::OnFrame() {
    engine::Transform& t = transform();
    t.SetLocalEulerAngles(t.localEulerAngles() + rotateSpeed * time().deltaTime);
}

} // namespace Talvik::Animations
