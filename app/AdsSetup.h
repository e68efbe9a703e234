#pragma once
// The ads manager for the whole run, on the simulated ad service.
#include "game/services/AdsManager.h"
#include "game/services/AdsSettings.h"
#include "game/services/IAdsAnalytics.h"
#include "game/services/SimulatedAdSdk.h"

#include <memory>
#include <string>

namespace engine {
class World;
}

namespace Talvik {
class PlayerData;
}

namespace pond {

struct AdsServices {
    std::unique_ptr<Talvik::SimulatedAdSdk> sdk;
    std::unique_ptr<Talvik::IAdsAnalytics> analytics;
    std::unique_ptr<Talvik::AdsManager> manager;
};

// Reads the account and the simulation from contentFile (a bad file leaves ads off, logged), and
// puts the manager's timers and the service's tick on an "AdsManager" object that survives scene
// loads. That object's components point into the returned services, so the world must not be
// stepped once they are gone. Initialize() of the manager is left to the launch scene.
std::unique_ptr<AdsServices> CreateAds(engine::World& world, Talvik::PlayerData& playerData,
                                       const std::string& contentFile = "ads.json");

} // namespace pond
