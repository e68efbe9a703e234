#pragma once
// Tracks the normal of the wall the unit's mover is touching, so a forward direction can be slid
// along it. The contact lasts while the mover keeps running into the wall tick after tick.
#include "engine/physics/IControllerHitListener.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace Talvik::PondRush {

class SurfaceSlider : public engine::Component, public engine::IControllerHitListener {
public:
    int wallsLayer = 0;

    // The part of forward along the wall.
    glm::vec3 Project(const glm::vec3& forward) const;
    // forward itself when it leads away from the wall, else its part along the wall.
    glm::vec3 ProjectNonStick(const glm::vec3& forward) const;
    // Zero while no wall is touched.
    glm::vec3 normal() const;

    void OnControllerHit(const engine::ControllerHit& hit) override;

private:
    glm::vec3 _normal{0.0f};
    std::int64_t _contactTick = -2;
};

} // namespace Talvik::PondRush
