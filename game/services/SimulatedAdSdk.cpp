/*
 * Simulates an ad service: fills, delays and show outcomes come from scripts or from a seeded
 * random source. A unit moves from Idle through Loading and Ready to Showing and back to Idle,
 * while a banner reloads in a loop and is never Ready or Showing. Calls change a unit's state and
 * queue their answers; Tick advances the timers and then delivers the queue, so callbacks run from
 * Tick and not inside the call that caused them. Loads fail until InitializeSdk has been called
 * and its latency has passed.
 */
#include "game/services/SimulatedAdSdk.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "game/services/AdsSettings.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace Talvik {

namespace {

const char* FormatName(AdKind kind) {
    switch (kind) {
    case AdKind::Rewarded: return "REWARDED";
    case AdKind::Interstitial: return "INTER";
    case AdKind::Banner: return "BANNER";
    }
    return "UNKNOWN";
}

SimulatedAdFormat FormatFromJson(const engine::JsonView& v, SimulatedAdFormat f) {
    if (!v.isObject()) v.Fail("must be an object");
    auto rate = [&v](const char* key, float fallback) {
        float r = v.Float(key, fallback);
        // The negated form also rejects NaN, for which both comparisons are false.
        if (!(r >= 0.0f && r <= 1.0f)) v[key].Fail("must be between 0 and 1");
        return r;
    };
    // f comes in holding the defaults, so a key left out of the JSON keeps its value.
    f.fillRate = rate("fillRate", f.fillRate);
    f.closeEarlyRate = rate("closeEarlyRate", f.closeEarlyRate);
    f.displayFailureRate = rate("displayFailureRate", f.displayFailureRate);
    if (v.Has("loadLatency")) {
        glm::vec2 l = v["loadLatency"].AsVec2();
        // [2, 1] is refused because the maximum lies below the minimum; [1, 1] is accepted.
        if (!(l.x >= 0.0f && l.y >= l.x)) v["loadLatency"].Fail("must be [min, max] seconds with 0 <= min <= max");
        f.loadLatencyMin = l.x;
        f.loadLatencyMax = l.y;
    }
    f.showFrames = v.Int("showFrames", f.showFrames, {1, 100000});
    f.revenue = v.Float("revenue", static_cast<float>(f.revenue));
    if (!(f.revenue >= 0.0)) v["revenue"].Fail("must be 0 or more");
    return f;
}

} // namespace

SimulatedAdSdkSettings SimulatedAdSdkSettings::FromJson(const engine::JsonView& root) {
    SimulatedAdSdkSettings s;
    if (!root.isObject()) root.Fail("must be an object");
    const int seed = root.Int("seed", 1, {0, INT32_MAX});
    // The range above excludes negative numbers, so widening to unsigned keeps the value.
    s.seed = static_cast<std::uint64_t>(seed);
    s.initLatency = root.Float("initLatency", s.initLatency);
    if (!(s.initLatency >= 0.0f)) root["initLatency"].Fail("must be 0 or more seconds");
    s.bannerRefreshSeconds = root.Float("bannerRefreshSeconds", s.bannerRefreshSeconds);
    if (!(s.bannerRefreshSeconds > 0.0f)) root["bannerRefreshSeconds"].Fail("must be above 0 seconds");
    if (root.Has("rewarded")) s.rewarded = FormatFromJson(root["rewarded"], s.rewarded);
    if (root.Has("interstitial")) s.interstitial = FormatFromJson(root["interstitial"], s.interstitial);
    if (root.Has("banner")) s.banner = FormatFromJson(root["banner"], s.banner);
    return s;
}

SimulatedAdSdkSettings SimulatedAdSdkSettings::Load(const std::string& relativePath) {
    try {
        return FromJson(engine::ContentFile::Load(relativePath).root()["simulation"]);
    } catch (const engine::ContentError& e) {
        // The ad settings hold keys: the error is cut before any quoted value (see AdsSettings).
        engine::ReportContentFallback("SimulatedAdSdk", AdsSettings::LoggableError(e.what()),
                                      "simulation settings not loaded, using defaults");
        return SimulatedAdSdkSettings{};
    }
}

