#pragma once
// Sound effects are generated, not recorded: each clip is a sum of short tones, every tone a waveform
// swept from one frequency to another under an attack/release envelope.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Talvik {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

struct SynthTone {
    Waveform wave = Waveform::Sine;
    float fromHz = 440.0f;
    float toHz = 440.0f;   // the sweep is exponential, so it sounds even across octaves
    float start = 0.0f;    // seconds into the clip
    float duration = 0.1f; // seconds
    float attack = 0.005f; // linear rise, seconds
    float release = 0.05f; // linear fall to silence at the tone's end, seconds
    float gain = 0.5f;     // peak amplitude in [0, 1]
    std::uint64_t seed = 1; // noise only: the same seed gives the same hiss
};

struct SynthClip {
    std::string name;
    std::vector<SynthTone> tones;
};

// Mono samples at sampleRate; the clip lasts until its last tone ends. Sums above full scale are clamped.
engine::AudioClipPtr Synthesize(const SynthClip& clip, int sampleRate);

} // namespace Talvik
