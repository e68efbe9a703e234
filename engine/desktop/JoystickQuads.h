#pragma once
// The floating on-screen stick as UI quads (a ring for its reach, a disc for the knob), appended last
// so it sits over every screen and stays crisp at any window size.
#include "engine/desktop/GlRenderer.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

void AddJoystickQuads(UiDrawList& list, const JoystickOverlay& stick);

} // namespace engine
