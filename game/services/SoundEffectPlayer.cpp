#include "game/services/SoundEffectPlayer.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "game/services/SoundManager.h"

namespace Talvik {

void SoundEffectPlayer::OnEnable() {
    // Without playOnEnable a countdown cut short by a disable resumes where it stopped.
    if (playOnEnable) PlaySound();
}

void SoundEffectPlayer::PlaySound() {
    _timer = delay;
    if (_timer <= 0.0f) Play();
}

void SoundEffectPlayer::OnFrame() {
    if (_timer <= 0.0f) return;
    _timer -= time().deltaTime;
    if (_timer <= 0.0f) Play();
}

void SoundEffectPlayer::Play() {
    SoundManager* manager = soundManager != nullptr ? soundManager : SoundManager::Instance();
    if (manager != nullptr) manager->PlaySoundAtPosition(transform().position(), soundType, chooseRandom);
}

} // namespace Talvik
