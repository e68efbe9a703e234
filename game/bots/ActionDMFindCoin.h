#pragma once
// Finds the nearest pick-up on the water within a view radius fixed at creation.
#include "engine/scene/Component.h"

namespace Talvik::PondRush {

class CoinsController;

class ActionDMFindCoin : public engine::Component {
public:
    float FOVRadius = 10.0f;
    CoinsController* coinsController = nullptr; // required

    engine::Transform* FindTarget();

protected:
    void OnCreate() override;

private:
    float _fovRadiusSqr = 100.0f;
    engine::Transform* _target = nullptr;
};

} // namespace Talvik::PondRush
