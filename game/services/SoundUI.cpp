/*
 * Shows the sound manager's switch when enabled and flips it on toggle, doing nothing when there
 * is no manager.
 */
#include "game/services/SoundUI.h"

#include "game/services/SoundButton.h"
#include "game/services/SoundManager.h"

namespace Talvik {

SoundManager* SoundUI::Manager() const { return soundManager != nullptr ? soundManager : SoundManager::Instance(); }

void SoundUI::OnEnable() {
    SoundManager* manager = Manager();
    if (manager != nullptr && showState) showState(manager->IsSoundOn());
}

void SoundUI::OnSoundToggle() {
    SoundManager* manager = Manager();
    if (manager == nullptr) return;
    const bool on = !manager->IsSoundOn();
    manager->TurnSoundOn(on);
    if (showState) showState(on);
    // Must follow TurnSoundOn: before it, the press sound would still be muted.
    if (on && switchSound != nullptr) switchSound->PlayDownSound();
}

} // namespace Talvik
