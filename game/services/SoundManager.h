#pragma once
// The one live sound manager: a pool of audio sources that one-shot effects start from. Each effect
// type starts at most once per frame, and the global sound switch ("sound" in the store) mutes them.
// It lives as long as the program, outside any scene, and ticks after every frame of its world.
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "game/services/SoundEffectType.h"
#include "game/services/SoundManagerSettings.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

namespace engine {
class AudioDevice;
class KeyValueStore;
} // namespace engine

namespace Talvik {

class SoundManager final : public engine::WorldSystem {
public:
    static constexpr int EFFECTS_BUFFER_SIZE = 32;

    struct SoundElement {
        float livingTime = 0.0f;
        SoundEffectType effectType = SoundEffectType::none;
        engine::AudioSource* audioSource = nullptr;
        // Cleared by the manager's next frame tick: until then the type counts as started this frame.
        bool startedThisFrame = true;
    };

    static SoundManager* Instance() { return _instance; }
    static bool IsExists() { return _instance != nullptr; }
    static void SetInstance(SoundManager* manager) { _instance = manager; }

    // With the authored table (content/sounds.json) and no device: requests are counted, nothing is heard.
    explicit SoundManager(engine::World* world = nullptr);
    // world: whose frames release the sources (none: call Tick yourself); device: where clips play;
    // store: holds the sound switch (none: sound stays on).
    SoundManager(engine::World* world, SoundManagerSettings settings, engine::AudioDevice* device = nullptr,
                 engine::KeyValueStore* store = nullptr);
    ~SoundManager() override;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    void SetStore(engine::KeyValueStore* store) { _store = store; _isDirty = true; }
    // Every pooled source plays through this device from now on; clips are converted ahead.
    void SetDevice(engine::AudioDevice* device);

    void PlaySoundAtPosition(const glm::vec3& position, SoundEffectType type, bool random);
    bool CanPlaySound(SoundEffectType type) const;
    // While paused (a full-screen ad is up) no effect starts; the switch in the store is left alone.
    void SetPaused(bool paused) { _paused = paused; }
    bool paused() const { return _paused; }

    // Writes "sound" (1 or 0) without saving the store; the next IsSoundOn reads it again.
    void TurnSoundOn(bool on);
    bool IsSoundOn();
    float GetMasterVolume() { return IsSoundOn() ? 1.0f : 0.0f; }

    // The frame tick: ages the sources in use and returns those whose time is up to the pool.
    void Tick(float frameDelta);

    SoundManagerSettings& settings() { return _settings; }
    std::size_t poolSize() const { return _pool.size(); }
    std::size_t freeSources() const { return _effectSources.size() - _sourcesHead; }
    const std::vector<SoundElement>& sounds() const { return _sounds; }
    // Effects started (muted ones included), and the type of the last one.
    std::size_t playedCount() const { return _played; }
    SoundEffectType lastPlayed() const { return _lastType; }

private:
    void AfterFrame() override;
    void GrowPool();
    void GiveBack(engine::AudioSource* source);

    static inline SoundManager* _instance = nullptr;
    engine::World* _world;
    bool _paused = false;
    SoundManagerSettings _settings;
    engine::AudioDevice* _device;
    engine::KeyValueStore* _store;
    engine::Random _ownRandom{1}; // when there is no world to draw from
    bool _isDirty = true;
    bool _isSoundOn = true;
    std::vector<std::unique_ptr<engine::AudioSource>> _pool;
    // Free sources, first in first out: taken at _sourcesHead, given back at the end. A vector with
    // room for twice the pool, moved down when the head passes the pool's size, so taking and giving
    // back allocates nothing (a deque takes and frees blocks as it goes).
    std::vector<engine::AudioSource*> _effectSources;
    std::size_t _sourcesHead = 0;
    std::vector<SoundElement> _sounds;
    std::size_t _played = 0;
    // Whether the device uses clips (see SetDevice).
    bool _makesClips = false;
    SoundEffectType _lastType = SoundEffectType::none;
};

} // namespace Talvik
