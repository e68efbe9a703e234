/*
 * Owns the sound manager, its output device, the haptics and the vibrator service for a session,
 * and publishes the manager and the vibrator through their static access points. The constructor
 * binds them and the destructor unbinds them.
 */
#include "app/AudioSetup.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/haptics/NullHapticDevice.h"
#include "game/services/SoundManagerSettings.h"
#include "game/services/Vibrator.h"

namespace pond {

// The device is initialised before the sound manager, which takes its raw pointer, and the member
// order also destroys the manager before the device.
AudioServices::AudioServices(engine::World& world, engine::KeyValueStore& store,
                             std::unique_ptr<engine::AudioDevice> device)
    : _device(device ? std::move(device) : std::make_unique<engine::NullAudioDevice>(false)),
      // Phones have a motor; this program runs where none is, so pulses are only logged.
      _haptics(std::make_unique<engine::NullHapticDevice>()) {
    _sound = std::make_unique<Talvik::SoundManager>(&world, Talvik::SoundManagerSettings::Load(), _device.get(), &store);
    Talvik::SoundManager::SetInstance(_sound.get());
    _vibrator.SetStore(&store);
    _vibrator.SetHaptics(_haptics.get());
    Talvik::Vibrator::Bind(&_vibrator);
    engine::Log::Info(std::string("SoundManager: ") + std::to_string(_sound->settings().soundEffects.size()) +
                      " sound effects, playing through " + _device->name());
}

AudioServices::~AudioServices() {
    // Both checks matter if another session has already bound its own services: clearing without
    // them would unbind the newer ones.
    if (Talvik::SoundManager::Instance() == _sound.get()) Talvik::SoundManager::SetInstance(nullptr);
    if (&Talvik::Vibrator::Current() == &_vibrator) Talvik::Vibrator::Bind(nullptr);
}

void AudioServices::UseDevice(std::unique_ptr<engine::AudioDevice> device) {
    if (!device) return;
    // The manager must switch first, because the assignment below destroys the old device it was
    // still pointing to.
    _sound->SetDevice(device.get());
    _device = std::move(device);
    engine::Log::Info(std::string("SoundManager: playing through ") + _device->name());
}

std::unique_ptr<AudioServices> SetUpAudio(engine::World& world, engine::KeyValueStore& store,
                                          std::unique_ptr<engine::AudioDevice> device) {
    return std::make_unique<AudioServices>(world, store, std::move(device));
}

} // namespace pond
