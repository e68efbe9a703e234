#pragma once
// A spectator by the pool: cheers (win trigger at once, happy particles a moment later) when the player
// kills, sulks (sad particles) when the player is killed. Each figure reacts after its own random delay.
#include "engine/scene/Component.h"
#include "game/core/ScriptableEvent.h"

namespace engine {
class ParticleSystem;
class Random;
} // namespace engine

namespace Talvik::PondRush {

class IAnimationParameters;

class DeathMatchFan : public engine::Cloneable<DeathMatchFan>, public ScriptableEvent::IListener {
public:
    ScriptableEvent* playerKill = nullptr;
    IAnimationParameters* unitAnimator = nullptr; // may be absent
    engine::ParticleSystem* happyParticles = nullptr;
    engine::ParticleSystem* sadParticles = nullptr;
    float maxDelay = 0.5f;
    // The delays' draws; none: the world's generator.
    engine::Random* random = nullptr;

    void OnEvent(ScriptableEvent& e) override;

    bool waiting() const { return _pending != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    engine::ParticleSystem* _pending = nullptr;
    float _delayLeft = 0.0f;
};

} // namespace Talvik::PondRush
