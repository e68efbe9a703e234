#pragma once
// Turns a unit's foot-step particles with its heading, with a little random wobble per frame.
#include "engine/scene/Component.h"

namespace engine {
class ParticleSystem;
class Random;
} // namespace engine

namespace Talvik::PondRush {

class UnitMovestepsController : public engine::Component {
public:
    engine::ParticleSystem* movestepsParticles = nullptr;
    // Degrees either side of the heading.
    float randomDirection = 30.0f;
    // The wobble's draws; none: the world's generator (a look must not shift a match's numbers).
    engine::Random* random = nullptr;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    engine::ParticleSystem* _main = nullptr;
};

} // namespace Talvik::PondRush
