#include "game/units/FollowByDistance.h"

namespace Talvik::PondRush {

void FollowByDistance::SetTarget(engine::Transform* newTarget, float targetOffset) {
    target = newTarget;
    if (targetOffset > 0.0f) {
        offset = targetOffset;
        _sqrOffset = targetOffset * targetOffset;
    }
}
void FollowByDistance::OnPhysics() {}

} // namespace Talvik::PondRush
