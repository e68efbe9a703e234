/*
 * Keeps scenery and sky in step by treating one shared material as the source of both: the sky
 * colour is read from it, and the same material can be assigned to the renderers below this
 * object.
 */
#include "game/look/LevelEnvironment.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace Talvik::PondRush {

glm::vec4 LevelEnvironment::GetSkyColor() const {
    if (pillarsMaterial == nullptr) {
        engine::Log::Error("LevelEnvironment: " + gameObject().name() + " has no pillars material");
        // White with full alpha keeps the caller's clear colour usable when the material is not
        // linked.
        return glm::vec4(1.0f);
    }
    return pillarsMaterial->GetColor(kSkyColorProperty);
}

void LevelEnvironment::ApplyMaterial() {
    if (pillarsMaterial == nullptr) {
        engine::Log::Error("LevelEnvironment: " + gameObject().name() + " has no pillars material");
        return;
    }
    for (engine::MeshRenderer* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->SetSharedMaterial(pillarsMaterial);
}

} // namespace Talvik::PondRush
