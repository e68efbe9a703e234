/*
 * Assembles the ad services for a run and ties them together with raw pointers. Settings for the
 * manager and for the simulated service come from the same content file. The manager works on the
 * service and reports through the analytics adapter, while a pump on the manager's timers object
 * is given the same service.
 */
#include "app/AdsSetup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/SimulatedAdSdkPump.h"

namespace pond {

namespace {

// The ads manager's reports go to the analytics front.
class AnalyticsAdsReports final : public Talvik::IAdsAnalytics {
public:
    void OnAdsStarted(const Talvik::AdInfo& adInfo, bool result) override {
        Talvik::Utils::AnalyticsManager::OnAdsStarted(adInfo, result);
    }
    void OnAdsComplete(const Talvik::AdInfo& adInfo, bool result) override {
        Talvik::Utils::AnalyticsManager::OnAdsComplete(adInfo, result);
    }
    void OnAdsViewed(int totalCount) override { Talvik::Utils::AnalyticsManager::OnAdsViewed(totalCount); }
};

} // namespace

std::unique_ptr<AdsServices> CreateAds(engine::World& world, Talvik::PlayerData& playerData,
                                       const std::string& contentFile) {
    // The struct declares sdk and analytics before manager, so the manager is destroyed first,
    // while the two objects it points to still exist. Keep that order when adding members.
    auto ads = std::make_unique<AdsServices>();
    const Talvik::AdsSettings settings = Talvik::AdsSettings::Load(contentFile);
    ads->sdk = std::make_unique<Talvik::SimulatedAdSdk>(Talvik::SimulatedAdSdkSettings::Load(contentFile));
    ads->analytics = std::make_unique<AnalyticsAdsReports>();
    ads->manager = std::make_unique<Talvik::AdsManager>(*ads->sdk, settings);
    ads->manager->playerData = &playerData;
    ads->manager->analytics = ads->analytics.get();
    engine::GameObject& holder = ads->manager->CreateTimersObject(world);
    holder.AddComponent<Talvik::SimulatedAdSdkPump>().sdk = ads->sdk.get();
    return ads;
}

} // namespace pond
