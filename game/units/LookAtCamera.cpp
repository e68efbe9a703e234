#include "game/units/LookAtCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

#include <glm/glm.hpp>

namespace Talvik::PondRush {

void LookAtCamera::OnStart() {
    if (_camera) return;
    if (engine::Camera* camera = engine::Camera::Main(world())) _camera.Reset(&camera->gameObject());
}

void LookAtCamera::OnFrame() {
    if (!_camera) return;
    const glm::vec3 target = _camera->transform().position();
    // Looking at a point on top of the object has no direction: keep the last one.
    if (glm::dot(target - transform().position(), target - transform().position()) < 1e-10f) return;
    transform().LookAt(target);
}

} // namespace Talvik::PondRush
