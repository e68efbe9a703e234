/*
 * Spawns, moves and retires particles on the CPU. OnCreate settles whether the world is unseen and
 * reserves the buffer, OnEnable joins the world's render list and may start playback, and OnFrame
 * then passes the frame delta to Simulate. Play and Simulate both spawn through Emit, which stops
 * at maxParticles. _playing gates only the emission in Simulate, so particles already alive age
 * out after Stop or the end of duration.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/render/Unseen.h"
#include "engine/scene/GameObject.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {

// Successive calls, from any thread, get different seeds, so systems made together do not share
// one random sequence. The odd step visits every 64-bit value before one repeats.
std::uint64_t NextSeed() {
    static std::atomic<std::uint64_t> next{0x9E3779B97F4A7C15ull};
    return next.fetch_add(0x632BE59BD9B4E019ull);
}

} // namespace

ParticleSystem::ParticleSystem() : _random(NextSeed()) {}

// Copies the settings only. Particles, play state and slot start fresh; a copied slot would make
// RenderList::Add take the new system for registered and skip it.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Cloneable(other), burstCount(other.burstCount), emissionRate(other.emissionRate), duration(other.duration),
      loop(other.loop), playOnEnable(other.playOnEnable), startLifetime(other.startLifetime),
      startSpeedMin(other.startSpeedMin), startSpeedMax(other.startSpeedMax), startSize(other.startSize),
      endSizeFactor(other.endSizeFactor), startRotation(other.startRotation), spreadAngle(other.spreadAngle),
      gravity(other.gravity), startColor(other.startColor), endColor(other.endColor), maxParticles(other.maxParticles),
      _random(NextSeed()) {}

ParticleSystem::~ParticleSystem() { RenderList<ParticleSystem>::Remove(this, _renderSlot); }

const std::vector<ParticleSystem*>& ParticleSystem::All(const World& world) { return RenderList<ParticleSystem>::For(world); }

void ParticleSystem::Play() {
    if (_unseen) return;
    _playing = true;
    _playTime = 0.0f;
    _emitDebt = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::Clear() {
    _particles.clear();
    _playing = false;
}

void ParticleSystem::Emit(int count) {
    if (!gameObject().activeInHierarchy()) return;
    const glm::vec3 origin = transform().position();
    const glm::vec3 up = transform().up();
    // Crossing a nearly vertical up with the y axis gives almost zero length, which cannot be
    // normalized reliably, so the x axis stands in.
    const glm::vec3 side = std::abs(up.y) < 0.99f ? glm::normalize(glm::cross(up, glm::vec3(0, 1, 0)))
                                                  : glm::vec3(1, 0, 0);
    const glm::vec3 side2 = glm::cross(up, side);
    const float spread = glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f));
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) {
        // Uniform over the spherical cap of half-angle `spread` around up.
        const float cosA = 1.0f - _random.Value() * (1.0f - std::cos(spread));
        // Rounding can push cosA * cosA just above 1; the max keeps the root from becoming NaN.
        // With a spread of 60 degrees cosA runs from 0.5 to 1.
        const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
        const float phi = _random.Range(0.0f, glm::two_pi<float>());
        const glm::vec3 dir = up * cosA + (side * std::cos(phi) + side2 * std::sin(phi)) * sinA;
        const float speed = _random.Range(startSpeedMin, std::max(startSpeedMin, startSpeedMax));
        _particles.push_back({origin, dir * speed, 0.0f, std::max(startLifetime, 1e-3f), startSize, startRotation});
    }
}

void ParticleSystem::Simulate(float dt) {
    for (auto& p : _particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before the emission below, which frees their room under maxParticles in
    // the same step.
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                     _particles.end());
    if (!_playing) return;
    _playTime += dt;
    if (emissionRate > 0.0f) {
        // Carries fractions of a particle between frames: at 20 per second and steps of 0.02 s the
        // debt goes 0.4, 0.8, 1.2, then one is emitted and 0.2 stays.
        _emitDebt += emissionRate * dt;
        const int n = static_cast<int>(_emitDebt);
        _emitDebt -= static_cast<float>(n);
        Emit(n);
    }
    if (_playTime >= duration) {
        if (loop) {
            _playTime = 0.0f;
            Emit(burstCount);
        } else {
            _playing = false;
        }
    }
}

// The buffer holds the cap from the start, so bursts never grow it mid-match.
void ParticleSystem::OnCreate() {
    // Read once here, so marking the world later does not change this system's _unseen.
    _unseen = IsUnseen(world());
    ReserveParticles();
}

void ParticleSystem::ReserveAllUnder(GameObject& root) {
    // Walked by hand: a list of the systems would itself take the heap.
    for (const auto& c : root.components())
        if (auto* ps = dynamic_cast<ParticleSystem*>(c.get()); ps != nullptr && !ps->destroyed()) ps->ReserveParticles();
    for (Transform* child : root.transform().children()) ReserveAllUnder(child->gameObject());
}

void ParticleSystem::ReserveParticles() {
    // Unseen systems never make a particle (asked before OnCreate too, for pooled inactive ones).
    if (IsUnseen(world())) return;
    _particles.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
}

void ParticleSystem::OnEnable() {
    RenderList<ParticleSystem>::Add(this, _renderSlot);
    if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() { RenderList<ParticleSystem>::Remove(this, _renderSlot); }

void ParticleSystem::OnFrame() {
    // Unseen, a system has nothing to do on any frame: leave the frame tick for good.
    if (_unseen) Component::OnFrame();
    else Simulate(time().deltaTime);
}

} // namespace engine
