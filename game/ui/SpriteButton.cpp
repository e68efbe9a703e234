#include "game/ui/SpriteButton.h"

#include "engine/scene/GameObject.h"

namespace Talvik {

void SpriteButton::ToggleState(ButtonState state) {
    _state = state;
    if (normal != nullptr) normal->SetActive(state == ButtonState::Normal);
    if (pressed != nullptr) pressed->SetActive(state == ButtonState::Pressed);
    if (disabled != nullptr) disabled->SetActive(state == ButtonState::Disabled);
}

void SpriteButton::OnPointerDown(const engine::PointerEventData&) {
    if (_state == ButtonState::Disabled) return;
    ToggleState(ButtonState::Pressed);
    if (OnPointerDownEvent) OnPointerDownEvent();
}

void SpriteButton::OnPointerUp(const engine::PointerEventData&) {
    if (_state == ButtonState::Disabled) return;
    ToggleState(ButtonState::Normal);
}

} // namespace Talvik
