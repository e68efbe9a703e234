#pragma once
// A match unit's colour: paints every renderer of the unit and gives its label colour.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace engine {
class MeshRenderer;
}

namespace Talvik::PondRush {

struct UnitMaterialData;

class DeathMatchAgentMaterial : public engine::Cloneable<DeathMatchAgentMaterial> {
public:
    // Root renderer of the unit's meshes; every renderer under it (itself included) is painted.
    engine::MeshRenderer* agentMeshRenderer = nullptr;
    const UnitMaterialData* agentMaterialData = nullptr;

    void ApplyMaterial();
    void SetMaterialData(const UnitMaterialData* data) { agentMaterialData = data; }
    const UnitMaterialData* GetMaterialData() const { return agentMaterialData; }
    // White while no colour is set.
    glm::vec4 GetAgentUIColor() const;

protected:
    void OnStart() override { ApplyMaterial(); }
};

} // namespace Talvik::PondRush
