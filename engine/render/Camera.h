#pragma once
// A scene camera: what the view shows and how world points map to the viewport and the screen.
// The backend sets the output size (aspect and pixels) each frame; everything else is authored.
#include "engine/render/Projection.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class RenderTexture;

class Camera : public Cloneable<Camera> {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float aspect = 16.0f / 9.0f;
    int pixelWidth = 1280;
    int pixelHeight = 720;
    // Among several cameras the highest depth is the main one (ties: the first enabled).
    float depth = 0.0f;
    // When set, the camera draws into this texture (shown by the UI) and is never the main camera.
    // Its output size is the texture's. Whoever sets it keeps the texture alive while it is set.
    RenderTexture* targetTexture = nullptr;

    // The output the camera draws into (window or offscreen target); updates the aspect too.
    void SetPixelSize(int width, int height);

    ProjectionParams projectionParams() const { return {fieldOfView, aspect, nearClipPlane, farClipPlane}; }
    CameraPose pose() const;
    glm::mat4 viewMatrix() const { return ViewMatrix(pose()); }
    glm::mat4 projectionMatrix() const { return ProjectionMatrix(projectionParams()); }
    glm::mat4 viewProjectionMatrix() const { return ViewProjectionMatrix(pose(), projectionParams()); }

    // x, y in [0, 1] from the bottom-left of the view; z the distance in front of the camera.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // x, y in pixels from the bottom-left of the output; z as above.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;

    // The main camera of a world: the enabled camera with the highest depth, or nullptr.
    static Camera* Main(const World& world);
    // The enabled cameras of a world that draw into a texture, in enable order.
    static std::vector<Camera*> TextureCameras(const World& world);

    Camera() = default;
    Camera(const Camera& other) = default;
    ~Camera() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The matrices of the last viewport query, for the pose and projection they were made from: the
    // UI projects many points a frame from a camera that does not move in between.
    struct ProjectionCache {
        bool valid = false;
        CameraPose pose;
        ProjectionParams params;
        glm::mat4 view{1.0f};
        glm::mat4 viewProjection{1.0f};
    };
    mutable ProjectionCache _projection;

    // In its world's list of enabled cameras; a copy starts outside it.
    struct Listed {
        bool value = false;
        Listed() = default;
        Listed(const Listed&) {}
        Listed& operator=(bool v) {
            value = v;
            return *this;
        }
        explicit operator bool() const { return value; }
    } _listed;
};

} // namespace engine
