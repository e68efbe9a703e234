#include "engine/render/Camera.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Enabled cameras of every world, in enable order (a few at most).
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

} // namespace

void Camera::SetPixelSize(int width, int height) {
    pixelWidth = std::max(width, 1);
    pixelHeight = std::max(height, 1);
    aspect = static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight);
}

CameraPose Camera::pose() const { return {transform().position(), transform().rotation()}; }

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const CameraPose p = pose();
    return ProjectToViewport(ViewProjectionMatrix(p, projectionParams()), ViewMatrix(p), world);
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
    return {v.x * static_cast<float>(pixelWidth), v.y * static_cast<float>(pixelHeight), v.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Camera* Camera::Main(const World& world) {
    Camera* best = nullptr;
    for (Camera* c : EnabledCameras()) {
        if (&c->world() != &world || c->targetTexture != nullptr) continue;
        if (best == nullptr || c->depth > best->depth) best = c;
    }
    return best;
}

std::vector<Camera*> Camera::TextureCameras(const World& world) {
    std::vector<Camera*> out;
    for (Camera* c : EnabledCameras())
        if (&c->world() == &world && c->targetTexture != nullptr) out.push_back(c);
    return out;
}

Camera::~Camera() { OnDisable(); }

void Camera::OnEnable() { EnabledCameras().push_back(this); }

void Camera::OnDisable() {
    auto& list = EnabledCameras();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

} // namespace engine
