/*
 * Covers the screen around a scene change in two halves. Appear shows the cover and, after a
 * delay, starts the ad and the scene change; OnStart in a fresh scene runs Disappear, at once or
 * when the interstitial closes. Without a timer the delayed part of either half runs immediately.
 */
#include "game/ui/SceneFaderUI.h"

#include "engine/core/WeakRef.h"
#include "engine/scene/GameObject.h"
#include "game/core/ScriptableEvent.h"
#include "game/core/TimerBehaviour.h"
#include "game/services/AdsManager.h"

namespace Talvik {

void SceneFaderUI::OnStart() {
    if (adsManager != nullptr && adsManager->IsBusy()) {
        _waitingForInterstitial = true;
        // The ad may close after this fader is gone, so the callback holds it weakly.
        engine::WeakRef<SceneFaderUI> self(this);
        adsManager->OnInterstitialClose = [self, ads = adsManager] {
            ads->OnInterstitialClose = nullptr;
            if (!self) return;
            self->_waitingForInterstitial = false;
            self->Disappear();
        };
        return;
    }
    Disappear();
}

void SceneFaderUI::OnDestroy() {
    // The ads manager outlives the scene: leave no callback into a gone fader behind.
    if (_waitingForInterstitial && adsManager != nullptr) adsManager->OnInterstitialClose = nullptr;
}

void SceneFaderUI::Appear(bool showInterstitial) {
    if (root != nullptr) root->SetActive(true);
    if (animator != nullptr) animator->SetTrigger("Appear");
    auto change = [this, showInterstitial] {
        // The ad comes before the scene change, because a fader starting in the next scene asks
        // whether the manager is busy.
        if (showInterstitial && adsManager != nullptr) adsManager->ShowInterstitial();
        if (sceneTransitionEvent) sceneTransitionEvent();
    };
    if (timer != nullptr)
        timer->StartTimer(sceneTransitionStart, change);
    else
        change();
}

void SceneFaderUI::Disappear() {
    if (animator != nullptr) animator->SetTrigger("Disappear");
    auto removeCover = [this] {
        // The cover is off before listeners hear of the fade-out.
        if (root != nullptr) root->SetActive(false);
        if (onFadeOut != nullptr) onFadeOut->Invoke();
    };
    if (timer != nullptr)
        timer->StartTimer(disableDelay, removeCover);
    else
        removeCover();
}

} // namespace Talvik