SimulatedAdSdk::SimulatedAdSdk(SimulatedAdSdkSettings settings)
    : _settings(std::move(settings)), _random(_settings.seed) {
    // A frame's answers and calls: banners refresh during a match, and telling them allocates nothing.
    constexpr std::size_t kEventsRoom = 16;
    // Tick swaps the two vectors, so each serves as the queue in turn and both need the room.
    _events.reserve(kEventsRoom);
    _delivering.reserve(kEventsRoom);
}

const SimulatedAdFormat& SimulatedAdSdk::Format(AdKind kind) const {
    switch (kind) {
    case AdKind::Rewarded: return _settings.rewarded;
    case AdKind::Interstitial: return _settings.interstitial;
    case AdKind::Banner: break;
    }
    // Banner leaves the switch to share this return with any value outside the enum.
    return _settings.banner;
}

void SimulatedAdSdk::InitializeSdk() {
    if (_initializing || _initialized) return;
    // A rejected key leaves both flags unset, so a later call with a valid key can still start the
    // SDK.
    if (!AdsSettings::IsValidSdkKey(_sdkKey)) {
        engine::Log::Error("SimulatedAdSdk: SDK key " + MaskAdIdentifier(_sdkKey) + " rejected; not initialised");
        return;
    }
    _initializing = true;
    _initLeft = _settings.initLatency;
}

void SimulatedAdSdk::Load(AdKind kind, const std::string& adUnitId) {
    // Counted before any check, so requests that are refused or ignored below count as well.
    ++_loadRequests[static_cast<int>(kind)];
    if (!_initialized) {
        Post([this, kind, adUnitId] {
            if (auto& cb = Callbacks(kind).loadFailed) cb(adUnitId, AdError{kNotInitializedCode, "SDK not initialised"});
        });
        return;
    }
    Unit& unit = _units[adUnitId];
    // Only an idle unit takes on the requested kind. A unit that is loading, ready or showing
    // keeps its own, and a request of another kind ends in the error below.
    if (unit.state == State::Idle) unit.kind = kind;
    if (unit.kind != kind) {
        engine::Log::Error(std::string("SimulatedAdSdk: ad unit ") + MaskAdIdentifier(adUnitId) + " is not a " +
                           FormatName(kind) + " unit");
        return;
    }
    // A unit that is loading, holds an ad or shows one answers nothing new.
    if (unit.state != State::Idle) return;
    StartLoad(unit, 0.0f);
}

// Settles the outcome now; Tick reveals it once timeLeft has run out. With a delay of 30 and
// latencies from 0.5 to 1.5 the answer is due after 30.5 to 31.5 seconds. The latency is drawn in
// either case, but a scripted fill takes the place of the second draw and so shifts the random
// numbers that follow.
void SimulatedAdSdk::StartLoad(Unit& unit, float delay) {
    const SimulatedAdFormat& f = Format(unit.kind);
    unit.timeLeft = delay + _random.Range(f.loadLatencyMin, f.loadLatencyMax);
    std::deque<bool>& script = _loadScripts[static_cast<int>(unit.kind)];
    if (!script.empty()) {
        unit.fill = script.front();
        script.pop_front();
    } else {
        unit.fill = _random.Chance(f.fillRate);
    }
    unit.state = State::Loading;
}

