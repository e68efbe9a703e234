/*
 * Counter-rotates its own transform each frame while a target is set.
 */
#include "game/units/UnitShadowRotationFixer.h"

#include "engine/scene/Transform.h"

namespace Talvik::PondRush {

void UnitShadowRotationFixer::OnCreate() { _cachedT = &transform(); }

void UnitShadowRotationFixer::OnFrame() {
    if (target == nullptr || _cachedT == nullptr) return;
    // A target turned 30 degrees gives -30 here, which cancel when it is the parent.
    _cachedT->SetLocalRotation(glm::inverse(target->localRotation()));
}

} // namespace Talvik::PondRush
