/*
 * Turns anchors, pivot, offset and size delta into a cached size and pivot point inside the
 * parent, and holds the window map handed over once the parents are resolved. Layout needs only
 * the parent's size and pivot, while windowRect combines the cached size with that map, so its
 * answer is current only when SetComputed has followed Layout.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

bool RectTransform::Layout(glm::vec2 parentSize, glm::vec2 parentPivot) {
    if (!_dirty && _laidOut && parentSize == _parentSize && parentPivot == _parentPivot) return false;
    _parentSize = parentSize;
    _parentPivot = parentPivot;
    _dirty = false;
    _laidOut = true;
    const glm::vec2 size = glm::max((_anchorMax - _anchorMin) * parentSize + _sizeDelta, glm::vec2(0.0f));
    // Anchor points relative to the parent's pivot.
    const glm::vec2 parentMin = -parentPivot * parentSize;
    // With anchors 0 and 1, pivot 0.5 and a parent 200 wide whose own pivot is 0.5, this gives
    // -100 + 0.5 * 200 = 0, the parent's pivot.
    const glm::vec2 anchorAtPivot = parentMin + glm::mix(_anchorMin, _anchorMax, _pivot) * parentSize;
    const glm::vec2 pivotInParent = anchorAtPivot + _anchoredPosition;
    const bool changed = size != _size || pivotInParent != _pivotInParent;
    _size = size;
    _pivotInParent = pivotInParent;
    return changed;
}

void RectTransform::SetComputed(const UiAffine& toWindow, const UiRect& canvasRect) {
    _toWindow = toWindow;
    _canvasRect = canvasRect;
}

UiRect RectTransform::windowRect() const {
    const UiRect r = rect();
    const glm::vec2 corners[4] = {_toWindow.Apply(r.min), _toWindow.Apply({r.max.x, r.min.y}),
                                  _toWindow.Apply(r.max), _toWindow.Apply({r.min.x, r.max.y})};
    // The map may rotate and flips y, so no corner is known beforehand to be the minimum; the box
    // grows from the first corner over all four.
    UiRect out{corners[0], corners[0]};
    for (const glm::vec2& c : corners) {
        out.min = glm::min(out.min, c);
        out.max = glm::max(out.max, c);
    }
    return out;
}

} // namespace engine
