#pragma once
// Where SdlInput sends pointer and confirm input before the on-screen joystick sees it: the UI's event
// system. Positions are drawable pixels with y down, as the UI is laid out.
#include <glm/glm.hpp>

namespace engine {

class UiInputTarget {
public:
    virtual ~UiInputTarget() = default;
    // True when a UI node took the press; the joystick then never sees that pointer.
    virtual bool PointerDown(int pointerId, glm::vec2 position) = 0;
    virtual void PointerMove(int pointerId, glm::vec2 position) = 0;
    virtual void PointerUp(int pointerId, glm::vec2 position) = 0;
    // A controller's confirm button (or Enter) going down or up.
    virtual void Confirm(bool down) = 0;
};

} // namespace engine
