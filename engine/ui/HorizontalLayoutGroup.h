#pragma once
// Children in a row, left to right, `spacing` apart.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, LayoutGroup> {
public:
    HorizontalLayoutGroup() = default;

    float spacing = 0.0f;
    // Controlled sizes: width shares the row equally, height fills the inner height. Otherwise a
    // child keeps its own size (its sizeDelta).
    bool controlChildWidth = false;
    bool controlChildHeight = false;

    void Arrange(glm::vec2 size, const std::vector<RectTransform*>& children) const override;
    glm::vec2 PreferredSize(glm::vec2 size, const std::vector<RectTransform*>& children) const override;
};

} // namespace engine
