#include "game/skins/DMSkinsController.h"

#include "engine/core/Log.h"

namespace Talvik::PondRush {

void DMSkinsController::ApplySkins(engine::Random&) {
    // Filled in once the agent registry lands.
    engine::Log::Warning("DMSkinsController: ApplySkins is not wired yet");
}

} // namespace Talvik::PondRush
