/*
 * Builds sample clips, then carries a play request from a source to its device; the null backend
 * only tallies it and, when recording, keeps it.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>

namespace engine {

AudioClipPtr MakeAudioClip(std::string name, int sampleRate, std::vector<float> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
    clip->samples = std::move(samples);
    return clip;
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volume) {
    ++_plays;
    // A null clip stops here, so the device's count can trail the source's.
    if (_device != nullptr && clip) _device->PlayOneShot(clip, std::clamp(volume, 0.0f, 1.0f), position);
}

void NullAudioDevice::Preload(const AudioClipPtr& clip) {
    if (clip) ++_preloads;
}

void NullAudioDevice::PlayOneShot(const AudioClipPtr& clip, float volume, const glm::vec3& position) {
    // Clear() empties only the recorded list, so this running total can exceed its size.
    ++_playCount;
    if (_recording) _plays.push_back(Play{clip, volume, position});
}

} // namespace engine
