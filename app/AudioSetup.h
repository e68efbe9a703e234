#pragma once
// The run's sound and vibration services: the sound manager (outside any scene, so it survives scene
// loads), the audio device it plays through and the vibration motor. Created once per game session.
#include "engine/audio/AudioDevice.h"
#include "engine/haptics/HapticDevice.h"
#include "game/services/SoundManager.h"
#include "game/services/Vibrator.h"

#include <memory>

namespace engine {
class KeyValueStore;
class World;
} // namespace engine

namespace pond {

class AudioServices {
public:
    AudioServices(engine::World& world, engine::KeyValueStore& store, std::unique_ptr<engine::AudioDevice> device);
    // Detaches the live manager and the vibrator's collaborators before they go.
    ~AudioServices();
    AudioServices(const AudioServices&) = delete;
    AudioServices& operator=(const AudioServices&) = delete;

    // Moves every pooled source to another device (the window's mixer once it is open).
    void UseDevice(std::unique_ptr<engine::AudioDevice> device);

    Talvik::SoundManager& sound() { return *_sound; }
    engine::AudioDevice& device() { return *_device; }
    engine::HapticDevice& haptics() { return *_haptics; }

private:
    std::unique_ptr<engine::AudioDevice> _device;
    std::unique_ptr<engine::HapticDevice> _haptics;
    std::unique_ptr<Talvik::SoundManager> _sound;
    // The session's pulses and switch; the Vibrator front forwards to it while the session runs.
    Talvik::Vibrator::Service _vibrator;
};

// Loads content/sounds.json (a broken file is logged and leaves the game silent), makes the manager the
// live one and points the vibrator at the store and a motor. No device: the null one, which plays
// nothing. Keep the result alive for the whole session, and destroy it before the world.
std::unique_ptr<AudioServices> SetUpAudio(engine::World& world, engine::KeyValueStore& store,
                                          std::unique_ptr<engine::AudioDevice> device = nullptr);

} // namespace pond
