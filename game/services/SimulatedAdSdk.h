#pragma once
// A stand-in ad service for desktop runs and tests. It is deterministic: fills and latencies come
// from its own seeded generator (so ads never shift the game's random sequence), or from scripts
// that tests queue. Loads take game seconds; a shown ad stays up for a number of frame ticks.
// Callbacks are delivered from Tick, never from inside the call that caused them.
#include "engine/core/Random.h"
#include "game/services/IAdSdk.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class JsonView;
}

namespace Talvik {

enum class AdKind { Rewarded = 0, Interstitial = 1, Banner = 2 };

struct SimulatedAdFormat {
    float fillRate = 1.0f;        // chance that a load finds an ad
    float loadLatencyMin = 0.5f;  // game seconds from the request to its answer
    float loadLatencyMax = 1.5f;
    int showFrames = 600;         // frame ticks from display to the end of the ad
    float closeEarlyRate = 0.0f;  // rewarded: chance the viewer closes halfway (no reward)
    float displayFailureRate = 0.0f;
    double revenue = 0.01;        // reported per impression
};

struct SimulatedAdSdkSettings {
    std::uint64_t seed = 1;
    float initLatency = 0.0f;           // game seconds until the service reports itself ready
    float bannerRefreshSeconds = 30.0f; // a banner loads again this long after each answer
    SimulatedAdFormat rewarded;
    SimulatedAdFormat interstitial;
    SimulatedAdFormat banner;

    // Throws engine::ContentError naming the field.
    static SimulatedAdSdkSettings FromJson(const engine::JsonView& root);
    // The "simulation" section of the ads file; logs and returns the defaults when it is bad.
    static SimulatedAdSdkSettings Load(const std::string& relativePath = "ads.json");
};

enum class SimulatedShowOutcome { Completed, ClosedEarly, DisplayFailed };

class SimulatedAdSdk final : public IAdSdk {
public:
    static constexpr int kNoFillCode = 204;
    static constexpr int kNotInitializedCode = -1;
    static constexpr int kDisplayFailedCode = -23;

    explicit SimulatedAdSdk(SimulatedAdSdkSettings settings = {});

    void SetSdkKey(const std::string& sdkKey) override { _sdkKey = sdkKey; }
    void SetInitializedCallback(std::function<void()> callback) override { _onInitialized = std::move(callback); }
    void InitializeSdk() override;
    bool IsInitialized() const override { return _initialized; }

    void SetInterstitialCallbacks(FullscreenAdCallbacks callbacks) override { _interstitial = std::move(callbacks); }
    void LoadInterstitial(const std::string& adUnitId) override { Load(AdKind::Interstitial, adUnitId); }
    bool IsInterstitialReady(const std::string& adUnitId) const override {
        return IsReady(AdKind::Interstitial, adUnitId);
    }
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement, const std::string&) override {
        Show(AdKind::Interstitial, adUnitId, placement);
    }

    void SetRewardedCallbacks(FullscreenAdCallbacks callbacks) override { _rewarded = std::move(callbacks); }
    void LoadRewardedAd(const std::string& adUnitId) override { Load(AdKind::Rewarded, adUnitId); }
    bool IsRewardedAdReady(const std::string& adUnitId) const override { return IsReady(AdKind::Rewarded, adUnitId); }
    // Showing without a ready ad, or while another is on screen, ends in a display failure.
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement, const std::string&) override {
        Show(AdKind::Rewarded, adUnitId, placement);
    }

    void SetBannerCallbacks(BannerAdCallbacks callbacks) override { _bannerCallbacks = std::move(callbacks); }
    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, const glm::vec4& colour) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

    // One frame: answers due loads, runs shown ads on, delivers the callbacks.
    void Tick(float deltaSeconds);

    // Scripts, used before the generator: whether the next loads of a kind find an ad, and how the
    // next shows of a kind end.
    void ScriptLoads(AdKind kind, const std::vector<bool>& fills);
    void ScriptShows(AdKind kind, const std::vector<SimulatedShowOutcome>& outcomes);
    // The viewer closes the ad on screen now: a rewarded video closed before its end pays nothing.
    void CloseShownAd();
    void ClickShownAd();

    // With a person watching (the desktop), a full-screen ad that reached its end stays up until the
    // viewer closes it, and the drawn chance of closing early is left to the viewer. Off (headless,
    // tests): ads end by themselves after their frames.
    void SetViewerClosesAds(bool on) { _viewerCloses = on; }
    bool viewerClosesAds() const { return _viewerCloses; }
    // The full-screen ad on screen: its kind, its length and frames left (0 once it has run to its end).
    AdKind shownKind() const;
    int shownFramesTotal() const;
    int shownFramesLeft() const;
    bool shownFinished() const { return isShowing() && shownFramesLeft() <= 0; }

    SimulatedAdSdkSettings& settings() { return _settings; }
    int loadRequests(AdKind kind) const { return _loadRequests[static_cast<int>(kind)]; }
    bool isLoading(const std::string& adUnitId) const;
    bool isShowing() const { return !_shownUnit.empty(); }
    bool bannerShown() const { return _bannerShown; }
    bool bannerCreated() const { return !_bannerUnit.empty(); }
    BannerPosition bannerPosition() const { return _bannerPosition; }
    const glm::vec4& bannerBackground() const { return _bannerBackground; }

