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
    // A d-pad press, Tab (`next`, with `backwards` for Shift), or a steering key (`steering`): moves
    // the selection. Returns whether the UI took it (a steering key it leaves steers the joystick).
    virtual bool Navigate(glm::vec2 direction, bool steering) {
        (void)direction;
        (void)steering;
        return false;
    }
    virtual void NavigateNext(bool backwards) { (void)backwards; }
};

} // namespace engine
