#pragma once
// A place in the scene that one-shot sounds start from. Several one-shots may overlap on one source.
#include "engine/audio/AudioDevice.h"

#include <glm/glm.hpp>

namespace engine {

class AudioSource {
public:
    explicit AudioSource(AudioDevice* device = nullptr) : _device(device) {}

    glm::vec3 position{0.0f};

    void SetDevice(AudioDevice* device) { _device = device; }

    // Nothing plays without a device, but the request still counts.
    void PlayOneShot(const AudioClipPtr& clip, float volume);
    int playCount() const { return _plays; }

private:
    AudioDevice* _device;
    int _plays = 0;
};

} // namespace engine
