/*
 * Creates the logging back-ends, hands them to the analytics front, and puts the play timer and
 * the review prompt on one object kept across scene loads. The returned object owns the back-ends
 * and the review service, while the front and the components get bare pointers to them. The
 * back-ends therefore have to exist before the front is initialised, and the front has to be shut
 * down before they are destroyed.
 */
#include "app/ServicesSetup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/LoggingAttributionAnalytics.h"
#include "game/services/LoggingJsonAnalytics.h"
#include "game/services/LoggingParamAnalytics.h"
#include "game/services/LoggingProgressionAnalytics.h"
#include "game/services/LoggingReviewService.h"
#include "game/services/LoggingSocialAnalytics.h"
#include "game/services/RateUsManager.h"
#include "game/services/TotalPlayTimer.h"

namespace pond {

namespace U = Talvik::Utils;

// The front is given the address of a member, so this object must stay where it was built; the
// unique_ptr passes on ownership without moving it.
GameServices::GameServices() { U::AnalyticsManager::Bind(&analytics); }

GameServices::~GameServices() {
    // Done in the body because members are destroyed after it, in reverse order: the back-ends
    // would go before the analytics object that points to them.
    analytics.Shutdown();
    // Unbinds only its own instance, so a later one that has bound itself stays in place.
    if (&U::AnalyticsManager::Current() == &analytics) U::AnalyticsManager::Bind(nullptr);
}

std::unique_ptr<GameServices> SetUpServices(engine::World& world, Talvik::PlayerData& playerData,
                                            engine::KeyValueStore& store, const U::ServicesSettings& settings) {
    auto services = std::make_unique<GameServices>();
    services->settings = settings;
    const U::AnalyticsKeys& keys = settings.analytics;
    services->progression = std::make_unique<U::LoggingProgressionAnalytics>(keys.progressionGameKey, keys.progressionSecretKey);
    services->json = std::make_unique<U::LoggingJsonAnalytics>();
    services->param = std::make_unique<U::LoggingParamAnalytics>(keys.paramAppId);
    services->social = std::make_unique<U::LoggingSocialAnalytics>(keys.socialAppId);
    services->attribution = std::make_unique<U::LoggingAttributionAnalytics>(keys.attributionDevKey, keys.attributionAppId);
    services->review = std::make_unique<U::LoggingReviewService>();

    U::AnalyticsBackends backends;
    backends.progression = services->progression.get();
    backends.json = services->json.get();
    backends.param = services->param.get();
    backends.social = services->social.get();
    backends.attribution = services->attribution.get();
    services->analytics.Initialize(backends, world.clock(), store);

    // Wired before their creation calls run.
    engine::World::BuildScope scope(world);
    engine::GameObject& object = world.CreateObject("Services");
    world.DontDestroyOnLoad(object);
    auto& timer = object.AddComponent<U::TotalPlayTimer>();
    timer.store = &store;
    auto& rateUs = object.AddComponent<U::RateUsManager>();
    rateUs.playerData = &playerData;
    rateUs.winsToShow = settings.winsToShow;
    rateUs.debugShowAlways = settings.debugShowAlways;
    // Borrowed from the services object, which is why that has to outlive this component.
    rateUs.reviewService = services->review.get();
    services->playTimer = &timer;
    services->rateUs = &rateUs;
    return services;
}

} // namespace pond
