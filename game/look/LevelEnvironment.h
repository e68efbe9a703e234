#pragma once
// The level's surroundings: their material carries the level's sky colour, which the match uses as the
// camera's clear colour.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace engine {
class Material;
}

namespace Talvik::PondRush {

class LevelEnvironment : public engine::Component {
public:
    static constexpr const char* kSkyColorProperty = "_FogColor";

    engine::Material* pillarsMaterial = nullptr;

    // "_FogColor" of the pillars material; white when there is no material or it lacks the property.
    glm::vec4 GetSkyColor() const;
    // Authoring tool: every renderer under this object gets the pillars material.
    void ApplyMaterial();
};

} // namespace Talvik::PondRush
