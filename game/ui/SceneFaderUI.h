#pragma once
// The full-screen cover of a scene change: fades in, may show an interstitial, starts the scene load;
// on the fresh scene it fades out (after the interstitial closes, when one is on screen), is removed
// and tells the listeners of its fade-out channel.
#include "engine/scene/Component.h"
#include "game/ui/ITriggerAnimator.h"

#include <functional>

namespace engine {
class GameObject;
}

namespace Talvik {

class AdsManager;
class ScriptableEvent;
class TimerBehaviour;

class SceneFaderUI : public engine::Component {
public:
    // Plays the cover's fades: triggers "Appear" and "Disappear" (may be absent).
    ITriggerAnimator* animator = nullptr;
    engine::GameObject* root = nullptr;
    TimerBehaviour* timer = nullptr;
    float disableDelay = 1.0f;
    float sceneTransitionStart = 1.0f;
    // Starts the scene change (normally the game scene's load).
    std::function<void()> sceneTransitionEvent;
    AdsManager* adsManager = nullptr;
    ScriptableEvent* onFadeOut = nullptr;

    void Appear(bool showInterstitial);
    void Disappear();

    bool waitingForInterstitial() const { return _waitingForInterstitial; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    bool _waitingForInterstitial = false;
};

} // namespace Talvik
