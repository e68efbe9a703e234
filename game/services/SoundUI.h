#pragma once
// The settings screen's sound switch. Turning sound on plays the switch's own press sound, so the
// player hears at once that it worked; turning it off stays quiet.
#include "engine/scene/Component.h"

#include <functional>

namespace Talvik {

class SoundButton;
class SoundManager;

class SoundUI : public engine::Cloneable<SoundUI> {
public:
    // Shows the switch as on or off (the switch widget's SetState), wired when the screen is built.
    std::function<void(bool on)> showState;
    // The switch's own press sound.
    SoundButton* switchSound = nullptr;
    // The live manager when left empty.
    SoundManager* soundManager = nullptr;

    void OnSoundToggle();

protected:
    void OnEnable() override;

private:
    SoundManager* Manager() const;
};

} // namespace Talvik
