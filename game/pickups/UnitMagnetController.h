#pragma once
// Decides which free toys and pick-ups a unit's running magnet takes: everything within the radius
// (measured in the water plane) that no other magnet holds. The pull itself is SimpleMagnet's job.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Transform;
}

namespace Talvik::PondRush {

class CoinsController;
class SimpleMagnet;
class ToysController;

class UnitMagnetController : public engine::Component {
public:
    CoinsController* coinsController = nullptr;
    ToysController* toysController = nullptr;
    SimpleMagnet* magnet = nullptr; // required; either registry may be missing
    // Authored as the base radius; at run time holds the effective radius.
    float magnetRadius = 2.0f;
    bool useTransformScale = true;

    // Switches the magnet on with an empty target list.
    void Enable();
    // Switches it off; items it was pulling keep their owner mark until collected.
    void Disable();
    bool IsActive() const { return _active; }
    // Recomputes the effective radius from the base radius and the object's current scale.
    void OnUnitPowerChange();
    void SetMagnetRadius(float r);
    // Releases an item, also from another unit's magnet that holds it.
    void FreeTarget(engine::Transform* t);
    void FreeAllTargets();

protected:
    void OnCreate() override;
    void OnPhysics() override;

private:
    // toys: the registry to tell when a toy from its free list starts being pulled (nullptr for coins).
    void CheckList(const std::vector<engine::Transform*>& items, ToysController* toys);
    void Recalculate();
    void DropTargets();

    float _realR = 2.0f;
    float _sqrR = 4.0f;
    engine::Transform* _cachedTransform = nullptr;
    glm::vec3 _tPos{0.0f};
    glm::vec3 _myPos{0.0f};
    bool _active = false;
    bool _realRInited = false;
};

} // namespace Talvik::PondRush
