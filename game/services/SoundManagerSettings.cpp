/*
 * Turns the JSON sound table into playable effects. FromJson checks the table-wide values, then
 * parses the records one by one, so a bad record costs only itself; each good one becomes a
 * SoundEffect holding recipes and equally many empty clip slots. Nothing is synthesized while
 * parsing: an effect picks an index, in turn or from a shuffled bag, and Clip fills that slot on
 * first use. The sequential and the random pick keep separate state inside the effect, so both
 * change the record they are called on.
 */
#include "game/services/SoundManagerSettings.h"

#include "engine/content/Content.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/services/SoundSynth.h"

#include <set>

namespace Talvik {

namespace {

constexpr float kMinHz = 20.0f;
constexpr float kMaxHz = 20000.0f;
constexpr float kMaxToneSeconds = 2.0f;
constexpr float kMaxClipSeconds = 3.0f;

// The test is negated so that NaN, which fails both comparisons, is refused too. The fallback
// passes through the same check, which makes a field required when its fallback lies out of range:
// a tone without "duration" gets 0, below the 0.001 minimum, and fails.
float Within(const engine::JsonView& view, const std::string& key, float fallback, float min, float max) {
    const float value = view.Float(key, fallback);
    if (!(value >= min && value <= max))
        view[key].Fail("must be within " + engine::FloatToString(min) + " and " + engine::FloatToString(max));
    return value;
}

Waveform ParseWave(const engine::JsonView& view) {
    const std::string name = view.AsString();
    if (name == "sine") return Waveform::Sine;
    if (name == "square") return Waveform::Square;
    if (name == "triangle") return Waveform::Triangle;
    if (name == "saw") return Waveform::Saw;
    if (name == "noise") return Waveform::Noise;
    view.Fail("unknown waveform '" + name + "' (sine, square, triangle, saw, noise)");
}

SynthTone ParseTone(const engine::JsonView& view) {
    SynthTone tone;
    if (!view.isObject()) view.Fail("must be an object");
    tone.wave = ParseWave(view["wave"]);
    // Noise has no pitch: its frequency is never read, so it need not be authored.
    tone.fromHz = Within(view, "from", tone.wave == Waveform::Noise ? 1000.0f : 0.0f, kMinHz, kMaxHz);
    // "to" falls back to the start frequency, which gives a steady pitch.
    tone.toHz = Within(view, "to", tone.fromHz, kMinHz, kMaxHz);
    tone.start = Within(view, "start", 0.0f, 0.0f, kMaxClipSeconds);
    tone.duration = Within(view, "duration", 0.0f, 0.001f, kMaxToneSeconds);
    tone.attack = Within(view, "attack", 0.005f, 0.0f, kMaxToneSeconds);
    tone.release = Within(view, "release", tone.duration * 0.5f, 0.0f, kMaxToneSeconds);
    tone.gain = Within(view, "gain", 0.5f, 0.0f, 1.0f);
    tone.seed = static_cast<std::uint64_t>(view.Int("seed", 1, {0, INT32_MAX}));
    // The 1e-6 absorbs float rounding when the two fill the tone exactly. With both defaults,
    // 0.005 + d/2 must fit in d, so a tone shorter than 0.01 s has to author its own attack or
    // release.
    if (tone.attack + tone.release > tone.duration + 1e-6f) view.Fail("attack + release is longer than duration");
    if (tone.start + tone.duration > kMaxClipSeconds + 1e-6f)
        view.Fail("ends after " + engine::FloatToString(kMaxClipSeconds) + " s");
    return tone;
}

SoundManagerSettings::SoundEffect ParseEffect(const engine::JsonView& view, int sampleRate) {
    SoundManagerSettings::SoundEffect effect;
    if (!view.isObject()) view.Fail("must be an object");
    effect.effectKey = view.String("effectKey", "");
    const engine::JsonView typeView = view["effectType"];
    const std::optional<SoundEffectType> type =
        typeView.raw().is_number_integer() ? ParseSoundEffectType(std::to_string(typeView.AsInt()))
                                           : ParseSoundEffectType(typeView.AsString());
    if (!type) typeView.Fail("unknown sound effect type");
    if (*type == SoundEffectType::none) typeView.Fail("'none' is never played and needs no record");
    effect.effectType = *type;
    effect.volume = Within(view, "volume", 1.0f, 0.0f, 1.0f);

    const engine::JsonView clips = view["audioClips"];
    // The counts bound the memory and the time the clips take to synthesize.
    if (!clips.isArray() || clips.size() == 0 || clips.size() > 16) clips.Fail("must be an array of 1 to 16 clips");
    effect.sampleRate = sampleRate;
    for (std::size_t c = 0; c < clips.size(); ++c) {
        const engine::JsonView clipView = clips[c];
        SynthClip clip;
        clip.name = SoundEffectTypeName(effect.effectType) + "_" + std::to_string(c);
        const engine::JsonView tones = clipView["tones"];
        if (!tones.isArray() || tones.size() == 0 || tones.size() > 32) tones.Fail("must be an array of 1 to 32 tones");
        for (std::size_t t = 0; t < tones.size(); ++t) clip.tones.push_back(ParseTone(tones[t]));
        effect.recipes.push_back(std::move(clip));
    }
    // Made on first use.
    effect.audioClips.resize(effect.recipes.size());
    return effect;
}

} // namespace

// A slot and its recipe share an index, since ParseEffect sizes audioClips to match recipes. at()
// throws std::out_of_range for a bad index; an effect given ready clips has no recipes, so its
// slot is returned as it stands. The reference points into audioClips and goes stale if that
// vector is reallocated.
const engine::AudioClipPtr& SoundManagerSettings::SoundEffect::Clip(std::size_t index) {
    engine::AudioClipPtr& clip = audioClips.at(index);
    if (!clip && index < recipes.size()) clip = Synthesize(recipes[index], sampleRate);
    return clip;
}

int SoundManagerSettings::SoundEffect::NextIndex() {
    if (audioClips.empty()) return -1;
    // Stepping wraps at the end: with three clips the calls yield 1, 2, 0, 1.
    _currentIndex = (_currentIndex + 1) % static_cast<int>(audioClips.size());
    return _currentIndex;
}

// Draws without replacement from _randomIndexes, refilling it with every index once it is empty.
// With three clips, position 1 of {0, 1, 2} returns 1 and leaves {0, 2}. The last clip of a cycle
// can also open the next one, as the refill does not remember it.
int SoundManagerSettings::SoundEffect::RandomIndex(engine::Random& random) {
    if (audioClips.empty()) return -1;
    if (_randomIndexes.empty())
        for (int i = 0; i < static_cast<int>(audioClips.size()); ++i) _randomIndexes.push_back(i);
    const int position = random.Range(0, static_cast<int>(_randomIndexes.size()));
    const int index = _randomIndexes[static_cast<std::size_t>(position)];
    _randomIndexes.erase(_randomIndexes.begin() + position);
    return index;
}

engine::AudioClipPtr SoundManagerSettings::SoundEffect::GetNext() {
    const int index = NextIndex();
    return index < 0 ? nullptr : Clip(static_cast<std::size_t>(index));
}

engine::AudioClipPtr SoundManagerSettings::SoundEffect::GetRandom(engine::Random& random) {
    const int index = RandomIndex(random);
    return index < 0 ? nullptr : Clip(static_cast<std::size_t>(index));
}

// The pointer leads into soundEffects, so adding or removing records can invalidate it.
SoundManagerSettings::SoundEffect* SoundManagerSettings::Find(SoundEffectType type) {
    for (SoundEffect& effect : soundEffects)
        if (effect.effectType == type) return &effect;
    return nullptr;
}

SoundManagerSettings SoundManagerSettings::FromJson(const engine::JsonView& root) {
    SoundManagerSettings settings;
    if (!root.isObject()) root.Fail("must be an object");
    settings.delayMuteModifier = root.Float("delayMuteModifier");
    if (!(settings.delayMuteModifier > 0.0f && settings.delayMuteModifier <= 10.0f))
        root["delayMuteModifier"].Fail("must be above 0 and at most 10 seconds");
    const int sampleRate = root.Int("sampleRate", 22050);
    if (sampleRate < 8000 || sampleRate > 96000) root["sampleRate"].Fail("must be within 8000 and 96000");

    const engine::JsonView effects = root["soundEffects"];
    if (!effects.isArray() || effects.size() > 64) effects.Fail("must be an array of at most 64 records");
    std::set<SoundEffectType> seen;
    for (std::size_t i = 0; i < effects.size(); ++i) {
        // A type enters the seen set only after its record has parsed, so a broken first record
        // leaves the type free for a later good one.
        try {
            SoundEffect effect = ParseEffect(effects[i], sampleRate);
            // Only the first record of a type is ever looked up: a second one is an authoring slip.
            if (!seen.insert(effect.effectType).second)
                engine::Log::Warning(root.file() + ": soundEffects[" + std::to_string(i) + "]: a second record for " +
                                     SoundEffectTypeName(effect.effectType) + " is never used");
            settings.soundEffects.push_back(std::move(effect));
        } catch (const engine::ContentError& e) {
            engine::Log::Error(std::string(e.what()) + " (record left out)");
        }
    }
    return settings;
}

SoundManagerSettings SoundManagerSettings::Load(const std::string& relativePath) {
    return engine::LoadOptional(relativePath, "SoundManager", "no sound effects", FromJson,
                                [] { return SoundManagerSettings{}; });
}

} // namespace Talvik
