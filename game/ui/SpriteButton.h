#pragma once
// A button that shows one of three objects for its state and acts on press (not on release).
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"
#include "game/ui/ButtonState.h"

#include <functional>

namespace engine {
class GameObject;
}

namespace Talvik {

class SpriteButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    using ButtonState = Talvik::ButtonState;

    engine::GameObject* normal = nullptr;
    engine::GameObject* pressed = nullptr;
    // Optional: nothing is shown while disabled when it is unset.
    engine::GameObject* disabled = nullptr;
    std::function<void()> OnPointerDownEvent;

    void ToggleState(ButtonState state);
    void Enable(bool value) { ToggleState(value ? ButtonState::Normal : ButtonState::Disabled); }
    bool IsEnabled() const { return _state != ButtonState::Disabled; }
    ButtonState state() const { return _state; }

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;

protected:
    void OnEnable() override { ToggleState(_state); }

private:
    ButtonState _state = ButtonState::Normal;
};

} // namespace Talvik
