#pragma once
// Where a unit's effects appear: a marked point on the unit, optionally scattered a little.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace engine {
class Transform;
}

namespace Talvik::PondRush {

class UnitFxPoint : public engine::Component {
public:
    engine::Transform* unitFxPoint = nullptr;
    // Half-widths of the scatter on x, y and z.
    glm::vec3 randomOffset{0.0f};
    bool useRandomOffset = true;

    // Own position + the point's local position (+ the scatter); draws three numbers when scattering.
    glm::vec3 GetFxPosition();
};

} // namespace Talvik::PondRush
