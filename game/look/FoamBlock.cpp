/*
 * Turns a kill-tagged contact into the end of a block. Kill hands the block to the destroyer for
 * shrinking and reports its cell to the controller, which calls ShowShadow and ActivateCollider on
 * neighbouring blocks. OnCreate has to come first, since its stored cell is what the controller is
 * told.
 */
#include "game/look/FoamBlock.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/look/FoamController.h"
#include "game/look/FoamDestroyer.h"
#include "game/services/Vibrator.h"

#include <algorithm>

namespace Talvik::PondRush {

void FoamBlock::OnCreate(int x, int y) {
    _gridCoordinates = {x, y};
    if (foamCollider != nullptr) foamCollider->SetEnabled(false);
}

void FoamBlock::ActivateCollider() {
    if (foamCollider != nullptr && !_killed) foamCollider->SetEnabled(true);
}

void FoamBlock::ShowShadow(bool value) {
    if (foamShadow != nullptr) foamShadow->SetActive(value);
}

bool FoamBlock::colliderActive() const { return foamCollider != nullptr && foamCollider->enabled(); }

bool FoamBlock::shadowShown() const { return foamShadow != nullptr && foamShadow->activeSelf(); }

void FoamBlock::OnTriggerEnter(engine::Collider& other) {
    if (std::find(killTags.begin(), killTags.end(), other.gameObject().tag()) == killTags.end()) return;
    Kill();
}

// The flag is set last, so the controller and the vibration are reached on the first call only;
// the destroyer itself ignores a block that is already shrinking.
void FoamBlock::Kill() {
    if (foamCollider != nullptr) foamCollider->SetEnabled(false);
    if (foamDestroyer != nullptr) foamDestroyer->StartDestroyFoamBlock(*this);
    // Killed once: a second contact in the same pass finds the cell already empty and changes nothing.
    if (!_killed && foamController != nullptr) foamController->OnDestroyFoamBlock(_gridCoordinates.x, _gridCoordinates.y);
    if (!_killed) Vibrator::Vibrate(Vibrator::VibrationType::FoamBlockDestroyed);
    _killed = true;
}

void FoamBlock::OnDestroy() {
    // After a kill the cell is already empty, so this changes nothing.
    if (foamController != nullptr) foamController->ForgetBlock(this, _gridCoordinates.x, _gridCoordinates.y);
}

} // namespace Talvik::PondRush
