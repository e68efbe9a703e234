#pragma once
// Wraps the ad service for the whole run: keeps one rewarded video and one interstitial loaded
// (failed loads retry with a growing pause), paces interstitials by wins and by a pause after every
// full-screen ad, shows the lobby banner, and hands each rewarded result to the one screen waiting
// for it.
#include "engine/core/WeakRef.h"
#include "game/services/AdInfo.h"
#include "game/services/AdsSettings.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace Talvik {

class IAdSdk;
class IAdsAnalytics;
class PlayerData;
class TimerBehaviour;

class AdsManager {
public:
    AdsManager(IAdSdk& sdk, const AdsSettings& settings);
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    // Wiring. Without a profile no interstitial or banner shows and views are not counted.
    PlayerData* playerData = nullptr;
    IAdsAnalytics* analytics = nullptr;
    int interstitialLevel = 2;
    int bannerLevel = 3;

    // The one rewarded-result slot: true = reward earned, false = closed without reward. The slot is
    // emptied before its handler runs, and a video that paid out reports nothing at its close, so
    // each video's result reaches exactly one screen, once.
    std::function<void(bool)> RewardedAdsDidFinish;
    // Called once when the next interstitial closes (or fails to show); emptied before it runs.
    std::function<void()> OnInterstitialClose;

    // Creates the object that holds the reload and block timers; it survives scene loads. Call once,
    // before Initialize.
    engine::GameObject& CreateTimersObject(engine::World& world);

    void Initialize();
    bool IsBusy() const { return _isBusy; }
    bool IsRewardedAdsAvailable() const;
    void ShowRewarded();
    bool CanShowInterstitial() const;
    void ShowInterstitial();
    bool CanShowBanner() const;
    void ShowBanner();
    void HideBanner();

    const std::string& bannerAdUnitId() const { return _bannerAdUnitId; }
    int rewardedRetryAttempt() const { return _rewRetryAttempt; }
    int interstitialRetryAttempt() const { return _intRetryAttempt; }
    bool isBlockedByTimer() const { return _isBlockedByTimer; }
    bool bannerIsLoaded() const { return _bannerIsLoaded; }
    // From ShowRewarded until that video closed or failed to show.
    bool rewardedOpen() const { return _rewardedOpen; }
    // Interstitials that reached the screen over the run.
    int interstitialsDisplayed() const { return _interstitialsDisplayed; }
    // Seconds until the next scheduled reload of the format; negative when none is pending.
    float pendingRewardedReload() const;
    float pendingInterstitialReload() const;

private:
    void OnSdkInitialized();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    void LoadInterstitial();
    void LoadRewardedAd();
    float RetryDelay(int attempt) const;
    void StartBlockingTimer();
    void CountView();
    void FinishRewarded(bool success);
    void ReleaseInterstitialWaiter();

    void OnInterstitialLoadFailed(const AdError& error);
    void OnInterstitialDisplayFailed(const AdError& error, const AdInfo& adInfo);
    void OnInterstitialHidden(const AdInfo& adInfo);
    void OnRewardedLoadFailed(const AdError& error);
    void OnRewardedDisplayFailed(const AdError& error, const AdInfo& adInfo);
    void OnRewardedReceivedReward(const AdInfo& adInfo);
    void OnRewardedHidden(const AdInfo& adInfo);
    void OnBannerLoaded(const AdInfo& adInfo);
    void OnBannerLoadFailed(const AdError& error);

    IAdSdk& _sdk;
    std::string _sdkKey;
    float _blockSeconds;
    int _retryMaxExponent;

    bool _isBusy = false;
    // The video on screen has paid out: its close reports nothing more.
    bool _rewardDelivered = false;
    engine::WeakRef<TimerBehaviour> _intTimer;
    engine::WeakRef<TimerBehaviour> _intBlockTimer;
    engine::WeakRef<TimerBehaviour> _rewTimer;
    bool _isBlockedByTimer = false;
    const std::string _rewAdUnitId;
    int _rewRetryAttempt = 0;
    const std::string _intAdUnitId;
    int _intRetryAttempt = 0;
    const std::string _bannerAdUnitId;
    bool _bannerIsLoaded = false;
    bool _rewardedOpen = false;
    int _interstitialsDisplayed = 0;
};

} // namespace Talvik
