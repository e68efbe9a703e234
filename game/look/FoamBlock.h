#pragma once
// One block of a foam field. Its contact volume is off until a neighbour goes or an object marks its
// area; a unit (a collider with one of killTags) entering the live volume kills it: the block starts
// shrinking away and opens its neighbours.
#include "engine/physics/ITriggerListener.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {
class Collider;
class GameObject;
} // namespace engine

namespace Talvik::PondRush {

class FoamController;
class FoamDestroyer;

class FoamBlock : public engine::Cloneable<FoamBlock>, public engine::ITriggerListener {
public:
    std::vector<std::string> killTags;
    FoamDestroyer* foamDestroyer = nullptr;
    FoamController* foamController = nullptr;
    engine::Collider* foamCollider = nullptr;
    engine::GameObject* foamShadow = nullptr;

    // Stores the block's cell and switches its contact volume off.
    void OnCreate(int x, int y);
    void ActivateCollider();
    void ShowShadow(bool value);
    // What a kill-tagged contact does; the trigger calls it.
    void Kill();

    const glm::ivec2& gridCoordinates() const { return _gridCoordinates; }
    bool colliderActive() const;
    bool shadowShown() const;
    bool killed() const { return _killed; }

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnDestroy() override;

private:
    using engine::Component::OnCreate;

    glm::ivec2 _gridCoordinates{0, 0};
    bool _killed = false;
};

} // namespace Talvik::PondRush
