/*
 * Passes the frame's delta time to the destroyer, after a Reset in OnStart that drops entries left
 * over.
 */
#include "game/look/FoamDestroyerMono.h"

#include "engine/core/Time.h"
#include "game/look/FoamDestroyer.h"

namespace Talvik::PondRush {

void FoamDestroyerMono::OnStart() {
    if (foamDestroyer != nullptr) foamDestroyer->Reset();
}

void FoamDestroyerMono::OnFrame() {
    if (foamDestroyer != nullptr) foamDestroyer->UpdateFoam(time().deltaTime);
}

} // namespace Talvik::PondRush
