#pragma once
// A scroll area: dragging moves `content` inside the viewport (this node, usually with a RectMask),
// horizontally and/or vertically, clamped so the content never leaves a gap at an edge (content
// smaller than the viewport stays at its start). Drags starting on buttons inside the content reach
// it too, because drag events go to the nearest drag handler up the hierarchy.
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"

namespace engine {

class ScrollRect : public Cloneable<ScrollRect>, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    ScrollRect() = default;

    RectTransform* content = nullptr;
    bool horizontal = false;
    bool vertical = true;

    // 0 = start (left / top), 1 = end (right / bottom) of the scrollable range, per axis.
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    bool dragging() const { return _dragging; }

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

private:
    // Range the content's anchored position may take on each axis, for the last laid-out sizes.
    void Range(glm::vec2& lo, glm::vec2& hi) const;
    void Clamp();
    bool _dragging = false;
};

} // namespace engine
