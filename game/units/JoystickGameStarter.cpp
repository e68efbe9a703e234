#include "game/units/JoystickGameStarter.h"

#include "game/ui/GameMessagesManager.h"

namespace Talvik::PondRush {

void JoystickGameStarter::OnFrame() {
    if (inputControls == nullptr) return;
    inputControls->GetInput(_inputCheck.x, _inputCheck.y);
    if (glm::dot(_inputCheck, _inputCheck) <= 0.0f) return;
    if (canStart && !canStart()) return;
    if (messagesManager != nullptr) messagesManager->ShowGameplay();
    SetEnabled(false);
}

} // namespace Talvik::PondRush
