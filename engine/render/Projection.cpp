/*
 * Builds the camera matrices and maps world points to the viewport; ProjectToViewport needs the
 * view matrix beside the combined one because it reads depth from the view alone.
 */
#include "engine/render/Projection.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

glm::mat4 ViewMatrix(const CameraPose& pose) {
    const glm::mat4 rot = glm::mat4_cast(glm::normalize(pose.rotation));
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), pose.position) * rot;
    return glm::inverse(world);
}

glm::mat4 ProjectionMatrix(const ProjectionParams& p) {
    const float fov = std::clamp(p.fieldOfView, 0.01f, 179.0f);
    const float aspect = p.aspect > 1e-6f ? p.aspect : 1.0f;
    const float nearClip = p.nearClip > 1e-5f ? p.nearClip : 1e-5f;
    // A far plane not beyond the near one would leave no depth range: near 5 with far 3 becomes 5
    // to 6.
    const float farClip = p.farClip > nearClip ? p.farClip : nearClip + 1.0f;
    return glm::perspectiveLH_NO(glm::radians(fov), aspect, nearClip, farClip);
}

glm::vec3 ProjectToViewport(const glm::mat4& viewProjection, const glm::mat4& view, const glm::vec3& world) {
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
    const float depth = (view * glm::vec4(world, 1.0f)).z;
    // w equals the camera-space depth; near zero the point sits in the camera plane and has no image.
    const float w = std::abs(clip.w) > 1e-7f ? clip.w : (clip.w < 0.0f ? -1e-7f : 1e-7f);
    const glm::vec2 ndc = glm::vec2(clip) / w;
    // Behind the camera w is negative, so x and y come out mirrored and can still land in [0, 1];
    // callers must check the sign of z.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, depth};
}

} // namespace engine
