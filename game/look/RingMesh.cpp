/*
 * Builds a ring sector as a strip of quads: each step along the arc adds an outer and an inner
 * vertex, and neighbouring pairs are joined by two triangles. The deferred variant copies its
 * arguments and runs the same builder later.
 */
#include "game/look/RingMesh.h"

#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Talvik::PondRush {

void BuildRingMesh(engine::Mesh& mesh, int segments, float innerRadius, float outerRadius, float fromDegrees,
                   float toDegrees) {
    const int n = std::max(segments, 1);
    // Rebuilt in place: the radial fill of a booster ring changes it every frame.
    mesh.Rebuild([&](std::vector<glm::vec3>& vertices, std::vector<glm::vec2>& uv,
                     std::vector<std::uint32_t>& triangles) {
        vertices.reserve(static_cast<std::size_t>(2 * n + 2));
        uv.reserve(vertices.capacity());
        triangles.reserve(static_cast<std::size_t>(6 * n));
        // Runs to n inclusive, so a full circle repeats its first pair at the end and u can reach
        // 1 there.
        for (int i = 0; i <= n; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(n);
            // From -90 to 90 degrees with n = 4, i = 1 gives u = 0.25 and an angle of -45.
            const float a = glm::radians((1.0f - u) * fromDegrees + u * toDegrees);
            const float s = std::sin(a), c = std::cos(a);
            vertices.emplace_back(s * outerRadius, 0.0f, c * outerRadius);
            vertices.emplace_back(s * innerRadius, 0.0f, c * innerRadius);
            uv.emplace_back(u, 0.0f);
            uv.emplace_back(u, 1.0f);
        }
        for (int i = 0; i < n; ++i) {
            const auto c = static_cast<std::uint32_t>(2 * i);
            // For i = 1 this gives 2, 4, 3 and 3, 4, 5; reversing the order would turn the ring's
            // front side down.
            for (std::uint32_t k : {c, c + 2, c + 1, c + 1, c + 2, c + 3}) triangles.push_back(k);
        }
    });
    mesh.RecalculateNormals();
}

void DeferRingMesh(engine::Mesh& mesh, int segments, float innerRadius, float outerRadius, float fromDegrees,
                   float toDegrees) {
    mesh.Defer([=](engine::Mesh& m) { BuildRingMesh(m, segments, innerRadius, outerRadius, fromDegrees, toDegrees); });
}

} // namespace Talvik::PondRush
