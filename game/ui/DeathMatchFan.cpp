/*
 * Plays a spectator's reaction to a kill event. OnEvent picks the particles and draws a delay,
 * then wakes the component; OnFrame counts the delay down, plays them once and stops ticking on
 * the next frame. A null _pending means nothing is waiting.
 */
#include "game/ui/DeathMatchFan.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "game/match/DeathMatchAgentAnimator.h"

namespace Talvik::PondRush {

void DeathMatchFan::OnEnable() {
    if (playerKill != nullptr) playerKill->Subscribe(this);
}

void DeathMatchFan::OnDisable() {
    if (playerKill != nullptr) playerKill->Unsubscribe(this);
    _pending = nullptr;
}

void DeathMatchFan::OnEvent(ScriptableEvent& e) {
    // A new kill replaces a reaction still waiting, so at most one is pending.
    _pending = nullptr;
    engine::Random& draws = random != nullptr ? *random : world().random();
    _delayLeft = draws.Range(0.0f, maxDelay);
    if (e.Parameter) {
        if (unitAnimator != nullptr) unitAnimator->SetTrigger("win");
        _pending = happyParticles;
    } else {
        _pending = sadParticles;
    }
    WakeInPlace();
}

void DeathMatchFan::OnFrame() {
    // Nothing to wait for until the next kill wakes it.
    if (_pending == nullptr) {
        SetTicking(false);
        return;
    }
    _delayLeft -= time().deltaTime;
    if (_delayLeft > 0.0f) return;
    engine::ParticleSystem* particles = _pending;
    // Cleared before playing, so the effect starts once per event.
    _pending = nullptr;
    particles->Play();
}

} // namespace Talvik::PondRush
