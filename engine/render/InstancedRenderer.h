#pragma once
// Many copies of one mesh that are not scene objects (scenery and the like): a list of world matrices
// drawn with one instanced call per batch.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Registry.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {

class InstancedRenderer : public Cloneable<InstancedRenderer> {
public:
    InstancedRenderer() = default;
    InstancedRenderer(const InstancedRenderer& other)
        : Cloneable(other), mesh(other.mesh), material(other.material), visible(other.visible), _matrices(other._matrices) {}
    ~InstancedRenderer() override;

    std::shared_ptr<Mesh> mesh;
    Material* material = nullptr;
    bool visible = true;
    // Matrices are world placements unless this is set, then they are relative to the object.
    bool localSpace = false;

    const std::vector<glm::mat4>& matrices() const { return _matrices; }
    void SetMatrices(std::vector<glm::mat4> matrices) { _matrices = std::move(matrices); ++_revision; }
    // Hands over a filled list and takes back the previous one, so a caller that rebuilds the list
    // often keeps both buffers' room instead of allocating a new list each time.
    void SwapMatrices(std::vector<glm::mat4>& matrices) { _matrices.swap(matrices); ++_revision; }
    void Add(const glm::mat4& matrix) { _matrices.push_back(matrix); ++_revision; }
    void Clear() { _matrices.clear(); ++_revision; }
    std::uint64_t revision() const { return _revision; }

    bool drawable() const {
        return isActiveAndEnabled() && visible && mesh != nullptr && material != nullptr && !_matrices.empty();
    }

    static const std::vector<InstancedRenderer*>& All(const World& world);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderList<InstancedRenderer>;
    std::vector<glm::mat4> _matrices;
    std::uint64_t _revision = 0;
    std::size_t _renderSlot = RenderList<InstancedRenderer>::npos;
};

} // namespace engine
