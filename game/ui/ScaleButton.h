#pragma once
// A button that shows its state by its object's local scale: pressed (and disabled) look pushed in.
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"
#include "game/ui/ButtonState.h"

#include <glm/glm.hpp>

namespace Talvik {

class ScaleButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    using ButtonState = Talvik::ButtonState;

    glm::vec3 normal{1.0f};
    glm::vec3 pressed{0.9f};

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
