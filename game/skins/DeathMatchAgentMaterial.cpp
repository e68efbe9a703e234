/*
 * Points the renderers under a unit's root renderer at the mesh material of its colour data, at
 * start and on each ApplyMaterial call; SetMaterialData alone repaints nothing.
 */
#include "game/skins/DeathMatchAgentMaterial.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/skins/UnitMaterialData.h"

namespace Talvik::PondRush {

void DeathMatchAgentMaterial::ApplyMaterial() {
    // A unit that starts before its colour is assigned keeps its look until a later call.
    if (agentMeshRenderer == nullptr || agentMaterialData == nullptr || agentMaterialData->meshMaterial == nullptr) return;
    for (engine::MeshRenderer* r : agentMeshRenderer->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        r->SetSharedMaterial(agentMaterialData->meshMaterial);
}

glm::vec4 DeathMatchAgentMaterial::GetAgentUIColor() const {
    return agentMaterialData != nullptr ? agentMaterialData->uiColor : glm::vec4(1.0f);
}

} // namespace Talvik::PondRush
