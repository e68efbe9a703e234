#pragma once
// A world with the ads manager on a simulated ad service whose loads answer after a fixed half
// second and fill only as scripted, so tests decide every outcome.
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/profile/PlayerData.h"
#include "game/services/AdsManager.h"
#include "game/services/IAdsAnalytics.h"
#include "game/services/SimulatedAdSdk.h"
#include "game/services/SimulatedAdSdkPump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ads_test {

inline const std::string kSdkKey = std::string(80, 'k') + "_Key42";
inline const std::string kRewardedUnit = "0123456789abcdef";
inline const std::string kInterUnit = "fedcba9876543210";
inline const std::string kBannerUnit = "00112233445566ff";

inline Talvik::AdsSettings Account() {
    Talvik::AdsSettings s;
    s.sdkKey = kSdkKey;
    s.rewardedAdUnitId = kRewardedUnit;
    s.interstitialAdUnitId = kInterUnit;
    s.bannerAdUnitId = kBannerUnit;
    return s;
}

inline Talvik::SimulatedAdSdkSettings ScriptedService() {
    Talvik::SimulatedAdSdkSettings s;
    for (Talvik::SimulatedAdFormat* f : {&s.rewarded, &s.interstitial, &s.banner}) {
        f->fillRate = 0.0f; // only scripted loads fill
        f->loadLatencyMin = f->loadLatencyMax = 0.5f;
        f->showFrames = 20;
    }
    s.bannerRefreshSeconds = 1000.0f;
    return s;
}

struct RecordingAnalytics final : Talvik::IAdsAnalytics {
    std::vector<std::string> calls;
    void OnAdsStarted(const Talvik::AdInfo& info, bool result) override {
        calls.push_back("started " + info.adFormat + (result ? " ok" : " failed"));
    }
    void OnAdsComplete(const Talvik::AdInfo& info, bool result) override {
        calls.push_back("complete " + info.adFormat + (result ? " ok" : " failed"));
    }
    void OnAdsViewed(int totalCount) override { calls.push_back("viewed " + std::to_string(totalCount)); }
};

class AdsFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.05f;

    AdsFixture() {
        ads.playerData = &profile;
        ads.analytics = &analytics;
        ads.CreateTimersObject(world).AddComponent<Talvik::SimulatedAdSdkPump>().sdk = &sdk;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
    void SetWins(int wins) {
        while (profile.CurrentWin() < wins) profile.OnWin();
    }
    // Initialised, with the first loads of every format answered.
    void Start() {
        ads.Initialize();
        Frames(1);
        Seconds(0.6f);
    }
    // Ready a format: the next load fills, and one is asked for now or at once after the show.
    void FillNext(Talvik::AdKind kind, int fills = 1) { sdk.ScriptLoads(kind, std::vector<bool>(fills, true)); }
    // Shows the rewarded video and runs frames until it has ended.
    void WatchRewarded(Talvik::SimulatedShowOutcome outcome) {
        sdk.ScriptShows(Talvik::AdKind::Rewarded, {outcome});
        ads.ShowRewarded();
        Frames(sdk.settings().rewarded.showFrames + 2);
    }

    engine::LogCapture log;
    engine::World world;
    engine::MemoryStore store;
    Talvik::PlayerData profile{store};
    Talvik::SimulatedAdSdk sdk{ScriptedService()};
    Talvik::AdsManager ads{sdk, Account()};
    RecordingAnalytics analytics;
};

} // namespace ads_test
