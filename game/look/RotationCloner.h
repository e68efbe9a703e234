#pragma once
// Copies chosen Euler axes of another transform's local rotation onto this object's world rotation,
// keeping its own local angle on the other axes.
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace Talvik::Animations {

class RotationCloner : public engine::Component {
public:
    engine::Transform* rotator = nullptr;
    bool cloneX = false;
    bool cloneY = false;
    bool cloneZ = false;

    void CloneRotation();
};

} // namespace Talvik::Animations