// Called by Tick when a load's time is up. Each answer takes a new number, one without an ad too:
// with _creatives at 3 a rewarded unit gets "sim_REWARDED_3" and "sim-creative-3".
void SimulatedAdSdk::AnswerLoad(const std::string& id, Unit& unit) {
    const SimulatedAdFormat& f = Format(unit.kind);
    ++_creatives;
    // The unit's ad is written in place: its texts keep their room from one answer to the next.
    AdInfo& info = unit.info;
    info.adUnitIdentifier.assign(id);
    info.adFormat.assign(FormatName(unit.kind));
    info.networkName.assign("Simulated");
    char text[Unit::kTextRoom];
    std::snprintf(text, sizeof text, "sim_%s_%d", FormatName(unit.kind), _creatives);
    info.networkPlacement.assign(text);
    std::snprintf(text, sizeof text, "sim-creative-%d", _creatives);
    info.creativeIdentifier.assign(text);
    info.placement.clear();
    info.revenue = f.revenue;
    if (unit.kind == AdKind::Banner) {
        // Has to come before StartLoad, which overwrites unit.fill with the outcome of the next
        // load.
        PostAnswer(id, unit, unit.fill);
        // Banners refresh by themselves, whatever the answer was.
        StartLoad(unit, _settings.bannerRefreshSeconds);
        return;
    }
    // Set before the answer is delivered, so a loaded callback can call Show straight away and a
    // failed one can call Load.
    unit.state = unit.fill ? State::Ready : State::Idle;
    PostAnswer(id, unit, unit.fill);
}

// Takes the outcome as a parameter and not from unit.fill, which for a banner already holds the
// next load's result by the time the event is delivered.
void SimulatedAdSdk::DeliverAnswer(const std::string& id, const Unit& unit, bool loaded) {
    if (unit.kind == AdKind::Banner) {
        if (loaded) {
            if (auto& cb = _bannerCallbacks.loaded) cb(id, unit.info);
        } else if (auto& cb = _bannerCallbacks.loadFailed) {
            cb(id, _noFill);
        }
        return;
    }
    if (loaded) {
        if (auto& cb = Callbacks(unit.kind).loaded) cb(id, unit.info);
    } else if (auto& cb = Callbacks(unit.kind).loadFailed) {
        cb(id, _noFill);
    }
}

bool SimulatedAdSdk::IsReady(AdKind kind, const std::string& adUnitId) const {
    // A lookup with find does not create a unit for an unknown id, as operator[] would.
    auto it = _units.find(adUnitId);
    return it != _units.end() && it->second.kind == kind && it->second.state == State::Ready;
}

bool SimulatedAdSdk::isLoading(const std::string& adUnitId) const {
    auto it = _units.find(adUnitId);
    return it != _units.end() && it->second.state == State::Loading;
}

void SimulatedAdSdk::Show(AdKind kind, const std::string& adUnitId, const std::string& placement) {
    // A refusal leaves the unit untouched: an ad that is ready stays ready while another one is
    // showing.
    if (!IsReady(kind, adUnitId) || isShowing()) {
        // Refused, as a real service does, with a display failure: whoever waits for the ad hears of it.
        AdInfo info;
        info.adUnitIdentifier = adUnitId;
        info.adFormat = FormatName(kind);
        info.placement = placement;
        const AdError error{kDisplayFailedCode, isShowing() ? "Another ad is showing" : "No ad ready"};
        Post([this, kind, adUnitId, error, info] {
            if (auto& cb = Callbacks(kind).displayFailed) cb(adUnitId, error, info);
        });
        return;
    }
    Unit& unit = _units[adUnitId];
    const SimulatedAdFormat& f = Format(kind);
    std::deque<SimulatedShowOutcome>& script = _showScripts[static_cast<int>(kind)];
    if (!script.empty()) {
        unit.outcome = script.front();
        script.pop_front();
    } else {
        // Both numbers are drawn every time, so the sequence does not depend on the rates.
        const bool fails = _random.Chance(f.displayFailureRate);
        const bool closes = _random.Chance(f.closeEarlyRate);
        // A display failure outranks closing early, and only a rewarded ad closes early by chance:
        // an interstitial that draws it still counts as completed.
        unit.outcome = fails ? SimulatedShowOutcome::DisplayFailed
                       : (closes && kind == AdKind::Rewarded) ? SimulatedShowOutcome::ClosedEarly
                                                                : SimulatedShowOutcome::Completed;
    }
    unit.info.placement = placement;
    // The queued calls carry their own copy, so they keep the details of this show even if the
    // unit loads again before delivery.
    const AdInfo info = unit.info;
    if (unit.outcome == SimulatedShowOutcome::DisplayFailed) {
        // A failed display uses the ad up; the unit has to be loaded again before the next Show.
        unit.state = State::Idle;
        const AdError error{kDisplayFailedCode, "Failed to display"};
        Post([this, kind, adUnitId, error, info] {
            if (auto& cb = Callbacks(kind).displayFailed) cb(adUnitId, error, info);
        });
        return;
    }
    unit.state = State::Showing;
    // A person watching decides about closing early themselves.
    if (_viewerCloses && unit.outcome == SimulatedShowOutcome::ClosedEarly) unit.outcome = SimulatedShowOutcome::Completed;
    // An early close lasts half the frames: 9 gives 4. With 1 the half is 0 and max raises it to
    // 1, since Tick only counts down from a value above 0.
    unit.framesLeft = unit.outcome == SimulatedShowOutcome::ClosedEarly ? std::max(1, f.showFrames / 2)
                                                                        : f.showFrames;
    // Keeps the full length even when the ad will close early.
    unit.framesTotal = f.showFrames;
    _shownUnit = adUnitId;
    Post([this, kind, adUnitId, info] {
        if (auto& cb = Callbacks(kind).displayed) cb(adUnitId, info);
        // Revenue is reported right after the display, whether or not the ad is later watched to
        // the end.
        if (auto& cb = Callbacks(kind).revenuePaid) cb(adUnitId, info);
    });
}

