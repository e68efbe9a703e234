#pragma once
// Lays a foam field out on the water around its object: one block per grid cell whose spot is over
// water, each block a little jittered, and hands the grid to the field's controller.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace engine {
class ObjectTemplate;
class Random;
} // namespace engine

namespace Talvik::PondRush {

class FoamController;

class FoamSpawner : public engine::Cloneable<FoamSpawner> {
public:
    static constexpr float _raycastHeight = 100.0f;

    // Its root carries a FoamBlock.
    const engine::ObjectTemplate* foamTemplate = nullptr;
    float blockSize = 1.0f;
    glm::ivec2 gridSize{0, 0};
    glm::vec3 randomOffset{0.0f};
    bool spawnOnStart = true;
    FoamController* foamController = nullptr;
    // The jitter's draws; none: the world's generator.
    engine::Random* random = nullptr;

    void Spawn();

protected:
    void OnStart() override;
};

} // namespace Talvik::PondRush
