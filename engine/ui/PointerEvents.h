#pragma once
// Pointer events of screen-space UI. A component that wants an event implements the matching
// interface; the event system routes each event to the topmost node under the pointer (reverse draw
// order) that is a raycast target inside an interactable group, and to its handlers on that node or
// the nearest ancestor that has one. Mouse, touch and a controller's confirm button all arrive here.
#include <glm/glm.hpp>

namespace engine {

struct PointerEventData {
    int pointerId = 0;           // 0 mouse or first finger; controller confirm uses -1
    glm::vec2 position{0.0f};    // window pixels, y down
    glm::vec2 delta{0.0f};       // movement since the previous event of this pointer, pixels
    glm::vec2 pressPosition{0.0f};
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
// Press and release on the same node.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

} // namespace engine
