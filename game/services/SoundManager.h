#pragma once
// The one live sound manager. This first version only routes requests: each effect type starts at
// most once per frame, and the audio back-end (when one is attached) plays it.
#include "game/services/SoundEffectType.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>

namespace engine {
class World;
}

namespace Talvik {

class SoundManager {
public:
    using Backend = std::function<void(const glm::vec3& position, SoundEffectType type, bool random)>;

    static SoundManager* Instance() { return _instance; }
    static bool IsExists() { return _instance != nullptr; }
    static void SetInstance(SoundManager* manager) { _instance = manager; }

    // The frame counter of this world tells requests of one frame apart.
    explicit SoundManager(const engine::World* world = nullptr) : _world(world) {}
    void SetBackend(Backend backend) { _backend = std::move(backend); }

    // A type already started in this frame, or none, plays nothing.
    void PlaySoundAtPosition(const glm::vec3& position, SoundEffectType type, bool random);

    std::size_t playedCount() const { return _played; }
    SoundEffectType lastPlayed() const { return _lastType; }

private:
    static inline SoundManager* _instance = nullptr;
    const engine::World* _world;
    Backend _backend;
    std::int64_t _frame[16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::size_t _played = 0;
    SoundEffectType _lastType = SoundEffectType::none;
};

} // namespace Talvik
