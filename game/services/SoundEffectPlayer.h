#pragma once
// Plays one effect type from its object's position: when enabled (optionally after a delay) or on request.
#include "engine/scene/Component.h"
#include "game/services/SoundEffectType.h"

namespace Talvik {

class SoundManager;

class SoundEffectPlayer : public engine::Cloneable<SoundEffectPlayer> {
public:
    SoundEffectType soundType = SoundEffectType::none;
    float delay = 0.0f;
    bool playOnEnable = true;
    bool chooseRandom = true;
    // Wired when the template is built; the live manager when left empty.
    SoundManager* soundManager = nullptr;

    // Starts the countdown from delay (or plays at once when there is none), whatever playOnEnable says.
    void PlaySound();
    float timeLeft() const { return _timer; }

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void Play();
    float _timer = 0.0f;
};

} // namespace Talvik
