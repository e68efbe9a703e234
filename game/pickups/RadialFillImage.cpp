#include "game/pickups/RadialFillImage.h"

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Unseen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RequiredRefs.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/look/RingMesh.h"

#include <algorithm>
#include <cmath>

namespace Talvik::PondRush {

engine::MeshRenderer* RadialFillImage::fillRenderer() const { return _fillObject ? _renderer : nullptr; }

void RadialFillImage::OnCreate() {
    _unseen = engine::IsUnseen(world());
    if (!engine::CheckRequired(*this, "RadialFillImage", {{"camera", camera}})) return;
    engine::GameObject& object = world().CreateObject(gameObject().name() + "_Fill", &camera->transform());
    // The ring lies in its x-z plane: turn its front (+y) towards the camera and its 0 degrees upwards.
    object.transform().SetLocalRotation(engine::Transform::FromEuler({-90.0f, 0.0f, 0.0f}));
    _mesh = std::make_shared<engine::Mesh>(object.name());
    _renderer = &object.AddComponent<engine::MeshRenderer>(_mesh, &_material);
    _renderer->castShadows = false;
    _fillObject.Reset(&object);
    Apply();
}

void RadialFillImage::OnLateFrame() {
    // Unseen, the ring and its text feed no picture: leave the late tick for good.
    if (_unseen) {
        Component::OnLateFrame();
        return;
    }
    Apply();
}

void RadialFillImage::OnDisable() {
    if (engine::MeshRenderer* r = fillRenderer()) r->visible = false;
    if (label != nullptr) label->visible = false;
}

void RadialFillImage::OnDestroy() {
    if (engine::GameObject* object = _fillObject.Get()) {
        // The material goes with this component; the renderer must not draw with it meanwhile.
        _renderer->material = nullptr;
        world().Destroy(*object);
    }
    _fillObject.Reset();
}

void RadialFillImage::Apply() {
    const float scale = std::max(transform().lossyScale().x, 0.0f);
    const float alpha = std::clamp(opacity, 0.0f, 1.0f);
    const float fill = std::clamp(std::isfinite(fillAmount) ? fillAmount : 0.0f, 0.0f, 1.0f);
    const glm::vec3 pixel = transform().position();
    const bool live = isActiveAndEnabled();

    if (label != nullptr) {
        label->space = engine::LabelSpace::Screen;
        label->screenPosition = glm::vec2(pixel);
        label->text = text;
        label->size = labelSize * scale;
        label->color.w = alpha;
        label->visible = live && scale > 0.0f && alpha > 0.0f;
    }

    engine::MeshRenderer* renderer = fillRenderer();
    // No renderer: the component is not created yet, or its check failed.
    if (renderer == nullptr) return;
    renderer->visible = live && fill > 0.0f && scale > 0.0f && alpha > 0.0f;
    glm::vec4 c = color;
    c.w *= alpha;
    if (_material.color() != c) _material.SetMainColor(c);
    if (fill != _builtFill || innerRadius != _builtInner || outerRadius != _builtOuter) Rebuild(fill);

    // Pixels to the camera's own frame at `distance`: the view there is 2 d tan(fov / 2) high.
    const float d = std::max(distance, camera->nearClipPlane * 1.01f);
    const float width = static_cast<float>(std::max(camera->pixelWidth, 1));
    const float height = static_cast<float>(std::max(camera->pixelHeight, 1));
    const float halfHeight = d * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    const float halfWidth = halfHeight * camera->aspect;
    const float unitsPerPixel = 2.0f * halfHeight / height;
    engine::Transform& t = renderer->transform();
    t.SetLocalPosition({(pixel.x / width * 2.0f - 1.0f) * halfWidth, (pixel.y / height * 2.0f - 1.0f) * halfHeight, d});
    t.SetLocalScale(std::max(unitsPerPixel * scale, 1e-6f));
}

void RadialFillImage::Rebuild(float fill) {
    _builtFill = fill;
    _builtInner = innerRadius;
    _builtOuter = outerRadius;
    // The full circle's share of segments, less a hair so float drift adds no extra one.
    const int n = std::max(1, static_cast<int>(std::ceil(static_cast<float>(std::max(segments, 1)) * fill - 1e-3f)));
    // Built when drawn or read: a run without a window never looks at it.
    DeferRingMesh(*_mesh, n, innerRadius, outerRadius, 0.0f, 360.0f * fill);
}

} // namespace Talvik::PondRush
