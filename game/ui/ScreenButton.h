#pragma once
// A press target on a screen text's plate: a pointer release inside the plate of an active button
// runs its action. Buttons register with their world's ScreenButtons, which the backend feeds.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace engine {
class TextLabel;
class World;
}

namespace Talvik {

class ScreenButton : public engine::Component {
public:
    // The plate that takes the press (its screen position, anchor and back size).
    engine::TextLabel* plate = nullptr;
    std::function<void()> onClick;

    // Pixels from the bottom-left corner of the output.
    bool Contains(const glm::vec2& point) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The enabled buttons of a world, newest on top.
class ScreenButtons {
public:
    // Runs the topmost button under the point; false when none is there.
    bool Click(const glm::vec2& pointFromBottomLeft);
    void Add(ScreenButton* button);
    void Remove(ScreenButton* button);
    const std::vector<ScreenButton*>& buttons() const { return _buttons; }

private:
    std::vector<ScreenButton*> _buttons;
};

} // namespace Talvik