private:
    enum class State { Idle, Loading, Ready, Showing };
    struct Unit {
        AdKind kind = AdKind::Rewarded;
        State state = State::Idle;
        float timeLeft = 0.0f; // loading: seconds to the answer
        int framesLeft = 0;    // showing: frames to the end
        int framesTotal = 0;   // showing: the ad's length
        bool fill = false;     // loading: whether the answer is an ad
        SimulatedShowOutcome outcome = SimulatedShowOutcome::Completed;
        // The unit's last answer, written in place (see AnswerLoad); its texts get their room when
        // the unit is first asked for, so answers during a match allocate nothing.
        AdInfo info;
        static constexpr std::size_t kTextRoom = 48;
        Unit() {
            for (std::string* text : {&info.adUnitIdentifier, &info.adFormat, &info.networkName,
                                      &info.networkPlacement, &info.creativeIdentifier})
                text->reserve(kTextRoom);
        }
    };

    const SimulatedAdFormat& Format(AdKind kind) const;
    FullscreenAdCallbacks& Callbacks(AdKind kind) { return kind == AdKind::Rewarded ? _rewarded : _interstitial; }
    void Load(AdKind kind, const std::string& adUnitId);
    bool IsReady(AdKind kind, const std::string& adUnitId) const;
    void Show(AdKind kind, const std::string& adUnitId, const std::string& placement);
    void StartLoad(Unit& unit, float delay);
    void AnswerLoad(const std::string& id, Unit& unit);
    void EndShow(const std::string& id, Unit& unit, bool completed);
    void Post(std::function<void()> event) { _events.push_back({std::move(event), nullptr, nullptr, false}); }
    // A load's answer, told from the unit's own record (its id is the unit's key, its ad the unit's
    // info), so answering allocates nothing.
    void PostAnswer(const std::string& id, Unit& unit, bool loaded) { _events.push_back({nullptr, &id, &unit, loaded}); }
    void DeliverAnswer(const std::string& id, const Unit& unit, bool loaded);

    SimulatedAdSdkSettings _settings;
    engine::Random _random;
    std::string _sdkKey;
    std::function<void()> _onInitialized;
    bool _initializing = false;
    bool _initialized = false;
    float _initLeft = 0.0f;

    FullscreenAdCallbacks _rewarded;
    FullscreenAdCallbacks _interstitial;
    BannerAdCallbacks _bannerCallbacks;

    std::map<std::string, Unit> _units;
    std::string _shownUnit;
    std::string _bannerUnit;
    bool _bannerShown = false;
    BannerPosition _bannerPosition = BannerPosition::BottomCenter;
    glm::vec4 _bannerBackground{0.0f};

    std::deque<bool> _loadScripts[3];
    std::deque<SimulatedShowOutcome> _showScripts[3];
    int _loadRequests[3] = {0, 0, 0};
    int _creatives = 0;
    bool _viewerCloses = false;
    // Posted in order: a call, or a load's answer (when unit is set).
    struct Event {
        std::function<void()> call;
        const std::string* id;
        Unit* unit;
        bool loaded;
    };
    std::vector<Event> _events;
    // The batch being delivered (see Tick); the two take turns, keeping their room.
    std::vector<Event> _delivering;
    const AdError _noFill{kNoFillCode, "No Fill"};
};

} // namespace Talvik
