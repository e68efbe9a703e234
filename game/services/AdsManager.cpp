/*
 * Drives the ad service through callbacks and timers. Initialize checks the key and starts the
 * service, whose answer sets up each format that has an ad unit id; full-screen formats register
 * callbacks and then load. A failed load schedules another through that format's timer, and a
 * closed or undisplayable ad requests the next one. The show methods test their conditions
 * themselves and do nothing when these fail. The timers call back into this object, and so does
 * the service, so it must outlive their use of it. Call CreateTimersObject before Initialize, or
 * retries and the interstitial pause have no timer to run on.
 */
#include "game/services/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/TimerBehaviour.h"
#include "game/profile/PlayerData.h"
#include "game/services/IAdSdk.h"
#include "game/services/IAdsAnalytics.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Talvik {

namespace {

// Empty when the configured value is malformed, so that format stays off instead of asking the
// service for an ad unit that cannot exist.
std::string CheckedAdUnit(const std::string& id, const char* what) {
    // An empty id passes without an error: it is how a format is left unconfigured, and later
    // calls test for it.
    if (id.empty() || AdsSettings::IsValidAdUnitId(id)) return id;
    engine::Log::Error(std::string("ADS_MANAGER: the ") + what + " ad unit id " + MaskAdIdentifier(id) +
                       " is not 16 lower-case hexadecimal digits; that format stays off");
    return {};
}

} // namespace

// The ids are checked once here and are const, so a format rejected now stays off for the life of
// the manager. The exponent is held within 0 to 16, which caps a retry delay at 65536 seconds.
AdsManager::AdsManager(IAdSdk& sdk, const AdsSettings& settings)
    : interstitialLevel(settings.interstitialLevel),
      bannerLevel(settings.bannerLevel),
      _sdk(sdk),
      _sdkKey(settings.sdkKey),
      _blockSeconds(settings.interstitialBlockSeconds),
      _retryMaxExponent(std::clamp(settings.retryMaxExponent, 0, 16)),
      _rewAdUnitId(CheckedAdUnit(settings.rewardedAdUnitId, "rewarded")),
      _intAdUnitId(CheckedAdUnit(settings.interstitialAdUnitId, "interstitial")),
      _bannerAdUnitId(CheckedAdUnit(settings.bannerAdUnitId, "banner")) {}

engine::GameObject& AdsManager::CreateTimersObject(engine::World& world) {
    engine::GameObject& holder = world.CreateObject("AdsManager");
    world.DontDestroyOnLoad(holder);
    auto make = [&holder](engine::WeakRef<TimerBehaviour>& slot) {
        auto& timer = holder.AddComponent<TimerBehaviour>();
        // Each timer is stopped as soon as it is added, so no reload counts as pending until a
        // StartTimer call.
        timer.StopTimer();
        slot.Reset(&timer);
    };
    make(_intTimer);
    make(_intBlockTimer);
    make(_rewTimer);
    return holder;
}

void AdsManager::Initialize() {
    _isBusy = false;
    // A malformed key returns before the service is started, so no callback is registered and no
    // ad is ever requested.
    if (!AdsSettings::IsValidSdkKey(_sdkKey)) {
        engine::Log::Error("ADS_MANAGER: the SDK key " + MaskAdIdentifier(_sdkKey) +
                           " is not 86 letters, digits or underscores; ads stay off");
        return;
    }
    // The callback goes in before InitializeSdk so that the end of the start-up cannot be missed.
    _sdk.SetInitializedCallback([this] { OnSdkInitialized(); });
    _sdk.SetSdkKey(_sdkKey);
    _sdk.InitializeSdk();
    engine::Log::Info("ADS_MANAGER: Initialize start");
}

void AdsManager::OnSdkInitialized() {
    _isBusy = false;
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
    engine::Log::Info("ADS_MANAGER: Initialized!");
}

// --- Loading and retry ----------------------------------------------------------------------

float AdsManager::RetryDelay(int attempt) const {
    // The delay is 2 to the power of the attempt, in seconds: the first failure waits 2, the third
    // 8. With a maximum exponent of 6, the sixth and later ones wait 64.
    return std::ldexp(1.0f, std::min(_retryMaxExponent, attempt));
}

