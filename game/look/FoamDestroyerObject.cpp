/*
 * Passes its transform to the controller once, then disables itself, even without a controller.
 */
#include "game/look/FoamDestroyerObject.h"

#include "game/look/FoamController.h"

namespace Talvik::PondRush {

void FoamDestroyerObject::OnFrame() {
    if (foamController != nullptr) foamController->OnInteractableObjectSpawn(transform());
    SetEnabled(false);
}

} // namespace Talvik::PondRush
