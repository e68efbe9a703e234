#pragma once
// Turns a unit's foot-step particles with its heading, with a little random wobble per frame.
#include "engine/scene/Component.h"

namespace engine {
class ParticleSystem;
}

namespace Talvik::PondRush {

class UnitMovestepsController : public engine::Component {
public:
    engine::ParticleSystem* movestepsParticles = nullptr;
    // Degrees either side of the heading.
    float randomDirection = 30.0f;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    engine::ParticleSystem* _main = nullptr;
};

} // namespace Talvik::PondRush