float AdsManager::pendingRewardedReload() const {
    // A timer that is gone and one that is not ticking both read as nothing pending.
    TimerBehaviour* t = _rewTimer.Get();
    return t != nullptr && t->IsTicking() ? t->currentTime() : -1.0f;
}

float AdsManager::pendingInterstitialReload() const {
    TimerBehaviour* t = _intTimer.Get();
    return t != nullptr && t->IsTicking() ? t->currentTime() : -1.0f;
}

void AdsManager::LoadInterstitial() {
    if (!_intAdUnitId.empty()) _sdk.LoadInterstitial(_intAdUnitId);
}

void AdsManager::LoadRewardedAd() {
    if (!_rewAdUnitId.empty()) _sdk.LoadRewardedAd(_rewAdUnitId);
}

void AdsManager::OnInterstitialLoadFailed(const AdError&) {
    // Raised before the delay is computed, so the first retry uses attempt 1; a successful load
    // sets it back to 0.
    ++_intRetryAttempt;
    TimerBehaviour* timer = _intTimer.Get();
    if (timer == nullptr) {
        engine::Log::Error("ADS_MANAGER: no reload timer, the interstitial is not loaded again");
        return;
    }
    // Starting replaces a pending reload, so at most one is ever scheduled.
    timer->StartTimer(RetryDelay(_intRetryAttempt), [this] { LoadInterstitial(); });
}

void AdsManager::OnRewardedLoadFailed(const AdError&) {
    // Rewarded videos have their own counter and timer, so failures of one format do not lengthen
    // the waits of the other.
    ++_rewRetryAttempt;
    TimerBehaviour* timer = _rewTimer.Get();
    if (timer == nullptr) {
        engine::Log::Error("ADS_MANAGER: no reload timer, the rewarded video is not loaded again");
        return;
    }
    timer->StartTimer(RetryDelay(_rewRetryAttempt), [this] { LoadRewardedAd(); });
}

void AdsManager::StartBlockingTimer() {
    _isBlockedByTimer = true;
    TimerBehaviour* timer = _intBlockTimer.Get();
    if (timer == nullptr) {
        // Without a timer the block would never end; better no pause than no interstitials.
        engine::Log::Error("ADS_MANAGER: no block timer, interstitials are not paused");
        _isBlockedByTimer = false;
        return;
    }
    // A further full-screen ad during the pause starts the full length again instead of adding a
    // second timer.
    timer->StartTimer(_blockSeconds, [this] { _isBlockedByTimer = false; });
}

// --- Set-up ---------------------------------------------------------------------------------

void AdsManager::InitializeInterstitialAds() {
    if (_intAdUnitId.empty()) return;
    FullscreenAdCallbacks c;
    c.loaded = [this](const std::string& id, const AdInfo&) {
        // Every callback compares the id first, so an event for another ad unit changes nothing
        // here.
        if (id != _intAdUnitId) return;
        engine::Log::Info("===ADS: INTER LOADED");
        _intRetryAttempt = 0;
    };
    c.loadFailed = [this](const std::string& id, const AdError& e) {
        if (id == _intAdUnitId) OnInterstitialLoadFailed(e);
    };
    c.displayed = [this](const std::string& id, const AdInfo& info) {
        if (id != _intAdUnitId) return;
        // Counted on the service's report rather than in ShowInterstitial, so an ad that failed to
        // display is left out.
        ++_interstitialsDisplayed;
        if (analytics != nullptr) analytics->OnAdsStarted(info, true);
    };
    c.displayFailed = [this](const std::string& id, const AdError& e, const AdInfo& info) {
        if (id == _intAdUnitId) OnInterstitialDisplayFailed(e, info);
    };
    c.hidden = [this](const std::string& id, const AdInfo& info) {
        if (id == _intAdUnitId) OnInterstitialHidden(info);
    };
    _sdk.SetInterstitialCallbacks(std::move(c));
    // The reset comes before the load: a service that reports a failed load at once must find its
    // retry scheduled, not cancelled right after.
    _intRetryAttempt = 0;
    if (TimerBehaviour* t = _intTimer.Get()) t->StopTimer();
    if (TimerBehaviour* t = _intBlockTimer.Get()) t->StopTimer();
    // The stopped block timer will not run its handler, which is what normally clears this flag;
    // without this line interstitials would stay blocked.
    _isBlockedByTimer = false;
    LoadInterstitial();
}

