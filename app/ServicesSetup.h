#pragma once
// The services that live for the whole run: the analytics fan-out with its back-ends, the play timer
// and the review prompt. Created once, before the first scene loads.
#include "game/services/AnalyticsManager.h"
#include "game/services/IReviewService.h"
#include "game/services/ServicesSettings.h"

#include <memory>

namespace engine {
class KeyValueStore;
class World;
} // namespace engine

namespace Talvik {
class PlayerData;
}

namespace Talvik::Utils {
class IAttributionAnalytics;
class IJsonAnalytics;
class IParamAnalytics;
class IProgressionAnalytics;
class ISocialAnalytics;
class RateUsManager;
class TotalPlayTimer;
} // namespace Talvik::Utils

namespace pond {

class GameServices {
public:
    // Binds the analytics front to this run's own instance.
    GameServices();
    // Detaches the analytics front from the back-ends before they go; the front falls back to its spare.
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    Talvik::Utils::ServicesSettings settings;
    // What AnalyticsManager's static front reports to while this run lives.
    Talvik::Utils::AnalyticsManager::Service analytics;
    std::unique_ptr<Talvik::Utils::IProgressionAnalytics> progression;
    std::unique_ptr<Talvik::Utils::IJsonAnalytics> json;
    std::unique_ptr<Talvik::Utils::IParamAnalytics> param;
    std::unique_ptr<Talvik::Utils::ISocialAnalytics> social;
    std::unique_ptr<Talvik::Utils::IAttributionAnalytics> attribution;
    std::unique_ptr<Talvik::Utils::IReviewService> review;

    // On the "Services" object, which survives scene loads.
    Talvik::Utils::RateUsManager* rateUs = nullptr;
    Talvik::Utils::TotalPlayTimer* playTimer = nullptr;
};

// Builds the logging back-ends from content/services.json, initialises the analytics front, and puts
// the play timer and the review prompt on a root object kept across scene loads. The returned
// services must outlive the world's components (declare them before the world). `store` is the
// profile's store.
std::unique_ptr<GameServices> SetUpServices(engine::World& world, Talvik::PlayerData& playerData,
                                            engine::KeyValueStore& store,
                                            const Talvik::Utils::ServicesSettings& settings =
                                                Talvik::Utils::ServicesSettings::Load());

} // namespace pond
