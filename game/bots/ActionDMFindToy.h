#pragma once
// Finds the nearest free toy within the view radius, ignoring toys closer than the minimum radius.
#include "engine/scene/Component.h"
#include "game/match/AgentBrain.h"

namespace Talvik::PondRush {

class ToysController;

class ActionDMFindToy : public engine::Component, public IAgentFinder {
public:
    float minRadius = 2.0f;
    float FOVRadius = 10.0f;
    ToysController* toysController = nullptr; // required

    engine::Transform* FindTarget();
    void SetRadius(float radius) override;

protected:
    void OnCreate() override;

private:
    void Recompute();
    float _fovRadiusSqr = 100.0f;
    float _minRadiusSqr = 4.0f;
    engine::Transform* _target = nullptr;
};

} // namespace Talvik::PondRush
