#pragma once
// The press and release sounds of a button. The UI toolkit calls OnPointerDown/OnPointerUp; authored
// callbacks may call PlayDownSound/PlayUpSound.
#include "engine/scene/Component.h"
#include "game/services/SoundEffectType.h"

namespace Talvik {

class SoundManager;

class SoundButton : public engine::Cloneable<SoundButton> {
public:
    SoundEffectType pointerDownSoundType = SoundEffectType::button_click;
    SoundEffectType pointerUpSoundType = SoundEffectType::none;
    // Wired when the template is built; the live manager when left empty.
    SoundManager* soundManager = nullptr;

    void OnPointerDown() { PlayDownSound(); }
    void OnPointerUp() { PlayUpSound(); }
    void PlayDownSound() { Play(pointerDownSoundType); }
    void PlayUpSound() { Play(pointerUpSoundType); }

private:
    void Play(SoundEffectType type);
};

} // namespace Talvik
