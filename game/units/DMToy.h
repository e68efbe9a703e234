#pragma once
// One toy (duckling): knows its owner and switches its look between free and owned.
#include "engine/scene/Component.h"


namespace engine {
class GameObject;
class Material;
class MeshRenderer;
} // namespace engine

namespace Talvik {
class SoundManager;
}

namespace Talvik::PondRush {

class DeathMatchAgent;
class DeathMatchController;
class FxManager;
class ToysController;

class DMToy : public engine::Component {
public:
    // The toy's own trigger collider; switched off at creation because the registry's sweep finds contacts.
    engine::Component* trigger = nullptr;
    ToysController* toysController = nullptr;
    DeathMatchController* dmController = nullptr;
    engine::MeshRenderer* toyBody = nullptr;
    engine::MeshRenderer* toyBeak = nullptr;
    engine::Material* neutralMaterial = nullptr;
    engine::Material* neutralBeakMaterial = nullptr;
    engine::Material* normalBeakMaterial = nullptr;
    engine::GameObject* trailObject = nullptr;
    // Feedback for the player's pick-ups; the live instances are used when these are not wired.
    SoundManager* soundManager = nullptr;
    FxManager* fxManager = nullptr;

    int GetOwnerId() const { return _ownerId; }
    bool IsFree() const { return _ownerId < 0; }
    // The materials the toy currently shows (also pushed to the renderers when they are set).
    engine::Material* GetBodyMaterial() const { return _bodyMaterial; }
    engine::Material* GetBeakMaterial() const { return _beakMaterial; }

    // Trigger relay entry: collect when free, a tail contact when owned by someone else.
    void OnTrigger(engine::Component& other);
    void EnableTrail(bool enable);
    // Collected from the water by the unit `collector`: power +1, owner, feedback, tail, colour.
    void OnCollectedBy(engine::GameObject& collector);
    // The same, for a collector whose agent the caller already knows (the toy registry does).
    void OnCollectedBy(DeathMatchAgent& agent);
    // Put straight into `collector`'s tail by a ring spawn: owner and colour only.
    void OnStartInsert(engine::GameObject& collector);
    // The owner died: free again where it lies, at water level and scale 1.
    void OnHeadIsDead();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // agent: the collector's agent when known; its wired material saves looking for one.
    void TakeOwnerLook(engine::GameObject& collector, const DeathMatchAgent* agent);
    void SetLook(engine::Material* body, engine::Material* beak);

    int _ownerId = -1;
    engine::Material* _bodyMaterial = nullptr;
    engine::Material* _beakMaterial = nullptr;
};

} // namespace Talvik::PondRush
