#pragma once
// Finds the nearest weaker unit within the view radius. The bot brain does not ask it; it is kept
// so that the power component can size it like the other finders.
#include "engine/scene/Component.h"
#include "game/match/AgentBrain.h"

namespace Talvik::PondRush {

class DeathMatchController;

class ActionDMFindEnemy : public engine::Component, public IAgentFinder {
public:
    float FOVRadius = 10.0f;
    DeathMatchController* deathMatchController = nullptr; // required

    engine::Transform* FindTarget(int myId, int myPower);
    void SetRadius(float radius) override;

protected:
    void OnCreate() override;

private:
    float _fovRadiusSqr = 100.0f;
    engine::Transform* _target = nullptr;
};

} // namespace Talvik::PondRush
