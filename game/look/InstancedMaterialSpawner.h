#pragma once
// Fills a rectangular grid centred on its object with copies of one mesh (scenery such as pebbles or
// weeds). The copies are not scene objects: they exist only as matrices, drawn with one instanced call per
// batch of at most kBatchCapacity items. Built once on the first tick.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {
class InstancedRenderer;
class Material;
class Mesh;
}

namespace Talvik::PondRush {

class InstancedMaterialSpawner : public engine::Cloneable<InstancedMaterialSpawner> {
public:
    struct ObjData {
        glm::vec3 pos{0.0f};
        glm::vec3 scale{1.0f};
        glm::quat rot{1.0f, 0.0f, 0.0f, 0.0f};

        // Translates by pos, rotates by rot, scales by scale.
        glm::mat4 matrix() const;
    };

    struct Batch {
        std::vector<ObjData> dataList;
        std::vector<glm::mat4> matrices;

        void AddNewData(const ObjData& data) { dataList.push_back(data); }
        void UpdateMatrices();
    };

    static constexpr std::size_t kBatchCapacity = 1000;

    InstancedMaterialSpawner() = default;
    // Copies carry the authored fields; the batches are built by each copy's own first tick.
    InstancedMaterialSpawner(const InstancedMaterialSpawner& other)
        : Cloneable(other), blockSize(other.blockSize), gridSize(other.gridSize), objMesh(other.objMesh),
          objMaterial(other.objMaterial) {}

    float blockSize = 1.0f;
    // Columns and rows.
    glm::vec2 gridSize{0.0f};
    std::shared_ptr<engine::Mesh> objMesh;
    engine::Material* objMaterial = nullptr;
    std::vector<Batch> batches;

    // One instanced renderer per batch, in batch order (they draw the batches every frame).
    const std::vector<engine::InstancedRenderer*>& renderers() const { return _renderers; }

protected:
    void OnStart() override;

private:
    void BuildGrid();

    std::vector<engine::InstancedRenderer*> _renderers;
};

} // namespace Talvik::PondRush
