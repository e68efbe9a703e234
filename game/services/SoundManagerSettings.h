#pragma once
// The authored sound table: one record per effect type, each with its generated clip variants.
#include "engine/audio/AudioClip.h"
#include "game/services/SoundEffectType.h"
#include "game/services/SoundSynth.h"

#include <string>
#include <vector>

namespace engine {
class JsonView;
class Random;
} // namespace engine

namespace Talvik {

class SoundManagerSettings {
public:
    struct SoundEffect {
        std::string effectKey;
        SoundEffectType effectType = SoundEffectType::none;
        // The clips. An authored effect's clips are synthesized when first asked for (Clip): a run
        // without a sound device plays nothing and need not make them; its entries stay empty until
        // then.
        std::vector<engine::AudioClipPtr> audioClips;
        // How to make each clip of an authored effect (empty for effects given their clips).
        std::vector<SynthClip> recipes;
        int sampleRate = 22050;
        float volume = 1.0f;
        int _currentIndex = 0;
        std::vector<int> _randomIndexes;

        // The clip at index, synthesized now if it was not yet.
        const engine::AudioClipPtr& Clip(std::size_t index);

        // Steps on first, then returns: the first call gives the second clip (or the only one).
        engine::AudioClipPtr GetNext();
        // Every clip once per cycle, in random order; a new cycle starts when all have played.
        engine::AudioClipPtr GetRandom(engine::Random& random);
        // The same choices as indexes into audioClips, making no clip (-1 without clips).
        int NextIndex();
        int RandomIndex(engine::Random& random);
        // Room for a whole cycle of GetRandom, so drawing allocates nothing.
        void ReserveShuffle() { _randomIndexes.reserve(audioClips.size()); }
    };

    float delayMuteModifier = 0.1f;
    std::vector<SoundEffect> soundEffects;

    // content/sounds.json. A broken file is logged and gives a table without sounds; a broken record is
    // logged and left out, the others stay.
    static SoundManagerSettings Load(const std::string& relativePath = "sounds.json");
    // Throws engine::ContentError when the document as a whole is unusable (not an object, bad
    // delayMuteModifier, no soundEffects array).
    static SoundManagerSettings FromJson(const engine::JsonView& root);

    // The first record of a type, as the manager looks it up; nullptr when there is none.
    SoundEffect* Find(SoundEffectType type);
};

} // namespace Talvik
