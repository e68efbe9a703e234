#pragma once
// Agent ids handed out by the agent registry: in registration order, the player's unit first.

namespace Talvik::PondRush {

// The player's unit registers first, so it is always agent 0.
inline constexpr int kPlayerAgentId = 0;
// Not registered (or no longer).
inline constexpr int kNoAgentId = -1;

} // namespace Talvik::PondRush
