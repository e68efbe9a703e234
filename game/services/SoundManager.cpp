#include "game/services/SoundManager.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace Talvik {

namespace {
constexpr const char* kSoundKey = "sound";
}

SoundManager::SoundManager(engine::World* world) : SoundManager(world, SoundManagerSettings::Load()) {}

SoundManager::SoundManager(engine::World* world, SoundManagerSettings settings, engine::AudioDevice* device,
                           engine::KeyValueStore* store)
    : _world(world), _settings(std::move(settings)), _device(device), _store(store) {
    if (_world != nullptr) _world->AddSystem(*this);
    SetDevice(device);
    GrowPool();
    // Each effect's shuffle list has its room before the first draw.
    for (auto& effect : _settings.soundEffects) effect.ReserveShuffle();
}

void SoundManager::SetDevice(engine::AudioDevice* device) {
    _device = device;
    for (auto& source : _pool) source->SetDevice(device);
    // A device that plays (or records, in tests) gets every clip ahead of the first play. Without a
    // device, or with a null one that keeps nothing (a headless run's), no clip is ever made: a clip
    // made mid-match would only cost time and the heap.
    const auto* null = dynamic_cast<const engine::NullAudioDevice*>(_device);
    _makesClips = _device != nullptr && (null == nullptr || null->recording());
    if (_makesClips)
        for (auto& effect : _settings.soundEffects)
            for (std::size_t i = 0; i < effect.audioClips.size(); ++i) _device->Preload(effect.Clip(i));
}

SoundManager::~SoundManager() {
    if (_world != nullptr) _world->RemoveSystem(*this);
    if (_instance == this) _instance = nullptr;
}

bool SoundManager::CanPlaySound(SoundEffectType type) const {
    if (type == SoundEffectType::none) return false;
    for (const SoundElement& element : _sounds)
        if (element.effectType == type && element.startedThisFrame) return false;
    return true;
}

void SoundManager::PlaySoundAtPosition(const glm::vec3& position, SoundEffectType type, bool random) {
    if (_paused || !CanPlaySound(type)) return;
    SoundManagerSettings::SoundEffect* effect = _settings.Find(type);
    if (effect == nullptr) {
        engine::Log::Error("SoundManager: sound not found for effectType: " + SoundEffectTypeName(type));
        return;
    }
    if (freeSources() == 0) GrowPool();
    engine::AudioSource* source = _effectSources[_sourcesHead++];
    source->position = position;
    _sounds.push_back(SoundElement{_settings.delayMuteModifier, type, source, true});

    engine::Random& rng = _world != nullptr ? _world->random() : _ownRandom;
    // The choice is made (and drawn) either way; the clip only where a device will use it.
    const int index = random ? effect->RandomIndex(rng) : effect->NextIndex();
    engine::AudioClipPtr clip;
    if (index >= 0) {
        const auto i = static_cast<std::size_t>(index);
        clip = _makesClips ? effect->Clip(i) : effect->audioClips[i];
    }
    // A muted effect still takes its source and its place in the frame, so switching sound on
    // mid-game changes nothing but the volume.
    source->PlayOneShot(clip, effect->volume * GetMasterVolume());
    ++_played;
    _lastType = type;
}

void SoundManager::TurnSoundOn(bool on) {
    if (_store != nullptr) _store->SetInt(kSoundKey, on ? 1 : 0);
    else _isSoundOn = on;
    _isDirty = true;
}

bool SoundManager::IsSoundOn() {
    if (_isDirty && _store != nullptr) {
        _isSoundOn = _store->GetInt(kSoundKey, 1) == 1;
        _isDirty = false;
    }
    return _isSoundOn;
}

void SoundManager::Tick(float frameDelta) {
    for (std::size_t i = _sounds.size(); i-- > 0;) {
        SoundElement& element = _sounds[i];
        element.startedThisFrame = false;
        element.livingTime -= frameDelta;
        if (element.livingTime <= 0.0f) {
            GiveBack(element.audioSource);
            _sounds.erase(_sounds.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void SoundManager::AfterFrame() { Tick(_world->time().frameDeltaTime); }

void SoundManager::GiveBack(engine::AudioSource* source) {
    if (_sourcesHead >= _pool.size()) {
        _effectSources.erase(_effectSources.begin(), _effectSources.begin() + static_cast<std::ptrdiff_t>(_sourcesHead));
        _sourcesHead = 0;
    }
    _effectSources.push_back(source);
}

void SoundManager::GrowPool() {
    for (int i = 0; i < EFFECTS_BUFFER_SIZE; ++i) _pool.push_back(std::make_unique<engine::AudioSource>(_device));
    _effectSources.reserve(2 * _pool.size() + 1);
    _sounds.reserve(_pool.size());
    for (std::size_t i = _pool.size() - EFFECTS_BUFFER_SIZE; i < _pool.size(); ++i) GiveBack(_pool[i].get());
}

} // namespace Talvik
