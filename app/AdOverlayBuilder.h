#pragma once
// The on-screen side of the simulated ad service: the overlay built from content/ui/ad_overlay.json
// on an object that survives scene loads.
#include <string>

namespace engine {
class World;
}

namespace Talvik {
class AdOverlay;
class LocalizationManager;
class SimulatedAdSdk;
} // namespace Talvik

namespace pond {

// A malformed layout is logged and leaves the ads undrawn (they still run); returns nullptr then.
Talvik::AdOverlay* BuildAdOverlay(engine::World& world, Talvik::SimulatedAdSdk& sdk,
                                  Talvik::LocalizationManager* localization,
                                  const std::string& contentFile = "ui/ad_overlay.json");

} // namespace pond
