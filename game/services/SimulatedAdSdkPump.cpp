/*
 * Passes each frame's deltaTime to the assigned service; a null sdk idles.
 */
#include "game/services/SimulatedAdSdkPump.h"

#include "engine/core/Time.h"
#include "game/services/SimulatedAdSdk.h"

namespace Talvik {

void SimulatedAdSdkPump::OnFrame() {
    if (sdk != nullptr) sdk->Tick(time().deltaTime);
}

} // namespace Talvik
