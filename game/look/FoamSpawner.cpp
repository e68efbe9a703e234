/*
 * Builds the field in one pass over the grid, row by row. Each cell draws its jitter, casts a ray
 * down for water, and on a hit gets a block that is told its cell and then registered with the
 * controller. Cells without a hit stay empty in the controller's grid.
 */
#include "game/look/FoamSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"
#include "game/look/FoamBlock.h"
#include "game/look/FoamController.h"

namespace Talvik::PondRush {

void FoamSpawner::OnStart() {
    if (spawnOnStart) Spawn();
}

void FoamSpawner::Spawn() {
    if (foamController == nullptr || foamTemplate == nullptr || !foamTemplate->valid()) {
        engine::Log::Error("FoamSpawner: no grid or no block template; nothing spawned");
        return;
    }
    const glm::vec3 center = transform().position();
    const int width = gridSize.x;
    const int height = gridSize.y;
    // Has to precede the loop: it sizes the grid, and AddBlock ignores cells outside it.
    foamController->OnSpawnFoamStart(width, height, blockSize, center);

    engine::Random& rnd = random != nullptr ? *random : world().random();
    const engine::PhysicsWorld* physics = engine::PhysicsWorld::Find(world());
    const engine::LayerMask water = world().Get<engine::LayerNames>().GetMask({"Water"});
    float runningHeight = 0.0f;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Both draws come before the water test, so a cell that misses still uses up two
            // numbers of the generator.
            const float jitterZ = rnd.Range(-randomOffset.z, randomOffset.z);
            const float jitterX = rnd.Range(-randomOffset.x, randomOffset.x);
            // With width 4 and block size 1, columns 0 to 3 lie at -2, -1, 0 and 1 before jitter.
            const float localX = blockSize * (-static_cast<float>(width) / 2.0f) + blockSize * static_cast<float>(x) + jitterX;
            const float localZ = blockSize * (-static_cast<float>(height) / 2.0f) + blockSize * static_cast<float>(y) + jitterZ;
            const glm::vec3 origin = center + glm::vec3(localX, _raycastHeight, localZ);
            engine::RaycastHit hit;
            // The ray starts 100 above the centre's height and is 200 long, so it finds water down
            // to 100 below it. Without a physics world no cell gets a block.
            if (physics == nullptr || !physics->Raycast(origin, glm::vec3(0.0f, -1.0f, 0.0f), _raycastHeight * 2.0f, water, hit))
                continue;
            engine::GameObject& object = foamTemplate->Instantiate(world(), &transform());
            // The height offset adds up from block to block, so neighbours in a row differ by one
            // draw at most while the field as a whole may drift.
            runningHeight += rnd.Range(-randomOffset.y, randomOffset.y);
            object.transform().SetLocalPosition(glm::vec3(localX, runningHeight, localZ));
            FoamBlock* block = object.GetComponent<FoamBlock>();
            if (block == nullptr) {
                engine::Log::Error("FoamSpawner: the block template has no FoamBlock");
                world().Destroy(object);
                continue;
            }
            block->OnCreate(x, y);
            foamController->AddBlock(block, x, y);
        }
    }
}

} // namespace Talvik::PondRush
