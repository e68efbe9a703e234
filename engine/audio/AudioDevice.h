#pragma once
// Where one-shot sounds end up: a sound card, or nothing at all (headless runs and tests).
#include "engine/audio/AudioClip.h"

#include <glm/glm.hpp>

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Converts a clip ahead of its first play, so that play does not stall a frame. Optional.
    virtual void Preload(const AudioClipPtr& clip) { (void)clip; }
    // Starts the clip once at a volume in [0, 1]; it mixes with whatever is already playing.
    virtual void PlayOneShot(const AudioClipPtr& clip, float volume, const glm::vec3& position) = 0;
    virtual const char* name() const = 0;
};

} // namespace engine
