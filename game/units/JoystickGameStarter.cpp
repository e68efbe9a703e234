/*
 * Polls the shared input axes each frame until a non-zero input meets a willing canStart, then
 * shows the gameplay screen and disables itself.
 */
#include "game/units/JoystickGameStarter.h"

#include "engine/scene/RequiredRefs.h"
#include "game/ui/GameMessagesManager.h"

namespace Talvik::PondRush {

void JoystickGameStarter::OnCreate() {
    engine::CheckRequired(*this, "JoystickGameStarter",
                          {{"messagesManager", messagesManager}, {"inputControls", inputControls}});
}

void JoystickGameStarter::OnFrame() {
    inputControls->GetInput(_inputCheck.x, _inputCheck.y);
    if (glm::dot(_inputCheck, _inputCheck) <= 0.0f) return;
    // Stays enabled when refused, so a stick still held is tried again next frame.
    if (canStart && !canStart()) return;
    messagesManager->ShowGameplay();
    SetEnabled(false);
}

} // namespace Talvik::PondRush
