/*
 * Stores the state and applies its scale in one step, without a tween. Pointer events are ignored
 * while disabled, so a release cannot turn the button back to normal.
 */
#include "game/ui/ScaleButton.h"

#include "engine/scene/Transform.h"

namespace Talvik {

void ScaleButton::ToggleState(ButtonState state) {
    _state = state;
    transform().SetLocalScale(state == ButtonState::Normal ? normal : pressed);
}

void ScaleButton::OnPointerDown(const engine::PointerEventData&) {
    if (_state != ButtonState::Disabled) ToggleState(ButtonState::Pressed);
}

void ScaleButton::OnPointerUp(const engine::PointerEventData&) {
    if (_state != ButtonState::Disabled) ToggleState(ButtonState::Normal);
}

} // namespace Talvik
