#pragma once
// The one projection used by both the scene code (viewport queries) and the GPU backend, so what the game
// believes is on screen is exactly what gets drawn. Left-handed: the camera looks along its +z, +y is up,
// +x shows on the right of the screen.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct ProjectionParams {
    float fieldOfView = 60.0f; // vertical, degrees
    float aspect = 16.0f / 9.0f; // width / height
    float nearClip = 0.3f;
    float farClip = 1000.0f;
};

// World to camera space (camera at the origin looking along +z). Scale is ignored on purpose.
glm::mat4 ViewMatrix(const CameraPose& pose);
// Camera space to OpenGL clip space (depth mapped to [-1, 1]).
glm::mat4 ProjectionMatrix(const ProjectionParams& params);
inline glm::mat4 ViewProjectionMatrix(const CameraPose& pose, const ProjectionParams& params) {
    return ProjectionMatrix(params) * ViewMatrix(pose);
}

// Viewport point of a world position: x and y in [0, 1] from the bottom-left corner of the view,
// z the distance in front of the camera along its forward axis (negative behind it).
glm::vec3 ProjectToViewport(const glm::mat4& viewProjection, const glm::mat4& view, const glm::vec3& world);

} // namespace engine
