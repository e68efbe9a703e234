/*
 * Runs the application's own ad setup in a world stepped at 60 frames per second, once with the
 * default configuration and once with a file that does not exist. The first must deliver a
 * rewarded video despite repeated scene loads; the second must stay uninitialised yet remain
 * usable without crashing.
 */
#include "app/AdsSetup.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/profile/PlayerData.h"

#include <gtest/gtest.h>

namespace {

// The app's ads on the shipped content: they initialise, load and survive scene loads.
TEST(AdsSetup, TheShippedConfigurationServesRewardedVideosAcrossSceneLoads) {
    engine::LogCapture log;
    engine::MemoryStore store;
    Talvik::PlayerData profile(store);
    engine::World world;
    world.RegisterScene("Main", [](engine::World& w) { w.CreateObject("Lobby"); });
    std::unique_ptr<pond::AdsServices> ads = pond::CreateAds(world, profile);
    ASSERT_NE(ads, nullptr);
    ads->manager->Initialize();
    world.LoadSceneNow("Main");
    bool ready = false;
    // At most 7200 frames, or 120 s of game time. The scene is reloaded on frame 0 and then every
    // 10 s, and availability is read after the reload, so the ads objects have to outlive the
    // scene's own objects.
    for (int frame = 0; frame < 60 * 120 && !ready; ++frame) {
        world.Step(1.0f / 60.0f);
        if (frame % 600 == 0) world.LoadSceneNow("Main");
        ready = ads->manager->IsRewardedAdsAvailable();
    }
    EXPECT_TRUE(log.Contains("ADS_MANAGER: Initialized!"));
    EXPECT_TRUE(ready) << "a rewarded video within two minutes of game time";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST(AdsSetup, ABrokenConfigurationLeavesAdsOff) {
    engine::LogCapture log;
    engine::MemoryStore store;
    Talvik::PlayerData profile(store);
    engine::World world;
    std::unique_ptr<pond::AdsServices> ads = pond::CreateAds(world, profile, "no_such_ads.json");
    ads->manager->Initialize();
    // Five seconds of frames give a late initialisation the chance to show itself.
    for (int frame = 0; frame < 300; ++frame) world.Step(1.0f / 60.0f);
    EXPECT_FALSE(ads->manager->IsRewardedAdsAvailable());
    EXPECT_FALSE(ads->sdk->IsInitialized());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ADS_MANAGER: ad settings not loaded"));
}

} // namespace
