/*
 * Checks how sound effect records are read from JSON, turned into sample clips and handed to an
 * audio device. The content tests push JSON text through Parse, or a file through Load, and judge
 * the settings together with the messages caught by a LogCapture, which is created before the call
 * under test. The synth tests hand Synthesize tones built in code and measure the samples that
 * come back. The timing tests put a SoundManager in front of a device and count the clips that
 * exist before and after a play, which shows when synthesis took place.
 */
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/audio/NullAudioDevice.h"
#include "game/services/SoundManager.h"
#include "game/services/SoundManagerSettings.h"
#include "game/services/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using Talvik::SoundEffectType;
using Talvik::SoundManagerSettings;

// The ContentFile is a temporary that dies when the return statement ends, so the settings handed
// back must not point into the parsed document. An exception from parsing or from FromJson passes
// straight to the caller, which the unusable-file test relies on.
SoundManagerSettings Parse(const std::string& text) {
    return SoundManagerSettings::FromJson(engine::ContentFile::Parse(text, "sounds.json").root());
}

TEST(SoundContent, TheAuthoredTableCoversEveryTypeWithShortCleanClips) {
    engine::LogCapture log;
    SoundManagerSettings settings = SoundManagerSettings::Load();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    // The range of type numbers is written out by hand: a type numbered 15 or higher is not
    // covered until this bound is raised.
    for (int t = 0; t <= 14; ++t) {
        const auto type = static_cast<SoundEffectType>(t);
        auto* effect = settings.Find(type);
        ASSERT_NE(effect, nullptr) << Talvik::SoundEffectTypeName(type);
        ASSERT_FALSE(effect->audioClips.empty());
        for (std::size_t i = 0; i < effect->audioClips.size(); ++i) {
            // Clip(i) is used rather than audioClips[i] because an entry of the vector stays null
            // until its clip has been synthesized; Clip makes it on request.
            const engine::AudioClipPtr& clip = effect->Clip(i);
            ASSERT_NE(clip, nullptr);
            ASSERT_FALSE(clip->samples.empty()) << clip->name;
            EXPECT_LE(clip->length(), 1.0f) << clip->name;
            // Silent at both ends, so no clip clicks when it starts or stops.
            EXPECT_NEAR(clip->samples.front(), 0.0f, 0.05f) << clip->name;
            EXPECT_NEAR(clip->samples.back(), 0.0f, 0.05f) << clip->name;
            // The comparison is by magnitude, so a clip whose strongest sample is negative is
            // measured correctly: for 0.2 and -0.7 the peak is 0.7, where a plain maximum would
            // give 0.2.
            const float peak = std::abs(*std::max_element(clip->samples.begin(), clip->samples.end(),
                                                          [](float a, float b) { return std::abs(a) < std::abs(b); }));
            // The lower bound catches a clip that has samples but is practically inaudible, the
            // upper one a clip beyond full scale.
            EXPECT_GT(peak, 0.05f) << clip->name;
            EXPECT_LE(peak, 1.0f) << clip->name;
        }
    }
}

// One rejected record. The text in record is pasted into an array, so it must be valid JSON by
// itself even though it is no valid sound effect; name becomes part of the test's name and may
// hold only letters, digits and underscores.
struct BadRecord {
    const char* name;
    const char* record;
    const char* error; // part of the logged message
};

class SoundContentBadRecord : public ::testing::TestWithParam<BadRecord> {};

TEST_P(SoundContentBadRecord, IsLoggedAndLeftOutWhileTheOthersStay) {
    const BadRecord& c = GetParam();
    engine::LogCapture log;
    const std::string good =
        R"({"effectType": "coin_found", "audioClips": [{"tones": [{"wave": "sine", "from": 800, "duration": 0.05}]}]})";
    // The bad record goes first and the good one second, for instance [42, {coin_found...}]. That
    // order is why the message must name soundEffects[0], and why the surviving coin_found moves
    // up to index 0 of the result.
    SoundManagerSettings settings =
        Parse(std::string(R"({"delayMuteModifier": 0.1, "soundEffects": [)") + c.record + "," + good + "]}");
    ASSERT_EQ(settings.soundEffects.size(), 1u);
    EXPECT_EQ(settings.soundEffects[0].effectType, SoundEffectType::coin_found);
    // On a mismatch the first logged message is printed; the check for an empty log keeps
    // Entries()[0] from reading past the end.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << (log.Entries().empty() ? "" : log.Entries()[0].text);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "soundEffects[0]"));
}

