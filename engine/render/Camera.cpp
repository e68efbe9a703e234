/*
 * Maps world points to the viewport and to pixels, and keeps a list of the enabled cameras of each
 * world. Enabling appends a camera to that list and disabling takes it out; the static lookups
 * split the list by whether a target texture is set. Projected points reuse cached matrices until
 * the pose or the projection parameters change.
 */
#include "engine/render/Camera.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// The enabled cameras of one world, in enable order (a few at most); a service of that world.
struct EnabledCameras {
    std::vector<Camera*> cameras;
};

} // namespace

void Camera::SetPixelSize(int width, int height) {
    // At least one pixel each way keeps the aspect finite: 0 by 0 becomes 1 by 1 with aspect 1.
    pixelWidth = std::max(width, 1);
    pixelHeight = std::max(height, 1);
    aspect = static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight);
}

CameraPose Camera::pose() const { return {transform().position(), transform().rotation()}; }

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const CameraPose p = pose();
    const ProjectionParams params = projectionParams();
    // Compared bit for bit: the matrices are exactly those made afresh (signed zeros included).
    if (!_projection.valid || std::memcmp(&p, &_projection.pose, sizeof p) != 0 ||
        std::memcmp(&params, &_projection.params, sizeof params) != 0) {
        _projection.pose = p;
        _projection.params = params;
        _projection.view = ViewMatrix(p);
        _projection.viewProjection = ProjectionMatrix(params) * _projection.view;
        _projection.valid = true;
    }
    return ProjectToViewport(_projection.viewProjection, _projection.view, world);
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
    return {v.x * static_cast<float>(pixelWidth), v.y * static_cast<float>(pixelHeight), v.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Camera* Camera::Main(const World& world) {
    const EnabledCameras* enabled = world.Find<EnabledCameras>();
    if (enabled == nullptr) return nullptr;
    Camera* best = nullptr;
    for (Camera* c : enabled->cameras) {
        if (c->targetTexture != nullptr) continue;
        // Strictly greater, so a tie keeps the earlier camera: depths 0, 5, 5 yield the second.
        if (best == nullptr || c->depth > best->depth) best = c;
    }
    return best;
}

std::vector<Camera*> Camera::TextureCameras(const World& world) {
    std::vector<Camera*> out;
    if (const EnabledCameras* enabled = world.Find<EnabledCameras>())
        for (Camera* c : enabled->cameras)
            if (c->targetTexture != nullptr) out.push_back(c);
    return out;
}

// The list holds raw pointers, so a camera destroyed while listed must leave it here.
Camera::~Camera() { OnDisable(); }

void Camera::OnEnable() {
    world().Get<EnabledCameras>().cameras.push_back(this);
    _listed = true;
}

void Camera::OnDisable() {
    // Lets the destructor call this again after a normal disable, and spares a camera that was
    // never enabled the world lookup.
    if (!_listed) return;
    _listed = false;
    if (EnabledCameras* enabled = world().Find<EnabledCameras>())
        enabled->cameras.erase(std::remove(enabled->cameras.begin(), enabled->cameras.end(), this),
                               enabled->cameras.end());
}

} // namespace engine