// Frees the unit and _shownUnit before its events are delivered, so a reward or hidden callback
// can already load or show another ad. The reward goes out ahead of the hidden call and only for a
// completed rewarded ad.
void SimulatedAdSdk::EndShow(const std::string& id, Unit& unit, bool completed) {
    unit.state = State::Idle;
    _shownUnit.clear();
    const AdKind kind = unit.kind;
    const AdInfo info = unit.info;
    Post([this, kind, id, info, completed] {
        if (kind == AdKind::Rewarded && completed)
            if (auto& cb = Callbacks(kind).rewardReceived) cb(id, AdReward{"reward", 1}, info);
        if (auto& cb = Callbacks(kind).hidden) cb(id, info);
    });
}

void SimulatedAdSdk::CloseShownAd() {
    if (!isShowing()) return;
    // A copy is needed because EndShow clears _shownUnit and still uses its id parameter
    // afterwards.
    const std::string id = _shownUnit;
    Unit& unit = _units[id];
    // Frames left over mean the viewer closed early, so the show ends as not completed and no
    // reward is sent.
    if (unit.framesLeft > 0) {
        EndShow(id, unit, false);
        return;
    }
    // Watched to the end: the reward (if any) has gone out already, only the close is left.
    unit.state = State::Idle;
    _shownUnit.clear();
    const AdKind kind = unit.kind;
    const AdInfo info = unit.info;
    Post([this, kind, id, info] { if (auto& cb = Callbacks(kind).hidden) cb(id, info); });
}

AdKind SimulatedAdSdk::shownKind() const {
    auto it = _units.find(_shownUnit);
    // Banner stands for "nothing showing" here; it cannot be mistaken for a real answer because
    // Show refuses banners.
    return it != _units.end() ? it->second.kind : AdKind::Banner;
}

int SimulatedAdSdk::shownFramesTotal() const {
    auto it = _units.find(_shownUnit);
    return it != _units.end() ? it->second.framesTotal : 0;
}

int SimulatedAdSdk::shownFramesLeft() const {
    auto it = _units.find(_shownUnit);
    return it != _units.end() ? std::max(0, it->second.framesLeft) : 0;
}

void SimulatedAdSdk::ClickShownAd() {
    if (!isShowing()) return;
    const std::string id = _shownUnit;
    const Unit& unit = _units[id];
    const AdKind kind = unit.kind;
    const AdInfo info = unit.info;
    // A click neither ends the show nor changes its frame count.
    Post([this, kind, id, info] { if (auto& cb = Callbacks(kind).clicked) cb(id, info); });
}

void SimulatedAdSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    ++_loadRequests[static_cast<int>(AdKind::Banner)];
    if (!_initialized) {
        Post([this, adUnitId] {
            if (auto& cb = _bannerCallbacks.loadFailed) cb(adUnitId, AdError{kNotInitializedCode, "SDK not initialised"});
        });
        return;
    }
    // There is one banner at a time. Without the erase the former unit would go on refreshing in
    // Tick and reporting answers.
    if (!_bannerUnit.empty() && _bannerUnit != adUnitId) _units.erase(_bannerUnit);
    _bannerUnit = adUnitId;
    _bannerPosition = position;
    Unit& unit = _units[adUnitId];
    unit.kind = AdKind::Banner;
    StartLoad(unit, 0.0f);
}

void SimulatedAdSdk::SetBannerBackgroundColor(const std::string& adUnitId, const glm::vec4& colour) {
    if (adUnitId == _bannerUnit) _bannerBackground = colour;
}

void SimulatedAdSdk::ShowBanner(const std::string& adUnitId) {
    if (adUnitId == _bannerUnit) _bannerShown = true;
}

void SimulatedAdSdk::HideBanner(const std::string& adUnitId) {
    // Changes visibility only: a hidden banner goes on loading and refreshing.
    if (adUnitId == _bannerUnit) _bannerShown = false;
}

void SimulatedAdSdk::ScriptLoads(AdKind kind, const std::vector<bool>& fills) {
    auto& script = _loadScripts[static_cast<int>(kind)];
    // Added behind what is left of earlier scripts. After {true, false} the next load of this kind
    // fills, the one after it does not, and then random draws resume.
    script.insert(script.end(), fills.begin(), fills.end());
}

void SimulatedAdSdk::ScriptShows(AdKind kind, const std::vector<SimulatedShowOutcome>& outcomes) {
    auto& script = _showScripts[static_cast<int>(kind)];
    script.insert(script.end(), outcomes.begin(), outcomes.end());
}

void SimulatedAdSdk::Tick(float deltaSeconds) {
    if (_initializing) {
        _initLeft -= deltaSeconds;
        // Even with an initLatency of 0 the start-up completes in the next Tick and not inside
        // InitializeSdk.
        if (_initLeft <= 0.0f) {
            _initializing = false;
            _initialized = true;
            Post([this] {
                if (_onInitialized) {
                    // The copy keeps the running function alive if the callback replaces
                    // _onInitialized.
                    std::function<void()> callback = _onInitialized;
                    callback();
                }
            });
        }
    }
    // Answers are only queued inside this loop, so no callback can add or erase units while the
    // container is being walked.
    for (auto& [id, unit] : _units) {
        if (unit.state == State::Loading) {
            unit.timeLeft -= deltaSeconds;
            // A long frame gives one answer per unit at most; time beyond zero is not carried over
            // to a banner's next load.
            if (unit.timeLeft <= 0.0f) AnswerLoad(id, unit);
        } else if (unit.state == State::Showing && unit.framesLeft > 0) {
            // Counts ticks, not seconds: from 3 the third tick reaches 0 and goes on below. A unit
            // left at 0 for the viewer to close no longer enters this branch, so its reward is
            // paid once.
            if (--unit.framesLeft > 0) continue;
            if (!_viewerCloses) {
                EndShow(id, unit, unit.outcome == SimulatedShowOutcome::Completed);
            } else if (unit.kind == AdKind::Rewarded) {
                // Watched to the end: paid now, closed when the viewer says so.
                const AdInfo info = unit.info;
                Post([this, id, info] {
                    if (auto& cb = _rewarded.rewardReceived) cb(id, AdReward{"reward", 1}, info);
                });
            }
        }
    }
    // Callbacks run last and may load or show again; what they cause is delivered next frame.
    _delivering.swap(_events);
    // Callbacks add to _events while this loop walks _delivering, so the vector being walked does
    // not grow under it.
    for (Event& event : _delivering) {
        if (event.unit != nullptr) DeliverAnswer(*event.id, *event.unit, event.loaded);
        else if (event.call) event.call();
    }
    // clear keeps the capacity, so the next swap hands the reserved room back to the queue.
    _delivering.clear();
}

} // namespace Talvik
