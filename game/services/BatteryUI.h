#pragma once
// The settings screen's battery-saving switch: on means the 30 fps cap.
#include "engine/scene/Component.h"

#include <functional>

namespace Talvik {

class TargetFrameRate;

class BatteryUI : public engine::Cloneable<BatteryUI> {
public:
    // Shows the switch as on or off (the switch widget's SetState), wired when the screen is built.
    std::function<void(bool on)> showState;
    TargetFrameRate* targetFrameRate = nullptr;

    void OnButtonClick();

protected:
    void OnEnable() override;
};

} // namespace Talvik