// Most cases break a single rule in an otherwise complete record. In the envelope case attack and
// release would each fit on their own, but 0.08 + 0.08 = 0.16 s exceeds the tone's 0.1 s.
INSTANTIATE_TEST_SUITE_P(
    Sound, SoundContentBadRecord,
    ::testing::Values(
        BadRecord{"unknownType", R"({"effectType": "moo", "audioClips": []})", "unknown sound effect type"},
        BadRecord{"noneType", R"({"effectType": "none", "audioClips": []})", "'none'"},
        BadRecord{"noClips", R"({"effectType": "error", "audioClips": []})", "array of 1 to 16 clips"},
        BadRecord{"noTones", R"({"effectType": "error", "audioClips": [{"tones": []}]})", "array of 1 to 32 tones"},
        BadRecord{"badWave", R"({"effectType": "error", "audioClips": [{"tones": [{"wave": "kazoo", "from": 400, "duration": 0.1}]}]})",
                  "unknown waveform 'kazoo'"},
        BadRecord{"inaudible", R"({"effectType": "error", "audioClips": [{"tones": [{"wave": "sine", "from": 5, "duration": 0.1}]}]})",
                  "from"},
        BadRecord{"tooLong", R"({"effectType": "error", "audioClips": [{"tones": [{"wave": "sine", "from": 400, "duration": 30}]}]})",
                  "duration"},
        BadRecord{"envelope", R"({"effectType": "error", "audioClips": [{"tones": [{"wave": "sine", "from": 400, "duration": 0.1, "attack": 0.08, "release": 0.08}]}]})",
                  "attack + release"},
        BadRecord{"loud", R"({"effectType": "error", "volume": 3, "audioClips": [{"tones": [{"wave": "sine", "from": 400, "duration": 0.1}]}]})",
                  "volume"},
        BadRecord{"notObject", R"(42)", "must be an object"}),
    [](const auto& info) { return std::string(info.param.name); });

// Faults at file level are handled differently from faults in one record: FromJson throws instead
// of logging and carrying on, since there is no table left to keep.
TEST(SoundContent, AnUnusableFileLeavesTheGameSilentWithOneError) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c : {Case{R"([1, 2])", "must be an object"},
                          Case{R"({"delayMuteModifier": 0, "soundEffects": []})", "delayMuteModifier"},
                          Case{R"({"delayMuteModifier": 0.1})", "soundEffects"}}) {
        engine::LogCapture log;
        EXPECT_THROW(Parse(c.text), engine::ContentError) << c.text;
    }
    engine::LogCapture log;
    // Load does not let the failure out as an exception. A missing file ends in settings without
    // effects and exactly one logged error, so the caller can go on without sound.
    SoundManagerSettings missing = SoundManagerSettings::Load("no_such_sounds.json");
    EXPECT_TRUE(missing.soundEffects.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

// Both records leave out "from". The sine record is dropped with an error that names the path down
// to the tone, while the noise record is kept, so the one remaining entry must be foam_destory.
TEST(SoundContent, PitchIsRequiredForTonesButNotForNoise) {
    engine::LogCapture log;
    SoundManagerSettings settings = Parse(R"({"delayMuteModifier": 0.1, "soundEffects": [
        {"effectType": "error", "audioClips": [{"tones": [{"wave": "sine", "duration": 0.05}]}]},
        {"effectType": "foam_destory", "audioClips": [{"tones": [{"wave": "noise", "duration": 0.05}]}]}]})");
    ASSERT_EQ(settings.soundEffects.size(), 1u);
    EXPECT_EQ(settings.soundEffects[0].effectType, SoundEffectType::foam_destory);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "tones[0].from"));
}

