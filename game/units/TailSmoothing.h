#pragma once
// One smoothing step of a whole tail towards its places on the way, with each toy's look towards the
// toy ahead of it: four toys at a time in SSE (twelve floats in three registers), the same operations
// on every float as one toy at a time, so a tail moved in bulk lies bit for bit where it did toy by toy.
#include <glm/glm.hpp>

#include <cstddef>

namespace Talvik::PondRush {

// For each toy k below count, with target (way[k].x, positions[k].y, way[k].z):
//   positions[k] = target + (positions[k] - target) * keep, coordinate by coordinate;
//   lookX[k], lookZ[k] = ahead - positions[k] in x and z, ahead being the head for the first toy and
//   the toy before (moved) for the others;
//   points[k] = the water-plane point (x, z) of the moved toy.
void SmoothTowardsWay(const glm::vec3* way, float keep, const glm::vec3& head, std::size_t count, glm::vec3* positions,
                      float* lookX, float* lookZ, glm::vec2* points);

} // namespace Talvik::PondRush
