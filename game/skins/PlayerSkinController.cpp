/*
 * Holds weak references to the player's ducks and pushes the profile's current skin to them, one
 * duck at registration and all of them on ApplyCurrentSkin. A change in the profile reaches the
 * ducks only through that second call.
 */
#include "game/skins/PlayerSkinController.h"

#include "engine/core/Log.h"
#include "game/profile/PlayerData.h"
#include "game/skins/UnitSkinBehaviour.h"

namespace Talvik::PondRush {

void PlayerSkinController::RegisterPlayerInstance(UnitSkinBehaviour* inst) {
    if (inst == nullptr) return;
    for (const auto& ref : _playerInstances)
        if (ref.Get() == inst) return;
    _playerInstances.emplace_back(inst);
    // The duck is already on the list, so one registered without a profile is still dressed by a
    // later ApplyCurrentSkin.
    if (playerData != nullptr)
        inst->ApplySkinById(playerData->CurrentSkinId());
    else
        engine::Log::Error("PlayerSkinController: no profile set, the duck keeps its skin");
}

void PlayerSkinController::ApplyCurrentSkin() {
    if (playerData == nullptr) {
        engine::Log::Error("PlayerSkinController: no profile set, nothing to apply");
        return;
    }
    const int id = playerData->CurrentSkinId();
    // A copy: dressing a duck may register another one.
    const auto instances = _playerInstances;
    for (const auto& ref : instances)
        if (UnitSkinBehaviour* inst = ref.Get()) inst->ApplySkinById(id);
}

} // namespace Talvik::PondRush
