#pragma once
// Simple particles: bursts when played (and on enable if `playOnEnable`), optional steady emission while
// playing. Simulated in the core with a generator of its own, so effects never disturb the game's
// random sequence. Particles live in world space. In a world marked unseen (engine/render/Unseen.h) the
// systems made from then on neither make nor move particles, and never play.
#include "engine/core/Random.h"
#include "engine/render/Registry.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float lifetime;
    float size;
    float rotation;
};

class ParticleSystem : public Cloneable<ParticleSystem> {
public:
    ParticleSystem();
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    int burstCount = 12;
    float emissionRate = 0.0f; // particles per second while playing
    float duration = 0.5f;     // how long emission lasts after Play (looping restarts it)
    bool loop = false;
    bool playOnEnable = true;
    float startLifetime = 0.6f;
    float startSpeedMin = 2.0f;
    float startSpeedMax = 4.0f;
    float startSize = 0.3f;
    float endSizeFactor = 0.2f;
    float startRotation = 0.0f; // radians, about the view axis
    float spreadAngle = 60.0f;  // degrees around the object's up axis; 180 is a full sphere
    glm::vec3 gravity{0.0f, -6.0f, 0.0f};
    glm::vec4 startColor{1.0f, 0.95f, 0.4f, 1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    int maxParticles = 256;

    void Play();
    void Stop() { _playing = false; }
    // Removes every live particle and stops.
    void Clear();
    // Takes room for maxParticles now (otherwise done when the system is first active), for systems
    // pooled inactive whose first use comes in the middle of a match.
    void ReserveParticles();
    // The same for every particle system under root, inactive ones included.
    static void ReserveAllUnder(GameObject& root);
    bool isPlaying() const { return _playing; }
    bool isAlive() const { return _playing || !_particles.empty(); }
    // Kept in the block pool, so an effect first switched on mid-match finds its room there.
    using ParticleList = std::vector<Particle, PoolAllocator<Particle>>;
    const ParticleList& particles() const { return _particles; }

    // Advances the particles (the frame tick calls it with the frame delta).
    void Simulate(float dt);

    static const std::vector<ParticleSystem*>& All(const World& world);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    friend class RenderList<ParticleSystem>;
    void Emit(int count);

    ParticleList _particles;
    Random _random;
    bool _playing = false;
    float _playTime = 0.0f;
    float _emitDebt = 0.0f;
    std::size_t _renderSlot = RenderList<ParticleSystem>::npos;
    bool _unseen = false;
};

} // namespace engine
