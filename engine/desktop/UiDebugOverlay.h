#pragma once
// A line of frame statistics at the top-left corner (F3 in the window), drawn through the UI renderer
// like any other text, so it also shows that the UI pass works.
#include "engine/ui/UiDrawList.h"

#include <cstdint>
#include <string_view>

namespace engine {

constexpr std::uint32_t kUiDebugFont = 1; // the regular face

// Appends `text` as a dark plate with white glyphs at `origin` (window pixels), `size` pixels high,
// laid out with the installed font metrics.
void AddDebugText(UiDrawList& list, std::string_view utf8, glm::vec2 origin, float size);

} // namespace engine
