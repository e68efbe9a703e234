#pragma once
// Cancels the turn of the body above it, so a shadow under a rotating model keeps its orientation.
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace Talvik::PondRush {

class UnitShadowRotationFixer : public engine::Component {
public:
    engine::Transform* target = nullptr;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Transform* _cachedT = nullptr;
};

} // namespace Talvik::PondRush
