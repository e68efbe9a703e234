/*
 * Positions the children of row, column and grid groups and works out the size such a group would
 * like to have. Arrange computes each child's top-left corner with y growing downwards, and Place
 * converts that into anchors, size and anchored position. The two linear groups share helpers that
 * take the main axis as an index, while the grid derives its columns through Columns in both
 * passes. The groups keep no results: sizes are read from and written to the children's sizeDelta,
 * so a controlled size is what a later pass reads.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Relies on UiAlignment being numbered row by row in threes: the remainder picks left, centre or
// right, the quotient top, middle or bottom. Value 5 gives (1.0, 0.5), the right edge at middle
// height. Reordering the enum would break this.
glm::vec2 AlignmentFraction(UiAlignment a) {
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

// Overwrites the child's anchors, size and position, keeping its pivot. For topLeft (10, 20), size
// (100, 40) and pivot (0.5, 0.5) the anchored position becomes (60, -40).
void LayoutGroup::Place(RectTransform& child, glm::vec2 topLeft, glm::vec2 size) {
    child.SetAnchors(glm::vec2(0.0f, 1.0f), glm::vec2(0.0f, 1.0f));
    child.SetSizeDelta(size);
    const glm::vec2 p = child.pivot();
    // Anchored at the parent's top-left: x grows right, y grows up, so a row below the top is negative.
    child.SetAnchoredPosition({topLeft.x + p.x * size.x, -topLeft.y - (1.0f - p.y) * size.y});
}

namespace {

// Row or column placement shared by the two linear groups; axis 0 = horizontal, 1 = vertical.
void ArrangeLinear(const LayoutGroup& g, int axis, float spacing, bool controlMain, bool controlCross, glm::vec2 size,
                   const std::vector<RectTransform*>& children) {
    // With no children the share below would divide by zero.
    if (children.empty()) return;
    const glm::vec2 inner{std::max(0.0f, size.x - g.padding.left - g.padding.right),
                          std::max(0.0f, size.y - g.padding.top - g.padding.bottom)};
    const int cross = 1 - axis;
    const float n = static_cast<float>(children.size());
    // Gaps come off before the split: 320 inside with spacing 10 and three children gives (320 -
    // 20) / 3 = 100 each. Gaps wider than the node give 0, not a negative size.
    const float share = std::max(0.0f, (inner[axis] - spacing * (n - 1.0f)) / n);
    // Sizes are gathered first because the starting position depends on their total.
    std::vector<glm::vec2> sizes;
    float total = 0.0f;
    for (RectTransform* c : children) {
        glm::vec2 s = c->sizeDelta();
        if (controlMain) s[axis] = share;
        if (controlCross) s[cross] = inner[cross];
        sizes.push_back(s);
        total += s[axis];
    }
    total += spacing * (n - 1.0f);
    const glm::vec2 f = AlignmentFraction(g.childAlignment);
    // The leftover space is shared out by the alignment. It is negative when the children
    // overflow: 100 inside, 140 needed and a fraction of 0.5 start 20 before the padding edge, so
    // both ends stick out equally.
    float pos = (axis == 0 ? g.padding.left : g.padding.top) + (inner[axis] - total) * f[axis];
    for (std::size_t i = 0; i < children.size(); ++i) {
        glm::vec2 topLeft;
        topLeft[axis] = pos;
        const float crossStart = cross == 0 ? g.padding.left : g.padding.top;
        // Across the main axis each child is aligned by its own size.
        topLeft[cross] = crossStart + (inner[cross] - sizes[i][cross]) * f[cross];
        LayoutGroup::Place(*children[i], topLeft, sizes[i]);
        pos += sizes[i][axis] + spacing;
    }
}

} // namespace

void HorizontalLayoutGroup::Arrange(glm::vec2 size, const std::vector<RectTransform*>& children) const {
    ArrangeLinear(*this, 0, spacing, controlChildWidth, controlChildHeight, size, children);
}

void VerticalLayoutGroup::Arrange(glm::vec2 size, const std::vector<RectTransform*>& children) const {
    // The main axis is vertical here, so the height flag comes first, the reverse of the
    // horizontal group.
    ArrangeLinear(*this, 1, spacing, controlChildHeight, controlChildWidth, size, children);
}

namespace {

glm::vec2 LinearPreferred(const LayoutGroup& g, int axis, float spacing, const std::vector<RectTransform*>& children) {
    glm::vec2 out{0.0f};
    const int cross = 1 - axis;
    for (const RectTransform* c : children) {
        out[axis] += c->sizeDelta()[axis];
        out[cross] = std::max(out[cross], c->sizeDelta()[cross]);
    }
    // The empty check also keeps the unsigned size() - 1 from wrapping round.
    if (!children.empty()) out[axis] += spacing * static_cast<float>(children.size() - 1);
    return out + glm::vec2(g.padding.left + g.padding.right, g.padding.top + g.padding.bottom);
}

} // namespace

glm::vec2 HorizontalLayoutGroup::PreferredSize(glm::vec2, const std::vector<RectTransform*>& children) const {
    return LinearPreferred(*this, 0, spacing, children);
}

glm::vec2 VerticalLayoutGroup::PreferredSize(glm::vec2, const std::vector<RectTransform*>& children) const {
    return LinearPreferred(*this, 1, spacing, children);
}

glm::vec2 GridLayoutGroup::PreferredSize(glm::vec2 size, const std::vector<RectTransform*>& children) const {
    const int count = static_cast<int>(children.size());
    const glm::vec2 pad{padding.left + padding.right, padding.top + padding.bottom};
    if (count == 0) return pad;
    // Capped at the child count so that a half-filled single row doesn't claim empty columns.
    const int columns = std::min(Columns(size, count), count);
    // Division rounded up: 5 children in 3 columns need 2 rows.
    const int rows = (count + columns - 1) / columns;
    return pad + glm::vec2(static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x,
                           static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y);
}

int GridLayoutGroup::Columns(glm::vec2 size, int count) const {
    // At least 1, since the count is used as a divisor below.
    const int fixed = std::max(1, constraintCount);
    switch (constraint) {
    case Constraint::FixedColumnCount: return fixed;
    case Constraint::FixedRowCount: return std::max(1, (count + fixed - 1) / fixed);
    case Constraint::Flexible: break;
    }
    const float inner = size.x - padding.left - padding.right;
    const float step = cellSize.x + spacing.x;
    // A step of zero or less can't be divided by, so everything goes in one row.
    if (step <= 0.0f) return std::max(1, count);
    // The last column has no gap after it, so one spacing is added before dividing: 320 inside,
    // cells of 100 and spacing 10 give 330 / 110 = 3. The small extra keeps float error from
    // losing a column that fits exactly.
    return std::max(1, static_cast<int>(std::floor((inner + spacing.x + 1e-3f) / step)));
}

void GridLayoutGroup::Arrange(glm::vec2 size, const std::vector<RectTransform*>& children) const {
    if (children.empty()) return;
    const int count = static_cast<int>(children.size());
    const int columns = std::min(Columns(size, count), count);
    const int rows = (count + columns - 1) / columns;
    const glm::vec2 used{static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x,
                         static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
    const glm::vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    const glm::vec2 f = AlignmentFraction(childAlignment);
    // The block of cells is aligned as a whole, so an incomplete last row still starts at the
    // first column.
    const glm::vec2 start{padding.left + (inner.x - used.x) * f.x, padding.top + (inner.y - used.y) * f.y};
    for (int i = 0; i < count; ++i) {
        // With 3 columns, child 4 lands in column 1 of row 1, both counted from zero.
        const glm::vec2 cell{static_cast<float>(i % columns), static_cast<float>(i / columns)};
        Place(*children[static_cast<std::size_t>(i)], start + cell * (cellSize + spacing), cellSize);
    }
}

} // namespace engine
