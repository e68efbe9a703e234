#pragma once
// Draws what the simulated ad service shows: a full-screen ad (a labelled placeholder picture, a
// countdown, a close button once the timing allows it) and the banner at the bottom centre. While a
// full-screen ad is up the game clock stands still and no sound effect starts; both come back when
// it closes. The nodes are plain UI nodes on a top canvas, so the overlay runs headless too.
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"
#include "game/services/SimulatedAdSdk.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class JsonView;
class UiText;
} // namespace engine

namespace Talvik {

class LocalizationManager;

struct AdOverlaySettings {
    // Seconds from the start of a full-screen ad until its close button shows. A rewarded video
    // closed before its end pays nothing.
    float interstitialCloseDelay = 5.0f;
    float rewardedCloseDelay = 5.0f;
    // The service counts an ad's length in frame ticks; the countdown turns them into seconds.
    float framesPerSecond = 60.0f;

    // Throws engine::ContentError naming the field.
    static AdOverlaySettings FromJson(const engine::JsonView& v);
};

class AdOverlay : public engine::Cloneable<AdOverlay> {
public:
    SimulatedAdSdk* sdk = nullptr; // required, as are the six nodes below
    // Optional: without it the texts show their keys.
    LocalizationManager* localization = nullptr;
    AdOverlaySettings settings;
    // Stop the game clock and the sound effects while a full-screen ad is up.
    bool pauseGame = true;

    engine::GameObject* fullscreen = nullptr;
    engine::GameObject* closeButton = nullptr;
    engine::GameObject* banner = nullptr;
    engine::UiText* title = nullptr;
    engine::UiText* countdown = nullptr;
    engine::UiText* note = nullptr;
    // Fixed texts of the nodes and their keys, refreshed whenever an ad opens (the language may have changed).
    std::vector<std::pair<engine::UiText*, std::string>> fixedTexts;

    // The close button's press: ends the ad on screen when the timing allows it.
    void Close();
    bool closeAvailable() const;
    bool showingFullscreen() const { return _shown; }
    bool pausingGame() const { return _paused; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    std::string Text(const std::string& key) const;
    void Open();
    void Refresh();
    void Shut();
    void Pause(bool on);

    bool _shown = false;
    bool _paused = false;
    float _savedTimeScale = 1.0f;
    int _lastSeconds = -1;
    int _lastState = -1;
};

// The close button: a press on it asks the overlay to close the ad.
class AdCloseButton : public engine::Cloneable<AdCloseButton>, public engine::IPointerClickHandler {
public:
    AdOverlay* overlay = nullptr;
    void OnPointerClick(const engine::PointerEventData&) override {
        if (overlay != nullptr) overlay->Close();
    }
};

} // namespace Talvik