void AdsManager::InitializeRewardedAds() {
    if (_rewAdUnitId.empty()) return;
    // As with interstitials, the counter and the timer are reset before the load. The block timer
    // is left alone, since it paces interstitials only.
    _rewRetryAttempt = 0;
    if (TimerBehaviour* t = _rewTimer.Get()) t->StopTimer();
    FullscreenAdCallbacks c;
    c.loaded = [this](const std::string& id, const AdInfo&) {
        if (id == _rewAdUnitId) _rewRetryAttempt = 0;
    };
    c.loadFailed = [this](const std::string& id, const AdError& e) {
        if (id == _rewAdUnitId) OnRewardedLoadFailed(e);
    };
    c.displayed = [this](const std::string& id, const AdInfo& info) {
        if (id == _rewAdUnitId && analytics != nullptr) analytics->OnAdsStarted(info, true);
    };
    c.displayFailed = [this](const std::string& id, const AdError& e, const AdInfo& info) {
        if (id == _rewAdUnitId) OnRewardedDisplayFailed(e, info);
    };
    c.rewardReceived = [this](const std::string& id, const AdReward&, const AdInfo& info) {
        if (id == _rewAdUnitId) OnRewardedReceivedReward(info);
    };
    c.hidden = [this](const std::string& id, const AdInfo& info) {
        if (id == _rewAdUnitId) OnRewardedHidden(info);
    };
    _sdk.SetRewardedCallbacks(std::move(c));
    LoadRewardedAd();
}