// The first record gives its type as the number 10 and the second as a name. The duplicate can
// only be noticed if both forms resolve to coin_found, and the differing volumes, 0.3 and 0.9,
// tell which record survived.
TEST(SoundContent, ASecondRecordOfATypeIsReportedAndTheFirstWins) {
    engine::LogCapture log;
    SoundManagerSettings settings = Parse(R"({"delayMuteModifier": 0.1, "soundEffects": [
        {"effectType": 10, "volume": 0.3, "audioClips": [{"tones": [{"wave": "sine", "from": 800, "duration": 0.05}]}]},
        {"effectType": "coin_found", "volume": 0.9, "audioClips": [{"tones": [{"wave": "sine", "from": 800, "duration": 0.05}]}]}]})");
    ASSERT_NE(settings.Find(SoundEffectType::coin_found), nullptr);
    EXPECT_FLOAT_EQ(settings.Find(SoundEffectType::coin_found)->volume, 0.3f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "second record for coin_found"));
}

// Counts sign changes between neighbouring samples within [from, to), where to must not exceed the
// size of s. Zero counts as positive, so passing through an exact zero is one crossing: 0.5, 0,
// -0.5 gives 1. Starting at from + 1 keeps i - 1 inside the range.
int ZeroCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++n;
    return n;
}

TEST(SoundSynth, ToneHasItsPitchLengthAndEnvelope) {
    Talvik::SynthClip clip{"t", {Talvik::SynthTone{Talvik::Waveform::Sine, 1000.0f, 1000.0f, 0.0f, 0.2f, 0.01f, 0.05f, 0.5f, 1}}};
    const auto out = Talvik::Synthesize(clip, 20000);
    ASSERT_EQ(out->samples.size(), 4000u);
    // 0.2 s at 20000 samples per second makes the 4000 samples above. A 1000 Hz sine completes 200
    // cycles in that time and changes sign twice in each, hence 400, with a little slack for the
    // two ends.
    EXPECT_NEAR(ZeroCrossings(out->samples, 0, 4000), 400, 4);
    EXPECT_NEAR(out->samples.front(), 0.0f, 1e-3f);
    EXPECT_LE(std::abs(out->samples.back()), 0.01f);

    // An upward sweep crosses zero more often in its second half.
    clip.tones[0].toHz = 2000.0f;
    const auto sweep = Talvik::Synthesize(clip, 20000);
    // If the pitch rose evenly from 1000 to 2000 Hz, the halves would average 1250 and 1750 Hz,
    // about 250 and 350 crossings in 0.1 s each. The margin of 50 is half that gap.
    EXPECT_GT(ZeroCrossings(sweep->samples, 2000, 4000), ZeroCrossings(sweep->samples, 0, 2000) + 50);
}

// Clips a and b differ in name only and must match sample for sample, so neither the name nor
// earlier calls may influence the noise. Clip c changes nothing but the seed and the name.
TEST(SoundSynth, NoiseDependsOnItsSeedOnly) {
    Talvik::SynthTone tone{Talvik::Waveform::Noise, 1000.0f, 1000.0f, 0.0f, 0.05f, 0.0f, 0.0f, 0.5f, 3};
    const auto a = Talvik::Synthesize({"a", {tone}}, 8000);
    const auto b = Talvik::Synthesize({"b", {tone}}, 8000);
    tone.seed = 4;
    const auto c = Talvik::Synthesize({"c", {tone}}, 8000);
    EXPECT_EQ(a->samples, b->samples);
    EXPECT_NE(a->samples, c->samples);
}

TEST(SoundSynth, LoudChordsAreClampedToFullScale) {
    const Talvik::SynthTone loud{Talvik::Waveform::Square, 300.0f, 300.0f, 0.0f, 0.05f, 0.0f, 0.0f, 1.0f, 1};
    // The three identical tones sound at the same time and add up in phase, so their sum would
    // exceed 1 without the clamp.
    const auto out = Talvik::Synthesize({"loud", {loud, loud, loud}}, 8000);
    // ASSERT rather than EXPECT stops at the first sample out of range instead of reporting
    // hundreds of them.
    for (float s : out->samples) ASSERT_LE(std::abs(s), 1.0f);
}

