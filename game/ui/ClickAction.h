#pragma once
// Runs an action when its node is clicked (pressed and released on it, without a drag): the button
// callbacks of the screens.
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

#include <functional>

namespace Talvik {

class ClickAction : public engine::Component, public engine::IPointerClickHandler {
public:
    std::function<void()> onClick;

    void OnPointerClick(const engine::PointerEventData&) override {
        if (onClick) onClick();
    }
};

} // namespace Talvik
