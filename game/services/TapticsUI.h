#pragma once
// The settings screen's vibration switch; switching vibration on gives a pulse as feedback.
#include "engine/scene/Component.h"

#include <functional>

namespace Talvik {

class TapticsUI : public engine::Cloneable<TapticsUI> {
public:
    // Shows the switch as on or off (the switch widget's SetState), wired when the screen is built.
    std::function<void(bool on)> showState;

    void OnButtonClick();

protected:
    void OnEnable() override;
};

} // namespace Talvik
