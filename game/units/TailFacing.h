#pragma once
// The turn of each tail toy towards the point ahead of it, for a whole tail at once: four toys per
// step in SSE, with exactly the arithmetic of the one-toy form (IEEE square roots and divisions are
// the same in every lane), so a tail placed in bulk lies bit for bit where it did toy by toy.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>

namespace Talvik::PondRush {

// Directions shorter than this keep the previous toy's rotation instead of an undefined one.
inline constexpr float kMinTailDirectionSqr = 1e-10f;

// The one-toy form: the turn about the vertical axis facing (lookX, lookZ), not yet normalised, or
// false when the direction is too short to have a heading.
bool TailFacing(float lookX, float lookZ, glm::quat& rotation);

// For n toys: rotations[i] = glm::normalize of TailFacing(lookX[i], lookZ[i]) where it has a heading;
// a toy without one keeps the turn of the toy before it (the first: the identity). lookX and lookZ
// hold at least RoundUpToBlock(n) entries (the lanes past n are scratch); rotations holds n.
void TailFacings(const float* lookX, const float* lookZ, std::size_t n, glm::quat* rotations);

constexpr std::size_t RoundUpToBlock(std::size_t n) { return (n + 3) & ~static_cast<std::size_t>(3); }

} // namespace Talvik::PondRush
