#pragma once
// Keeps its object (a unit's label) turned toward the main camera.
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Talvik::PondRush {

class LookAtCamera : public engine::Component {
public:
    // The camera to face; when none is set the main camera is taken on the first tick.
    void SetCamera(engine::Transform* camera) { _camera.Reset(camera != nullptr ? &camera->gameObject() : nullptr); }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    engine::WeakRef<engine::GameObject> _camera;
};

} // namespace Talvik::PondRush
