#pragma once
// The ad mediation service as the game uses it. The real service lives behind this on devices;
// SimulatedAdSdk stands in everywhere else.
#include "game/services/AdCallbacks.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace Talvik {

enum class BannerPosition { TopCenter, BottomCenter };

class IAdSdk {
public:
    virtual ~IAdSdk() = default;

    // Start-up: the key first, then InitializeSdk; the callback comes once the service is ready.
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void SetInitializedCallback(std::function<void()> callback) = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    // Setting callbacks replaces the earlier set of that format.
    virtual void SetInterstitialCallbacks(FullscreenAdCallbacks callbacks) = 0;
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                  const std::string& customData) = 0;

    virtual void SetRewardedCallbacks(FullscreenAdCallbacks callbacks) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                const std::string& customData) = 0;

    // A created banner loads (and refreshes) by itself; it is seen only between Show and Hide.
    virtual void SetBannerCallbacks(BannerAdCallbacks callbacks) = 0;
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, const glm::vec4& colour) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
};

} // namespace Talvik
