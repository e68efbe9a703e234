/*
 * Mirrors the ad service's state onto UI nodes by polling it once per frame. OnFrame compares the
 * service with _shown and calls Open or Shut on a change, then Refresh while an ad is up. Close
 * only asks the service to end the ad; the nodes and the game clock follow when a later frame sees
 * it gone. Pause keeps the time scale between Open and Shut.
 */
#include "game/services/AdOverlay.h"

#include "engine/content/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RequiredRefs.h"
#include "engine/scene/World.h"
#include "engine/ui/UiText.h"
#include "game/services/LocalizationManager.h"
#include "game/services/SoundManager.h"

#include <algorithm>
#include <cmath>

namespace Talvik {

namespace {

enum class OverlayState { Playing = 0, Closable = 1, Finished = 2 };

// Replaces the first {0} only; a text without the marker comes back unchanged.
std::string Fill(std::string text, const std::string& value) {
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

} // namespace

AdOverlaySettings AdOverlaySettings::FromJson(const engine::JsonView& v) {
    if (!v.isObject()) v.Fail("must be an object");
    AdOverlaySettings s;
    auto seconds = [&v](const char* key, float fallback) {
        const float value = v.Float(key, fallback);
        // Written as a negated range test so that NaN, which fails both comparisons, is rejected
        // too.
        if (!(value >= 0.0f && value <= 600.0f)) v[key].Fail("must be between 0 and 600 seconds");
        return value;
    };
    s.interstitialCloseDelay = seconds("interstitialCloseDelay", s.interstitialCloseDelay);
    s.rewardedCloseDelay = seconds("rewardedCloseDelay", s.rewardedCloseDelay);
    s.framesPerSecond = v.Float("framesPerSecond", s.framesPerSecond);
    // The minimum of 1 also keeps the division in Refresh away from zero.
    if (!(s.framesPerSecond >= 1.0f && s.framesPerSecond <= 1000.0f))
        v["framesPerSecond"].Fail("must be between 1 and 1000");
    return s;
}

std::string AdOverlay::Text(const std::string& key) const {
    return localization != nullptr ? localization->GetText(key) : key;
}

void AdOverlay::OnCreate() {
    engine::CheckRequired(*this, "AdOverlay",
                          {{"sdk", sdk},
                           {"fullscreen", fullscreen},
                           {"closeButton", closeButton},
                           {"banner", banner},
                           {"title", title},
                           {"countdown", countdown},
                           {"note", note}});
}

void AdOverlay::OnStart() {
    fullscreen->SetActive(false);
    banner->SetActive(false);
}

// An overlay destroyed in the middle of an ad gives the clock and the sound back here; when
// nothing is paused this does nothing.
void AdOverlay::OnDestroy() { Pause(false); }

bool AdOverlay::closeAvailable() const {
    if (!wired() || !sdk->isShowing()) return false;
    if (sdk->shownFinished()) return true;
    const float delay =
        sdk->shownKind() == AdKind::Rewarded ? settings.rewardedCloseDelay : settings.interstitialCloseDelay;
    // Delays are compared in frames: at 60 frames per second a delay of 5 s needs 300 watched
    // frames, so an ad of 1800 frames can be closed once 1500 are left.
    const int watched = sdk->shownFramesTotal() - sdk->shownFramesLeft();
    return static_cast<float>(watched) >= delay * settings.framesPerSecond;
}

void AdOverlay::Close() {
    if (closeAvailable()) sdk->CloseShownAd();
}

void AdOverlay::OnFrame() {
    const bool fullscreenUp = sdk->isShowing() && sdk->shownKind() != AdKind::Banner;
    // Open runs before Refresh in the same frame, so a new ad never appears with the countdown of
    // the previous one.
    if (fullscreenUp && !_shown) Open();
    if (!fullscreenUp && _shown) Shut();
    if (_shown) Refresh();
    // The banner sits under a full-screen ad: an ad on top hides it.
    const bool bannerUp = sdk->bannerShown() && !_shown;
    if (banner->activeSelf() != bannerUp) banner->SetActive(bannerUp);
}

void AdOverlay::Open() {
    _shown = true;
    // Neither a second count nor a state is ever -1, so the next Refresh writes the countdown, the
    // button and the note.
    _lastSeconds = -1;
    _lastState = -1;
    for (auto& [text, key] : fixedTexts)
        if (text != nullptr) text->SetText(Text(key));
    title->SetText(Text(sdk->shownKind() == AdKind::Rewarded ? "ad_rewarded_video" : "ad_interstitial"));
    fullscreen->SetActive(true);
    Pause(true);
}

void AdOverlay::Refresh() {
    const bool rewarded = sdk->shownKind() == AdKind::Rewarded;
    // Rounded up, so a started second still counts: at 60 frames per second 61 frames left show 2,
    // 60 show 1 and 0 show 0.
    const int seconds =
        static_cast<int>(std::ceil(static_cast<float>(sdk->shownFramesLeft()) / settings.framesPerSecond));
    const OverlayState state = sdk->shownFinished() ? OverlayState::Finished
                               : closeAvailable()  ? OverlayState::Closable
                                                   : OverlayState::Playing;
    if (seconds != _lastSeconds) {
        countdown->SetText(state == OverlayState::Finished
                               ? std::string()
                               : Fill(Text(rewarded ? "ad_reward_in" : "ad_ends_in"), std::to_string(seconds)));
    }
    if (static_cast<int>(state) != _lastState) {
        closeButton->SetActive(state != OverlayState::Playing);
        std::string key;
        // Only rewarded videos get a note; an interstitial leaves the key empty, which clears the
        // text.
        if (rewarded && state == OverlayState::Finished) key = "ad_reward_granted";
        if (rewarded && state == OverlayState::Closable) key = "ad_close_no_reward";
        note->SetText(key.empty() ? std::string() : Text(key));
    }
    _lastSeconds = seconds;
    _lastState = static_cast<int>(state);
}

void AdOverlay::Shut() {
    _shown = false;
    fullscreen->SetActive(false);
    Pause(false);
}

void AdOverlay::Pause(bool on) {
    // A second Pause(true) must stop here: it would save the scale of 0 as the one to restore, and
    // the game would stay frozen.
    if (!pauseGame || on == _paused) return;
    _paused = on;
    engine::Time& time = world().time();
    if (on) {
        _savedTimeScale = time.timeScale;
        time.timeScale = 0.0f;
    } else {
        time.timeScale = _savedTimeScale;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->SetPaused(on);
}

} // namespace Talvik
