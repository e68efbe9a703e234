#include "game/ui/ScreenButton.h"

#include "engine/render/TextLabel.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace Talvik {

bool ScreenButton::Contains(const glm::vec2& point) const {
    if (plate == nullptr || !plate->drawable()) return false;
    const glm::vec2 size = plate->backSize;
    if (size.x <= 0.0f || size.y <= 0.0f) return false;
    // The plate is centred on the text box, whose anchor point sits at the screen position. The text's
    // width is the backend's to measure, so buttons centre their text horizontally (anchor x 0.5).
    const glm::vec2 centre = plate->screenPosition + glm::vec2(0.0f, (0.5f - plate->anchor.y) * plate->size);
    return std::abs(point.x - centre.x) <= 0.5f * size.x && std::abs(point.y - centre.y) <= 0.5f * size.y;
}

void ScreenButton::OnEnable() { world().Get<ScreenButtons>().Add(this); }
void ScreenButton::OnDisable() { world().Get<ScreenButtons>().Remove(this); }

bool ScreenButtons::Click(const glm::vec2& point) {
    for (auto it = _buttons.rbegin(); it != _buttons.rend(); ++it) {
        ScreenButton* b = *it;
        if (!b->Contains(point)) continue;
        // The action may switch buttons off (and so change the list).
        if (b->onClick) {
            auto action = b->onClick;
            action();
        }
        return true;
    }
    return false;
}

void ScreenButtons::Add(ScreenButton* button) {
    if (std::find(_buttons.begin(), _buttons.end(), button) == _buttons.end()) _buttons.push_back(button);
}

void ScreenButtons::Remove(ScreenButton* button) {
    _buttons.erase(std::remove(_buttons.begin(), _buttons.end(), button), _buttons.end());
}

} // namespace Talvik
