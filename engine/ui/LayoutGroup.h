#pragma once
// Places the active children of its node (each with a RectTransform) inside the node's rectangle less
// the padding. The layout pass calls Arrange before laying the children out; a group writes the
// children's anchors (the parent's top-left corner), pivot-relative positions and, when it controls
// them, their sizes.
#include "engine/ui/RectTransform.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

struct UiPadding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

enum class UiAlignment : std::uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// Fraction of the free space left of / above the content for an alignment: (0, 0) = upper left.
glm::vec2 AlignmentFraction(UiAlignment alignment);

class LayoutGroup : public Component {
public:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;

    UiPadding padding;
    UiAlignment childAlignment = UiAlignment::UpperLeft;

    // `size` is the node's size in canvas units; children are the active ones, in sibling order.
    virtual void Arrange(glm::vec2 size, const std::vector<RectTransform*>& children) const = 0;
    // Size the children need with the padding, for a node currently `size` large (a grid keeps its
    // column count for that width). Controlled sizes count as the children's own.
    virtual glm::vec2 PreferredSize(glm::vec2 size, const std::vector<RectTransform*>& children) const = 0;

    // Puts a child's rectangle at `topLeft` (offset from the parent's top-left corner, y down) with
    // `size`, whatever its pivot.
    static void Place(RectTransform& child, glm::vec2 topLeft, glm::vec2 size);
};

} // namespace engine
