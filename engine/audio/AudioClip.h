#pragma once
// A sound held as mono float samples in [-1, 1]; backends convert it to their own format when played.
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<float> samples;

    float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A clip from samples; out-of-range samples are clamped so no backend has to guard against them.
AudioClipPtr MakeAudioClip(std::string name, int sampleRate, std::vector<float> samples);

} // namespace engine
