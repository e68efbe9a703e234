#pragma once
// Screen-space text labels (the match HUD's counters, clock and timers) as UI quads, so they are drawn
// by the UI renderer from glyphs rendered at their own size: crisp at every size, in the same batch as
// the screens. Labels keep their meaning: pixels from the bottom-left, anchor into the text box, a
// plate centred on the box.
#include "engine/ui/UiDrawList.h"

#include <vector>

namespace engine {

class World;

// Appends the quads of every drawable screen label of `world` for a window `height` pixels high.
void AddScreenLabelQuads(const World& world, int height, std::vector<UiQuad>& out);

} // namespace engine
