/*
 * Lays the items out once, cuts them into batches and gives each batch its own renderer on this
 * object. BuildGrid must finish first, because OnStart copies nothing but the matrices it
 * prepared. Positions include the object's world position at that moment.
 */
#include "game/look/InstancedMaterialSpawner.h"

#include "engine/core/Random.h"
#include "engine/render/InstancedRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Talvik::PondRush {

glm::mat4 InstancedMaterialSpawner::ObjData::matrix() const {
    // Read right to left: scaling and rotation act around the item's own origin, and the move
    // comes last, so pos is not scaled or turned.
    return glm::translate(glm::mat4(1.0f), pos) * glm::mat4_cast(rot) * glm::scale(glm::mat4(1.0f), scale);
}

void InstancedMaterialSpawner::Batch::UpdateMatrices() {
    matrices.clear();
    matrices.reserve(dataList.size());
    for (const ObjData& d : dataList) matrices.push_back(d.matrix());
}

void InstancedMaterialSpawner::OnStart() {
    BuildGrid();
    for (const Batch& b : batches) {
        auto& r = gameObject().AddComponent<engine::InstancedRenderer>();
        r.mesh = objMesh;
        r.material = objMaterial;
        r.SetMatrices(b.matrices);
        _renderers.push_back(&r);
    }
}

void InstancedMaterialSpawner::BuildGrid() {
    if (gridSize.y <= 0.0f) return;
    engine::Random& random = world().random();
    const glm::vec3 centre = transform().position();
    // With 4 columns and block size 1 the items start at x -2 and end at 1, relative to the
    // centre.
    const glm::vec3 origin(-gridSize.x / 2.0f * blockSize, 0.0f, -gridSize.y / 2.0f * blockSize);
    Batch current;
    // The size is a float, so a fraction adds a whole row: 2.5 gives rows 0, 1 and 2.
    for (int r = 0; static_cast<float>(r) < gridSize.y; ++r) {
        for (int c = 0; static_cast<float>(c) < gridSize.x; ++c) {
            ObjData item;
            item.pos = origin + glm::vec3(static_cast<float>(c) * blockSize, 0.0f, static_cast<float>(r) * blockSize) +
                       centre;
            const int pitch = random.Range(-30, 30);
            const int yaw = random.Range(0, 360);
            item.rot = engine::Transform::FromEuler(glm::vec3(static_cast<float>(pitch), static_cast<float>(yaw), 180.0f));
            item.scale = glm::vec3(2.0f);
            current.AddNewData(item);
            // A full batch is closed at once: 2500 items end up as 1000, 1000 and 500.
            if (current.dataList.size() >= kBatchCapacity) {
                current.UpdateMatrices();
                batches.push_back(std::move(current));
                // A moved-from batch has unspecified contents, so filling restarts from a new one.
                current = Batch{};
            }
        }
    }
    // Stores the remainder; when the count divides evenly, no empty batch is added.
    if (!current.dataList.empty()) {
        current.UpdateMatrices();
        batches.push_back(std::move(current));
    }
}

} // namespace Talvik::PondRush
