/*
 * Turns a range and a sector angle into a ring mesh shown by a child object. Generate stores the
 * values, asks RingObject for the child's renderer and rebuilds the mesh behind it. The child is
 * created on the first call and reused afterwards, so calling Generate repeatedly does not pile up
 * objects.
 */
#include "game/look/RingMeshGenerator.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/look/RingMesh.h"

#include <string>

namespace Talvik::PondRush {

// The three ring arrays are left out and start empty, so a copy makes its own child instead of
// redrawing the original's mesh.
RingMeshGenerator::RingMeshGenerator(const RingMeshGenerator& other)
    : Cloneable(other), ringSegments(other.ringSegments), innerRadius(other.innerRadius),
      mainThickness(other.mainThickness), outlineThickness(other.outlineThickness), ringMaterial(other.ringMaterial),
      outlineMaterial(other.outlineMaterial), sectorAngle(other.sectorAngle), minRange(other.minRange),
      maxRange(other.maxRange), angle(other.angle) {}

void RingMeshGenerator::Generate() { Generate(minRange, maxRange, angle); }

void RingMeshGenerator::Generate(float minR, float maxR, int sector) {
    innerRadius = minR;
    sectorAngle = sector;
    mainThickness = maxR - minR;
    engine::MeshRenderer& ring = RingObject(RingObjectType::MainRing, ringMaterial);
    // Half to each side centres the sector on +z: 90 runs from -45 to 45.
    const float half = static_cast<float>(sector) * 0.5f;
    // The outline's width is kept free on both edges: a range of 2 to 3 with an outline of 0.1
    // draws from 2.1 to 2.9.
    BuildRingMesh(*ring.mesh, ringSegments, minR + outlineThickness, maxR - outlineThickness, -half, half);
}

engine::MeshRenderer& RingMeshGenerator::RingObject(RingObjectType type, engine::Material* material) {
    const auto k = static_cast<std::size_t>(type);
    if (ringObjects[k] == nullptr || ringMRs[k] == nullptr) {
        engine::GameObject& object = world().CreateObject("Ring_" + std::to_string(k), &transform());
        object.transform().SetLocalPosition(glm::vec3(0.0f));
        object.transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        object.transform().SetLocalScale(1.0f);
        ringMeshes[k] = std::make_shared<engine::Mesh>("Ring_" + std::to_string(k));
        auto& renderer = object.AddComponent<engine::MeshRenderer>(ringMeshes[k], material);
        renderer.castShadows = false;
        ringObjects[k] = &object;
        ringMRs[k] = &renderer;
    }
    // Assigned on every call, so a changed ringMaterial also reaches an existing child.
    ringMRs[k]->material = material;
    return *ringMRs[k];
}

} // namespace Talvik::PondRush
