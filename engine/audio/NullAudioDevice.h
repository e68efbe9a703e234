#pragma once
// Plays nothing: the backend of headless runs and tests. A recording device keeps every request (for
// tests); otherwise only the count, so a long headless run does not grow.
#include "engine/audio/AudioDevice.h"

#include <string>
#include <vector>

namespace engine {

class NullAudioDevice final : public AudioDevice {
public:
    struct Play {
        AudioClipPtr clip;
        float volume = 0.0f;
        glm::vec3 position{0.0f};
    };

    explicit NullAudioDevice(bool recording = true) : _recording(recording) {}

    void Preload(const AudioClipPtr& clip) override;
    void PlayOneShot(const AudioClipPtr& clip, float volume, const glm::vec3& position) override;
    const char* name() const override { return "null"; }

    const std::vector<Play>& plays() const { return _plays; }
    std::size_t playCount() const { return _playCount; }
    std::size_t preloadCount() const { return _preloads; }
    bool recording() const { return _recording; }
    void Clear() { _plays.clear(); }

private:
    bool _recording;
    std::vector<Play> _plays;
    std::size_t _playCount = 0;
    std::size_t _preloads = 0;
};

} // namespace engine
