#pragma once
// A 2D affine map (rotation, scale, translation) from a UI node's local space to window pixels.
// Local space: canvas units, y up, origin at the node's pivot. Window: pixels, y down.
#include <glm/glm.hpp>

#include <cmath>

namespace engine {

struct UiAffine {
    glm::vec2 origin{0.0f}; // where the local origin lands
    glm::vec2 axisX{1.0f, 0.0f};
    glm::vec2 axisY{0.0f, 1.0f};

    glm::vec2 Apply(glm::vec2 p) const { return origin + axisX * p.x + axisY * p.y; }
    glm::vec2 ApplyVector(glm::vec2 v) const { return axisX * v.x + axisY * v.y; }
    // Local point under a window point; a degenerate map (zero scale) answers nothing sensible, so
    // callers check Invertible first.
    bool Invertible() const { return std::abs(Determinant()) > 1e-12f; }
    float Determinant() const { return axisX.x * axisY.y - axisY.x * axisX.y; }
    glm::vec2 Inverse(glm::vec2 w) const {
        const glm::vec2 d = w - origin;
        const float det = Determinant();
        return {(d.x * axisY.y - d.y * axisY.x) / det, (axisX.x * d.y - axisX.y * d.x) / det};
    }
    // This map followed by a child's placement: translate, then rotate (counter-clockwise in local
    // y-up space), then scale.
    UiAffine Then(glm::vec2 translate, float rotationDegrees, glm::vec2 scale) const {
        const float r = glm::radians(rotationDegrees);
        const float c = std::cos(r);
        const float s = std::sin(r);
        UiAffine out;
        out.origin = Apply(translate);
        out.axisX = ApplyVector(glm::vec2(c, s)) * scale.x;
        out.axisY = ApplyVector(glm::vec2(-s, c)) * scale.y;
        return out;
    }
    float ScaleX() const { return glm::length(axisX); }
    float ScaleY() const { return glm::length(axisY); }
    // Rotation on screen, degrees clockwise (window y is down).
    float ScreenRotationDegrees() const { return glm::degrees(std::atan2(axisX.y, axisX.x)); }
};

} // namespace engine
