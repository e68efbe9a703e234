#pragma once
// A camera rig's follow target. The match only sets, jumps to and clears the target.
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace Talvik::PondRush {

class SmoothFollow : public engine::Component {
public:
    void SetTarget(engine::Transform* target) { _target = target; }
    engine::Transform* GetTarget() const { return _target; }
    // Jumps to the target at once.
    void StickToTarget();

private:
    engine::Transform* _target = nullptr;
};

} // namespace Talvik::PondRush
