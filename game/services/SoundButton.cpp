#include "game/services/SoundButton.h"

#include "engine/scene/Transform.h"
#include "game/services/SoundManager.h"

namespace Talvik {

void SoundButton::Play(SoundEffectType type) {
    SoundManager* manager = soundManager != nullptr ? soundManager : SoundManager::Instance();
    // Buttons walk their clips in order, so a quick series of taps does not repeat one variant.
    if (manager != nullptr) manager->PlaySoundAtPosition(transform().position(), type, false);
}

} // namespace Talvik
