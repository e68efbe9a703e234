#pragma once
// In the lobby, the first touch of the joystick asks for the match screen, once.
#include "engine/scene/Component.h"
#include "game/units/InputControls.h"

#include <glm/glm.hpp>

namespace Talvik {
class GameMessagesManager;
}

namespace Talvik::PondRush {

class JoystickGameStarter : public engine::Component {
public:
    GameMessagesManager* messagesManager = nullptr;
    InputControls* inputControls = nullptr;

protected:
    void OnFrame() override;

private:
    glm::vec2 _inputCheck{0.0f};
};

} // namespace Talvik::PondRush
