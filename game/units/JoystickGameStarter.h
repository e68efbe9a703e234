#pragma once
// In the lobby, the first touch of the joystick asks for the match screen, once.
#include "engine/scene/Component.h"
#include "game/units/InputControls.h"

#include <glm/glm.hpp>

#include <functional>

namespace Talvik {
class GameMessagesManager;
}

namespace Talvik::PondRush {

class JoystickGameStarter : public engine::Component {
public:
    GameMessagesManager* messagesManager = nullptr; // required
    InputControls* inputControls = nullptr;         // required
    // Optional: whether the match may start now (not while a screen or a question stands over the lobby).
    std::function<bool()> canStart;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    glm::vec2 _inputCheck{0.0f};
};

} // namespace Talvik::PondRush