void AdsManager::InitializeBannerAds() {
    // Cleared before the id test, so without an ad unit CanShowBanner stays false and ShowBanner
    // never passes an empty id on.
    _bannerIsLoaded = false;
    if (_bannerAdUnitId.empty()) return;
    _sdk.CreateBanner(_bannerAdUnitId, BannerPosition::BottomCenter);
    _sdk.SetBannerBackgroundColor(_bannerAdUnitId, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    BannerAdCallbacks c;
    c.loaded = [this](const std::string& id, const AdInfo& info) {
        if (id == _bannerAdUnitId) OnBannerLoaded(info);
    };
    c.loadFailed = [this](const std::string& id, const AdError& e) {
        if (id == _bannerAdUnitId) OnBannerLoadFailed(e);
    };
    _sdk.SetBannerCallbacks(std::move(c));
}

// --- Showing --------------------------------------------------------------------------------

bool AdsManager::IsRewardedAdsAvailable() const {
    return !_rewAdUnitId.empty() && _sdk.IsRewardedAdReady(_rewAdUnitId);
}

void AdsManager::ShowRewarded() {
    // With no video ready this returns without calling or emptying RewardedAdsDidFinish, so a
    // caller should test IsRewardedAdsAvailable before it waits for a result.
    if (!IsRewardedAdsAvailable()) return;
    // Both flags are set before the service is called, so its callbacks find the state of this
    // video and not of the last one.
    _rewardDelivered = false;
    _rewardedOpen = true;
    _sdk.ShowRewardedAd(_rewAdUnitId, "", "");
}

bool AdsManager::CanShowInterstitial() const {
    // The profile is tested before it is read. With interstitialLevel at 2, a CurrentWin of 1 is
    // refused and 2 is accepted, provided an ad is ready and the pause is over.
    return !_intAdUnitId.empty() && _sdk.IsInterstitialReady(_intAdUnitId) && playerData != nullptr &&
           playerData->CurrentWin() >= interstitialLevel && !_isBlockedByTimer;
}

void AdsManager::ShowInterstitial() {
    if (!CanShowInterstitial()) return;
    engine::Log::Info("Show Interstitial");
    // Busy until it closes: the next scene keeps its cover on until then.
    _isBusy = true;
    _sdk.ShowInterstitial(_intAdUnitId, "", "");
}

bool AdsManager::CanShowBanner() const {
    return playerData != nullptr && playerData->CurrentWin() >= bannerLevel && _bannerIsLoaded;
}

void AdsManager::ShowBanner() {
    // A request made before the banner has loaded is dropped, not remembered; the caller has to
    // ask again later.
    if (CanShowBanner()) _sdk.ShowBanner(_bannerAdUnitId);
}

void AdsManager::HideBanner() {
    // Needs only an ad unit, not a loaded banner, because OnBannerLoadFailed calls it after
    // clearing the loaded flag.
    if (!_bannerAdUnitId.empty()) _sdk.HideBanner(_bannerAdUnitId);
}

// --- Results --------------------------------------------------------------------------------

void AdsManager::CountView() {
    if (playerData == nullptr) return;
    // The profile counts first, so the total sent to analytics includes this view.
    playerData->OnAdsViewed();
    if (analytics != nullptr) analytics->OnAdsViewed(playerData->TotalAdsViewed());
}

void AdsManager::FinishRewarded(bool success) {
    // Taken out first: the handler may put a new one in (another video), which must survive.
    std::function<void(bool)> handler = std::move(RewardedAdsDidFinish);
    // A moved-from std::function may still hold something, so the slot is emptied explicitly;
    // otherwise the same handler could run twice.
    RewardedAdsDidFinish = nullptr;
    if (handler) handler(success);
}

void AdsManager::ReleaseInterstitialWaiter() {
    // Emptied before the call for the same reason as in FinishRewarded: the waiter may register
    // another one.
    std::function<void()> waiter = std::move(OnInterstitialClose);
    OnInterstitialClose = nullptr;
    if (waiter) waiter();
}

void AdsManager::OnRewardedDisplayFailed(const AdError&, const AdInfo& adInfo) {
    _rewardedOpen = false;
    LoadRewardedAd();
    if (analytics != nullptr) analytics->OnAdsStarted(adInfo, false);
    _isBusy = false;
}

void AdsManager::OnRewardedReceivedReward(const AdInfo& adInfo) {
    _isBusy = false;
    engine::Log::Info("ADS: OnRewardedAdReceivedRewardEvent");
    // Set before the handler runs and read in OnRewardedHidden, which would otherwise report the
    // paid video as closed without reward.
    _rewardDelivered = true;
    FinishRewarded(true);
    // A video that paid out also pauses interstitials and counts as a view; one closed early does
    // neither, since OnRewardedHidden makes no such calls.
    StartBlockingTimer();
    CountView();
    if (analytics != nullptr) analytics->OnAdsComplete(adInfo, true);
}

void AdsManager::OnRewardedHidden(const AdInfo& adInfo) {
    _isBusy = false;
    _rewardedOpen = false;
    engine::Log::Info("ADS: OnRewardedAdHiddenEvent");
    // A handler put in after the reward waits for the next video, not for this one's close.
    if (!_rewardDelivered) FinishRewarded(false);
    // The flag belongs to one video, so it is cleared as soon as that video has closed.
    _rewardDelivered = false;
    LoadRewardedAd();
    if (analytics != nullptr) analytics->OnAdsComplete(adInfo, false);
}

void AdsManager::OnInterstitialDisplayFailed(const AdError&, const AdInfo& adInfo) {
    LoadInterstitial();
    if (analytics != nullptr) analytics->OnAdsStarted(adInfo, false);
    // Busy ends before the waiter runs, so a waiter that asks IsBusy gets false. No pause starts
    // and no view is counted, as nothing was shown.
    _isBusy = false;
    // A cover waiting for this ad to close would otherwise wait for ever.
    ReleaseInterstitialWaiter();
}

void AdsManager::OnInterstitialHidden(const AdInfo& adInfo) {
    LoadInterstitial();
    // The pause starts before the waiter runs, so a waiter that asks for another interstitial at
    // once is refused while the block timer exists.
    StartBlockingTimer();
    _isBusy = false;
    ReleaseInterstitialWaiter();
    engine::Log::Info("Interstitial Did Finish");
    CountView();
    if (analytics != nullptr) analytics->OnAdsComplete(adInfo, true);
}

void AdsManager::OnBannerLoaded(const AdInfo& adInfo) {
    // The level test avoids building the string when Info lines are not wanted.
    if (engine::Log::Wants(engine::LogLevel::Info)) engine::Log::Info("ADS: Banner loaded: " + adInfo.ToString());
    // Loading only permits the banner; it reaches the screen through a later ShowBanner.
    _bannerIsLoaded = true;
}

void AdsManager::OnBannerLoadFailed(const AdError& error) {
    if (engine::Log::Wants(engine::LogLevel::Info)) engine::Log::Info("ADS: Banner load failed: " + error.ToString());
    // ShowBanner is refused from here until the service reports a load again; this class schedules
    // no retry for banners.
    _bannerIsLoaded = false;
    HideBanner();
}

} // namespace Talvik
