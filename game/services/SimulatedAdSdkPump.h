#pragma once
// Drives a SimulatedAdSdk from the frame tick of a scene object that survives scene loads.
#include "engine/scene/Component.h"

namespace Talvik {

class SimulatedAdSdk;

class SimulatedAdSdkPump : public engine::Cloneable<SimulatedAdSdkPump> {
public:
    SimulatedAdSdk* sdk = nullptr;

protected:
    void OnFrame() override;
};

} // namespace Talvik
