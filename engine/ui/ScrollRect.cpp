/*
 * Moves a content rectangle inside the node's own rectangle by rewriting the content's anchored
 * position. Range works out the limits of that position, and clamping, the normalized position and
 * its setter all build on it. A drag is turned from window pixels into the view's local units,
 * added to the position and then clamped; it counts only between a begin and an end event.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine {

void ScrollRect::Range(glm::vec2& lo, glm::vec2& hi) const {
    // Without a content or a view the range collapses to one point, so callers that clamp to it
    // move nothing.
    lo = hi = content != nullptr ? content->anchoredPosition() : glm::vec2(0.0f);
    const RectTransform* view = gameObject().GetComponent<RectTransform>();
    if (content == nullptr || view == nullptr) return;
    // The content's extent in the viewport's space, computed from its fields so that it is right
    // between two layouts too.
    const glm::vec2 parentSize = view->size();
    const glm::vec2 size =
        glm::max((content->anchorMax() - content->anchorMin()) * parentSize + content->sizeDelta(), glm::vec2(0.0f));
    const glm::vec2 anchorAtPivot = -view->pivot() * parentSize +
                                    glm::mix(content->anchorMin(), content->anchorMax(), content->pivot()) * parentSize;
    const glm::vec2 base = anchorAtPivot - content->pivot() * size; // content min at anchored position 0
    const UiRect v = view->rect();
    for (int axis = 0; axis < 2; ++axis) {
        const float cmin = base[axis];
        const float cmax = base[axis] + size[axis];
        if (size[axis] > v.size()[axis]) {
            // At lo the top or right edges meet, at hi the bottom or left ones. A view 100 high
            // with pivot 0.5 spans -50 to 50; content 300 high, anchored and pivoted at the top,
            // spans -250 to 50, so y may run from 0 to 200.
            lo[axis] = v.max[axis] - cmax;
            hi[axis] = v.min[axis] - cmin;
        } else {
            // Smaller than the view: pinned at its start (left edge, top edge).
            lo[axis] = hi[axis] = axis == 0 ? v.min[axis] - cmin : v.max[axis] - cmax;
        }
    }
    // A locked axis keeps its present position as its whole range, so neither Clamp nor
    // SetNormalizedPosition shifts it.
    if (!horizontal) lo.x = hi.x = content->anchoredPosition().x;
    if (!vertical) lo.y = hi.y = content->anchoredPosition().y;
}

void ScrollRect::Clamp() {
    if (content == nullptr) return;
    glm::vec2 lo;
    glm::vec2 hi;
    Range(lo, hi);
    content->SetAnchoredPosition(glm::clamp(content->anchoredPosition(), lo, hi));
}

glm::vec2 ScrollRect::normalizedPosition() const {
    glm::vec2 lo;
    glm::vec2 hi;
    Range(lo, hi);
    if (content == nullptr) return glm::vec2(0.0f);
    const glm::vec2 p = content->anchoredPosition();
    // The start is at hi for x but at lo for y, because y points up and content moves up to show
    // its lower part. With a y range of 0 to 200, position 50 gives 0.25. An empty range answers 0
    // and avoids a division by zero.
    const float x = hi.x > lo.x ? (hi.x - p.x) / (hi.x - lo.x) : 0.0f;
    const float y = hi.y > lo.y ? (p.y - lo.y) / (hi.y - lo.y) : 0.0f;
    return glm::clamp(glm::vec2(x, y), glm::vec2(0.0f), glm::vec2(1.0f));
}

void ScrollRect::SetNormalizedPosition(glm::vec2 n) {
    if (content == nullptr) return;
    glm::vec2 lo;
    glm::vec2 hi;
    Range(lo, hi);
    n = glm::clamp(n, glm::vec2(0.0f), glm::vec2(1.0f));
    content->SetAnchoredPosition({hi.x - n.x * (hi.x - lo.x), lo.y + n.y * (hi.y - lo.y)});
}

void ScrollRect::OnBeginDrag(const PointerEventData&) { _dragging = content != nullptr; }

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!_dragging || content == nullptr) return;
    const RectTransform* view = gameObject().GetComponent<RectTransform>();
    if (view == nullptr || !view->localToWindow().Invertible()) return;
    const UiAffine& a = view->localToWindow();
    // Adding the origin cancels the one Inverse subtracts, so only the movement is converted. In
    // an unrotated view at scale 2, 20 pixels upwards (delta y -20) become +10 units.
    glm::vec2 d = a.Inverse(a.origin + e.delta);
    if (!horizontal) d.x = 0.0f;
    if (!vertical) d.y = 0.0f;
    content->SetAnchoredPosition(content->anchoredPosition() + d);
    Clamp();
}

void ScrollRect::OnEndDrag(const PointerEventData&) { _dragging = false; }

} // namespace engine