// Clips are synthesized ahead for a device that plays, and never for a null one that keeps nothing (a
// headless run's), where a clip made mid-match would cost time and the heap for no one.
class CountingDevice final : public engine::AudioDevice {
public:
    // Adds 1 only for a clip that exists and already has samples; the null test comes first so
    // that the samples are not read through a null pointer.
    void Preload(const engine::AudioClipPtr& clip) override { preloaded += clip && !clip->samples.empty(); }
    void PlayOneShot(const engine::AudioClipPtr& clip, float, const glm::vec3&) override { last = clip; }
    const char* name() const override { return "counting"; }
    int preloaded = 0;
    engine::AudioClipPtr last;
};

// Looks at the stored pointers directly. Going through Clip() would synthesize the missing clips
// and so change the very thing being counted.
std::size_t MadeClips(Talvik::SoundManager& manager) {
    std::size_t made = 0;
    for (const auto& effect : manager.settings().soundEffects)
        for (const auto& clip : effect.audioClips) made += clip != nullptr;
    return made;
}

struct SynthTimingCase {
    const char* name;
    bool playingDevice;
    std::size_t made; // of the two clips, at the start and after a play
};

class SoundSynthTiming : public ::testing::TestWithParam<SynthTimingCase> {};

TEST_P(SoundSynthTiming, ClipsAreMadeOnlyForADeviceThatUsesThem) {
    const SynthTimingCase c = GetParam();
    const std::string table = R"({"delayMuteModifier": 0.1, "soundEffects": [
        {"effectType": "coin_found", "audioClips": [{"tones": [{"wave": "sine", "from": 800, "duration": 0.05}]},
                                                   {"tones": [{"wave": "saw", "from": 300, "duration": 0.08}]}]}]})";
    // Both devices are declared before the manager, so they outlive it. Only one is handed over;
    // the counting device is still checked in the null case, where it must have seen no preload.
    CountingDevice playing;
    engine::NullAudioDevice null(false);
    engine::AudioDevice* device = c.playingDevice ? static_cast<engine::AudioDevice*>(&playing) : &null;
    // No world is passed, so nothing ticks this manager. One play is all the test asks for, which
    // needs no second frame.
    Talvik::SoundManager manager(nullptr, Parse(table), device);
    EXPECT_EQ(MadeClips(manager), c.made);
    EXPECT_EQ(playing.preloaded, c.playingDevice ? 2 : 0);

    manager.PlaySoundAtPosition({}, SoundEffectType::coin_found, false);
    EXPECT_EQ(manager.playedCount(), 1u);
    // The play counts as played on either device, yet on the null one it must not have caused any
    // synthesis.
    EXPECT_EQ(MadeClips(manager), c.made);
    auto& effect = manager.settings().soundEffects.at(0);
    if (c.playingDevice) {
        // The first play is the second clip, the very one synthesized from its recipe.
        ASSERT_NE(playing.last, nullptr);
        EXPECT_EQ(playing.last, effect.audioClips[1]);
        // recipes and audioClips run in parallel by index, so synthesizing recipe 1 again has to
        // reproduce clip 1 exactly.
        EXPECT_EQ(playing.last->samples, Talvik::Synthesize(effect.recipes[1], effect.sampleRate)->samples);
    }
    // Asked for, a clip is made even so.
    EXPECT_FALSE(effect.Clip(0)->samples.empty());
}

INSTANTIATE_TEST_SUITE_P(Devices, SoundSynthTiming,
                         ::testing::Values(SynthTimingCase{"Playing", true, 2}, SynthTimingCase{"NullThatKeepsNothing", false, 0}),
                         [](const ::testing::TestParamInfo<SynthTimingCase>& info) { return std::string(info.param.name); });

} // namespace
