#pragma once
// A flat ring or ring sector in the water plane (y = 0), the shape behind range markings and radial
// timers. Angle 0 points along +z and angles grow towards +x, so seen from above (+y, the front side)
// the sector sweeps clockwise.
namespace engine {
class Mesh;
}

namespace Talvik::PondRush {

// Replaces the mesh's data: for n segments 2n + 2 vertices (outer and inner edge, in pairs from
// fromDegrees to toDegrees), 6n indices, one (u, 0) / (u, 1) texture coordinate per vertex and recomputed
// normals. Fewer than one segment is taken as one.
void BuildRingMesh(engine::Mesh& mesh, int segments, float innerRadius, float outerRadius, float fromDegrees,
                   float toDegrees);
// The same, built when the mesh's data is next read: for rings that change every frame but are not
// always drawn.
void DeferRingMesh(engine::Mesh& mesh, int segments, float innerRadius, float outerRadius, float fromDegrees,
                   float toDegrees);

} // namespace Talvik::PondRush
