#pragma once
// A text in the 3D scene that shows for a while and hides again; showing it again restarts the time.
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class TextLabel;
}

namespace Talvik {

class TimerBehaviour;

class FlyingText : public engine::Component {
public:
    engine::TextLabel* label = nullptr;
    TimerBehaviour* timerBehaviour = nullptr;
    float hideTime = 2.0f;

    void ShowText(const std::string& text);
};

} // namespace Talvik
