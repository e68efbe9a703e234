#pragma once
// A camera rig's follow target. The match only sets, jumps to and clears the target.
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Talvik::PondRush {

class SmoothFollow : public engine::Component {
public:
    void SetTarget(engine::Transform* target) { _target.Reset(target != nullptr ? &target->gameObject() : nullptr); }
    // None once the target object is gone.
    engine::Transform* GetTarget() const { return _target ? &_target->transform() : nullptr; }
    // Jumps to the target at once.
    void StickToTarget();

private:
    engine::WeakRef<engine::GameObject> _target;
};

} // namespace Talvik::PondRush
