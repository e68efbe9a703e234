#pragma once
// The rectangle of a UI node, placed in its parent's rectangle by anchors (UI layout conventions:
// canvas units, x right, y up, anchor (0, 0) = the parent's bottom-left corner, (1, 1) = top-right).
//   size            = (anchorMax - anchorMin) * parent size + sizeDelta
//   pivot position  = parent rect point at lerp(anchorMin, anchorMax, pivot) + anchoredPosition
// The object's Transform adds a visual offset on top of the layout: local position (x, y) moves the
// node, local scale scales it about its pivot, rotation about z turns it (counter-clockwise); its
// children follow. Tweens therefore animate a node without disturbing the layout.
// Children draw in sibling order (the first child first, so later siblings are in front).
// The rectangle is cached: it is recomputed only when a field or the parent's rectangle changed.
#include "engine/ui/UiAffine.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace engine {

struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
    bool operator==(const UiRect&) const = default;
};

class RectTransform : public Cloneable<RectTransform> {
public:
    RectTransform() = default;

    const glm::vec2& anchorMin() const { return _anchorMin; }
    const glm::vec2& anchorMax() const { return _anchorMax; }
    const glm::vec2& pivot() const { return _pivot; }
    const glm::vec2& anchoredPosition() const { return _anchoredPosition; }
    const glm::vec2& sizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(glm::vec2 v) { Set(_anchorMin, v); }
    void SetAnchorMax(glm::vec2 v) { Set(_anchorMax, v); }
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        SetAnchorMin(min);
        SetAnchorMax(max);
    }
    void SetPivot(glm::vec2 v) { Set(_pivot, v); }
    void SetAnchoredPosition(glm::vec2 v) { Set(_anchoredPosition, v); }
    void SetSizeDelta(glm::vec2 v) { Set(_sizeDelta, v); }
    // Anchors and pivot at one point of the parent, with a fixed size.
    void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivot = glm::vec2(0.5f)) {
        SetAnchors(anchor, anchor);
        SetPivot(pivot);
        SetAnchoredPosition(position);
        SetSizeDelta(size);
    }
    // Fills the parent, inset by `inset` canvas units on every side.
    void Stretch(float inset = 0.0f) {
        SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
        SetAnchoredPosition(glm::vec2(0.0f));
        SetSizeDelta(glm::vec2(-2.0f * inset));
    }

    // Results of the last layout (UiLayout / UiPainter). `rect` is local: relative to the pivot,
    // canvas units, before the Transform's offset and scale (min = -pivot * size).
    UiRect rect() const { return {-_pivot * _size, (glm::vec2(1.0f) - _pivot) * _size}; }
    glm::vec2 size() const { return _size; }
    // Where the pivot sits in the parent's local space (before the Transform's offset).
    glm::vec2 pivotInParent() const { return _pivotInParent; }
    // Local space (y up, origin at the pivot) to window pixels, including every Transform offset,
    // scale and rotation up to the canvas.
    const UiAffine& localToWindow() const { return _toWindow; }
    // Bounding boxes of the node's rectangle in the canvas (canvas units, y up, origin at the
    // canvas' bottom-left) and in the window (pixels, y down).
    UiRect canvasRect() const { return _canvasRect; }
    UiRect windowRect() const;
    // True once a layout has placed this node.
    bool laidOut() const { return _laidOut; }
    // Forces a recomputation at the next layout (a layout group's children, content changes).
    void MarkDirty() { _dirty = true; }
    bool dirty() const { return _dirty; }

    // Runs the layout step for this node inside a parent rectangle of `parentSize` whose pivot sits at
    // `parentPivot` (fraction of the parent size). Returns whether the rectangle changed. Used by the
    // layout pass; the cache makes an unchanged node cost a comparison.
    bool Layout(glm::vec2 parentSize, glm::vec2 parentPivot);
    // Called by the layout pass with the finished maps.
    void SetComputed(const UiAffine& toWindow, const UiRect& canvasRect);

private:
    void Set(glm::vec2& field, glm::vec2 v) {
        if (field == v) return;
        field = v;
        _dirty = true;
    }

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _anchoredPosition{0.0f};
    glm::vec2 _sizeDelta{100.0f, 100.0f};

    bool _dirty = true;
    bool _laidOut = false;
    glm::vec2 _parentSize{-1.0f};
    glm::vec2 _parentPivot{-1.0f};
    glm::vec2 _size{0.0f};
    glm::vec2 _pivotInParent{0.0f};
    UiAffine _toWindow;
    UiRect _canvasRect;
};

} // namespace engine
