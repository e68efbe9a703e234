#pragma once
// Children in a column, top to bottom, `spacing` apart.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, LayoutGroup> {
public:
    VerticalLayoutGroup() = default;

    float spacing = 0.0f;
    // Controlled sizes: height shares the column equally, width fills the inner width. Otherwise a
    // child keeps its own size (its sizeDelta).
    bool controlChildWidth = false;
    bool controlChildHeight = false;

    void Arrange(glm::vec2 size, const std::vector<RectTransform*>& children) const override;
    glm::vec2 PreferredSize(glm::vec2 size, const std::vector<RectTransform*>& children) const override;
};

} // namespace engine
