#pragma once
// Builds, on request, a flat ring or ring sector in the water plane (range markings and the like) and keeps
// it in a child object of its own, "Ring_0", whose mesh every Generate replaces.
#include "engine/scene/Component.h"

#include <array>
#include <cstddef>
#include <memory>

namespace engine {
class GameObject;
class Material;
class Mesh;
class MeshRenderer;
}

namespace Talvik::PondRush {

class RingMeshGenerator : public engine::Cloneable<RingMeshGenerator> {
public:
    enum class RingObjectType { MainRing = 0 };
    static constexpr std::size_t kRingObjectCount = 1;

    RingMeshGenerator() = default;
    // Copies carry the authored fields; the ring objects belong to the original.
    RingMeshGenerator(const RingMeshGenerator& other);

    int ringSegments = 3;
    float innerRadius = 0.7f;
    float mainThickness = 0.5f;
    float outlineThickness = 0.1f;
    engine::Material* ringMaterial = nullptr;
    engine::Material* outlineMaterial = nullptr;
    int sectorAngle = 360;
    float minRange = 2.5f;
    float maxRange = 2.5f;
    int angle = 360;

    // Filled on first use, one entry per ring object.
    std::array<engine::GameObject*, kRingObjectCount> ringObjects{};
    std::array<std::shared_ptr<engine::Mesh>, kRingObjectCount> ringMeshes{};
    std::array<engine::MeshRenderer*, kRingObjectCount> ringMRs{};

    void Generate();
    void Generate(float minRange, float maxRange, int angle);

private:
    // The ring object of that type, created under this object the first time.
    engine::MeshRenderer& RingObject(RingObjectType type, engine::Material* material);
};

} // namespace Talvik::PondRush
