#include "game/ui/SpriteButton.h"

#include "engine/scene/GameObject.h"

namespace Talvik {

void SpriteButton::ToggleState(ButtonState state) {
    _state = state;
    engine::GameObject* shown = state == ButtonState::Normal ? normal : state == ButtonState::Pressed ? pressed : disabled;
    // One look may serve two states (a button that does not change when pressed): the others are
    // switched off first, so a shared look is never hidden by the state it also stands for.
    for (engine::GameObject* o : {normal, pressed, disabled})
        if (o != nullptr && o != shown) o->SetActive(false);
    if (shown != nullptr) shown->SetActive(true);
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
