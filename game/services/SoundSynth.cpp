/*
 * Mixes the tones of a clip into one sample buffer. For each sample of a tone, Wave turns the
 * running phase into a value, Envelope scales it by the time since the tone began, and the result
 * is added to the buffer, so overlapping tones sum.
 */
#include "game/services/SoundSynth.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Talvik {

namespace {

float Wave(Waveform wave, float phase, engine::Random& noise) {
    // phase in [0, 1)
    switch (wave) {
    case Waveform::Sine: return std::sin(2.0f * std::numbers::pi_v<float> * phase);
    case Waveform::Square: return phase < 0.5f ? 1.0f : -1.0f;
    // Rises from -1 at phase 0 to 1 at 0.5, then falls back: phases 0.25 and 0.75 both give 0.
    case Waveform::Triangle: return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    case Waveform::Saw: return 2.0f * phase - 1.0f;
    case Waveform::Noise: return noise.Range(-1.0f, 1.0f);
    }
    return 0.0f;
}

// The smaller of the two ramps wins where they overlap. With duration 0.1, attack 0.005 and
// release 0.05, the level is 0.5 at t = 0.0025 and again at t = 0.075.
float Envelope(const SynthTone& tone, float t) {
    float level = 1.0f;
    if (tone.attack > 0.0f && t < tone.attack) level = t / tone.attack;
    const float left = tone.duration - t;
    if (tone.release > 0.0f && left < tone.release) level = std::min(level, std::max(0.0f, left / tone.release));
    return level;
}

} // namespace

engine::AudioClipPtr Synthesize(const SynthClip& clip, int sampleRate) {
    const float rate = static_cast<float>(std::max(1, sampleRate));
    float end = 0.0f;
    for (const SynthTone& tone : clip.tones) end = std::max(end, tone.start + tone.duration);
    std::vector<float> samples(static_cast<std::size_t>(std::ceil(end * rate)), 0.0f);

    for (const SynthTone& tone : clip.tones) {
        engine::Random noise(tone.seed);
        const auto first = static_cast<std::size_t>(std::lround(tone.start * rate));
        const auto count = static_cast<std::size_t>(std::lround(tone.duration * rate));
        // The floor of 1 Hz keeps the ratio finite and positive for tones that were not
        // range-checked by the parser.
        const float from = std::max(1.0f, tone.fromHz);
        const float ratio = std::max(1.0f, tone.toHz) / from;
        // The exponential sweep as one factor per sample.
        const double step = count > 0 ? std::pow(static_cast<double>(ratio), 1.0 / static_cast<double>(count)) : 1.0;
        double frequency = from;
        double phase = 0.0;
        // Start and length are rounded separately and can overrun the buffer: 1.5 + 1.5 samples
        // become 2 + 2, while the buffer holds 3.
        for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
            const float t = static_cast<float>(i) / rate;
            samples[first + i] += tone.gain * Envelope(tone, t) * Wave(tone.wave, static_cast<float>(phase), noise);
            // Integrating the swept frequency keeps the phase continuous: no clicks along the sweep.
            phase += frequency / rate;
            phase -= std::floor(phase);
            frequency *= step;
        }
    }
    return engine::MakeAudioClip(clip.name, sampleRate, std::move(samples));
}

} // namespace Talvik
