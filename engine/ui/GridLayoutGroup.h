#pragma once
// Children in cells of `cellSize`, filled row by row from the top-left, `spacing` apart. The number
// of columns fits the width (Flexible) or is fixed (a fixed row count derives the columns).
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
public:
    enum class Constraint : std::uint8_t { Flexible, FixedColumnCount, FixedRowCount };

    GridLayoutGroup() = default;

    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns used for `count` children inside a node of `size`.
    int Columns(glm::vec2 size, int count) const;
    void Arrange(glm::vec2 size, const std::vector<RectTransform*>& children) const override;
    glm::vec2 PreferredSize(glm::vec2 size, const std::vector<RectTransform*>& children) const override;
};

} // namespace engine
