#pragma once
// Draws a mesh with a material at its object's placement. The mesh is shared (many renderers may use
// one); the material is a long-lived asset owned elsewhere. Renderers with the same mesh and material are
// drawn together in one instanced call by the backend.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Registry.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace engine {

class MeshRenderer : public Cloneable<MeshRenderer> {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, Material* material) : mesh(std::move(mesh)), material(material) {}
    MeshRenderer(const MeshRenderer& other)
        : Cloneable(other), mesh(other.mesh), material(other.material), visible(other.visible), castShadows(other.castShadows) {}
    ~MeshRenderer() override;

    std::shared_ptr<Mesh> mesh;
    Material* material = nullptr;
    // Hidden renderers stay registered but are not drawn.
    bool visible = true;
    bool castShadows = false;

    Material* sharedMaterial() const { return material; }
    void SetSharedMaterial(Material* value) { material = value; }

    // Drawn this frame: enabled, on an active object, visible, with a mesh and a material.
    bool drawable() const { return isActiveAndEnabled() && visible && mesh != nullptr && material != nullptr; }

    // Every enabled renderer of a world, in enable order.
    static const std::vector<MeshRenderer*>& All(const World& world);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderList<MeshRenderer>;
    std::size_t _renderSlot = RenderList<MeshRenderer>::npos;
};

} // namespace engine
