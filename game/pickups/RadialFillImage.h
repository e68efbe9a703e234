#pragma once
// A radial timer image for the screen: a flat ring sector, filled clockwise from the top, that shows
// `fillAmount` of a full circle, with an optional screen text in its middle (the seconds left).
//
// The screen pass of the renderer only draws texts and plates, so the ring is a mesh placed just in front
// of the camera, as a child of it, where it covers the pixels the icon stands on. The icon's object works
// in screen pixels: its position is the pixel point (from the bottom-left) and its scale and `opacity`
// scale and fade the whole image, so plain transform tweens animate it. In a world nothing draws
// (engine/render/Unseen.h) it is placed when enabled and then left alone.
#include "engine/core/WeakRef.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {
class Camera;
class GameObject;
class Mesh;
class MeshRenderer;
class TextLabel;
}

namespace Talvik::PondRush {

class RadialFillImage : public engine::Component {
public:
    engine::Camera* camera = nullptr; // required; the label is optional
    // 0 (empty) to 1 (full circle).
    float fillAmount = 1.0f;
    // Multiplies the alpha of the ring and the label.
    float opacity = 1.0f;
    glm::vec4 color{1.0f};
    // Pixels at scale 1.
    float innerRadius = 22.0f;
    float outerRadius = 30.0f;
    // Segments of a full circle; a partial fill uses its share (at least one).
    int segments = 48;
    // How far in front of the camera the ring sits (world units; inside the near plane it is clipped).
    float distance = 1.0f;

    // Optional text in the middle; its size is the line height in pixels at scale 1.
    engine::TextLabel* label = nullptr;
    float labelSize = 24.0f;
    std::string text;

    // The ring's scene object and renderer (made on creation; nullptr without a camera).
    engine::GameObject* fillObject() const { return _fillObject.Get(); }
    engine::MeshRenderer* fillRenderer() const;
    const engine::Mesh* fillMesh() const { return _mesh.get(); }
    const engine::Material& material() const { return _material; }

    // Writes placement, sweep and colours to the ring and the label now.
    void Apply();

protected:
    void OnCreate() override;
    void OnEnable() override { Apply(); }
    void OnLateFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Rebuild(float fill);

    engine::WeakRef<engine::GameObject> _fillObject;
    engine::MeshRenderer* _renderer = nullptr;
    std::shared_ptr<engine::Mesh> _mesh;
    // Each icon fades on its own, so it owns its material.
    engine::Material _material{"RadialFill", engine::ShaderKind::Unlit};
    bool _unseen = false;
    float _builtFill = -1.0f;
    float _builtInner = 0.0f;
    float _builtOuter = 0.0f;
};

} // namespace Talvik::PondRush
