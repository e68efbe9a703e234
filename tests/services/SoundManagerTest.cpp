/*
 * Drives a SoundManager through world frames and reads the outcome from three places: the plays
 * recorded by a NullAudioDevice, the switch kept in a MemoryStore and the manager's own pool
 * counters. World::Step is what opens a new frame for the manager and lets running sounds expire,
 * so a test that wants the same type to sound again has to step in between. The later tests cover
 * the switch, growth of the pool, and the manager's lifetime next to its world.
 */
#include "engine/audio/NullAudioDevice.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/services/SoundManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Talvik::SoundEffectType;
using Talvik::SoundManager;
using Talvik::SoundManagerSettings;

constexpr float kFrame = 1.0f / 60.0f;

// Three variants of coin_found (one short tone each), one button_click; nothing for star_appear.
SoundManagerSettings TestSettings(float delayMuteModifier) {
    // The three coin clips come from the same text and hold equal samples, so tests can tell the
    // variants apart only by clip pointer, as ClipIndexes does.
    const std::string tone = R"({"tones": [{"wave": "sine", "from": 440, "duration": 0.01, "release": 0.005}]})";
    // std::to_string writes a plain decimal such as 0.100000 or 10.000000, which can be pasted
    // into the JSON as a number.
    const std::string text = R"({"delayMuteModifier": )" + std::to_string(delayMuteModifier) +
                             R"(, "soundEffects": [
        {"effectKey": "Coin", "effectType": "coin_found", "volume": 0.8, "audioClips": [)" +
                             tone + "," + tone + "," + tone + R"(]},
        {"effectType": "button_click", "audioClips": [)" + tone + R"(]}]})";
    const engine::ContentFile file = engine::ContentFile::Parse(text, "test_sounds.json");
    return SoundManagerSettings::FromJson(file.root());
}

class SoundManagerTest : public ::testing::Test {
protected:
    // The default argument lets the test framework create this fixture without parameters, while a
    // derived fixture can choose another delay.
    explicit SoundManagerTest(float delayMuteModifier = 0.1f)
        : sound(&world, TestSettings(delayMuteModifier), &device, &store) {}

    void Play(SoundEffectType type, bool random = false, glm::vec3 at = glm::vec3(0.0f)) {
        sound.PlaySoundAtPosition(at, type, random);
    }
    // Which variant each play used, by its index in the record.
    std::vector<int> ClipIndexes() const {
        // Plays whose clip is not a coin_found variant, such as button_click, match nothing and
        // are left out, so the result can be shorter than the list of plays.
        std::vector<int> out;
        const auto& clips = TestSettingsClips();
        for (const auto& p : device.plays())
            for (std::size_t i = 0; i < clips.size(); ++i)
                if (clips[i] == p.clip) out.push_back(static_cast<int>(i));
        return out;
    }
    const std::vector<engine::AudioClipPtr>& TestSettingsClips() const {
        // Inside a const method the manager is const too, but settings() is called on a non-const
        // one. The cast is well defined because the member itself was not declared const. Find
        // must succeed here, since its result is dereferenced.
        return const_cast<SoundManager&>(sound).settings().Find(SoundEffectType::coin_found)->audioClips;
    }

    engine::World world{7};
    engine::NullAudioDevice device;
    engine::MemoryStore store;
    // Must stay the last member: it is built with pointers to the world, device and store, which
    // have to exist by then, and it is destroyed before them.
    SoundManager sound;
};

TEST_F(SoundManagerTest, EachTypeStartsAtMostOncePerFrame) {
    Play(SoundEffectType::coin_found);
    Play(SoundEffectType::coin_found);
    Play(SoundEffectType::button_click); // another type in the same frame is fine
    // The second coin request is dropped, leaving one coin and one button click.
    EXPECT_EQ(device.plays().size(), 2u);
    EXPECT_FALSE(sound.CanPlaySound(SoundEffectType::coin_found));

    world.Step(kFrame); // the manager's frame tick
    Play(SoundEffectType::coin_found);
    EXPECT_EQ(device.plays().size(), 3u);

    // A frame without time passing still is a new frame.
    world.Step(0.0f);
    Play(SoundEffectType::coin_found);
    EXPECT_EQ(device.plays().size(), 4u);
    // Counts sounds that started, not requests: five were made up to here and one was dropped.
    EXPECT_EQ(sound.playedCount(), 4u);
    EXPECT_EQ(sound.lastPlayed(), SoundEffectType::coin_found);
}

TEST_F(SoundManagerTest, NoneAndUnknownTypesPlayNothing) {
    engine::LogCapture log;
    Play(SoundEffectType::none);
    // Asking for none is a legitimate way to play nothing and logs nothing; a real type without a
    // record is reported as an error.
    EXPECT_EQ(log.Entries().size(), 0u);
    Play(SoundEffectType::star_appear);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SoundManager: sound not found for effectType: star_appear"));
    EXPECT_TRUE(device.plays().empty());
    EXPECT_TRUE(sound.sounds().empty());
    // A request that plays nothing must not take a source from the pool.
    EXPECT_EQ(sound.freeSources(), 32u);
}

TEST_F(SoundManagerTest, PlaysAtTheRequestedPositionAndRecordVolume) {
    Play(SoundEffectType::coin_found, false, {1.0f, 2.0f, 3.0f});
    ASSERT_EQ(device.plays().size(), 1u);
    EXPECT_EQ(device.plays()[0].position, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(device.plays()[0].volume, 0.8f);
}

TEST_F(SoundManagerTest, SourcesReturnToThePoolAfterTheMuteDelay) {
    Play(SoundEffectType::coin_found);
    EXPECT_EQ(sound.freeSources(), 31u);
    // The source is held for the mute delay, not just for the 0.01 s the clip lasts: after 0.06 s
    // it is still in use, after 0.12 s it is back.
    world.Step(0.06f);
    EXPECT_EQ(sound.sounds().size(), 1u); // 0.04 s left
    world.Step(0.06f);
    EXPECT_TRUE(sound.sounds().empty());
    EXPECT_EQ(sound.freeSources(), 32u);
    EXPECT_EQ(sound.poolSize(), 32u);
}

TEST_F(SoundManagerTest, SequentialChoiceStartsWithTheSecondClip) {
    for (int i = 0; i < 5; ++i) {
        Play(SoundEffectType::coin_found, false);
        // Without a step the next request would fall into the same frame and be dropped.
        world.Step(kFrame);
    }
    // The sequence begins at index 1 and wraps from 2 to 0.
    EXPECT_EQ(ClipIndexes(), (std::vector<int>{1, 2, 0, 1, 2}));
}

TEST_F(SoundManagerTest, RandomChoicePlaysEveryClipOncePerCycle) {
    for (int i = 0; i < 9; ++i) {
        Play(SoundEffectType::coin_found, true);
        world.Step(kFrame);
    }
    const std::vector<int> order = ClipIndexes();
    // Guards the iterator arithmetic below, which reads three full groups of three.
    ASSERT_EQ(order.size(), 9u);
    for (std::size_t cycle = 0; cycle < 3; ++cycle) {
        // A set drops duplicates, so a clip repeated within a group of three leaves fewer than
        // three entries and fails the comparison. The order inside a group is free.
        const std::set<int> seen(order.begin() + static_cast<long>(cycle * 3), order.begin() + static_cast<long>(cycle * 3 + 3));
        EXPECT_EQ(seen, (std::set<int>{0, 1, 2})) << "cycle " << cycle;
    }
}

// One state of the stored switch. When hasKey is false nothing is written and stored is ignored.
struct SwitchCase {
    const char* name;
    bool hasKey;
    int stored;
    bool on;
};

class SoundSwitchTest : public SoundManagerTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SoundSwitchTest, StoredSwitchDecidesTheVolumeButNotTheSource) {
    const SwitchCase& c = GetParam();
    // Written before the first question to the manager, which caches the switch once it has read
    // it. A missing key means on; of the stored values tried here only 1 does.
    if (c.hasKey) store.SetInt("sound", c.stored);
    EXPECT_EQ(sound.IsSoundOn(), c.on);
    EXPECT_FLOAT_EQ(sound.GetMasterVolume(), c.on ? 1.0f : 0.0f);
    Play(SoundEffectType::coin_found);
    Play(SoundEffectType::coin_found);
    ASSERT_EQ(device.plays().size(), 1u); // a muted sound counts for the frame as well
    // A muted play still reaches the device, with volume 0 instead of the record's 0.8, and
    // occupies a source like an audible one.
    EXPECT_FLOAT_EQ(device.plays()[0].volume, c.on ? 0.8f : 0.0f);
    EXPECT_EQ(sound.freeSources(), 31u);
}

INSTANTIATE_TEST_SUITE_P(Sound, SoundSwitchTest,
                         ::testing::Values(SwitchCase{"missing", false, 0, true}, SwitchCase{"one", true, 1, true},
                                           SwitchCase{"zero", true, 0, false}, SwitchCase{"two", true, 2, false},
                                           SwitchCase{"negative", true, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundManagerTest, TurningSoundOffWritesTheStoreWithoutSavingAndIsReadAgain) {
    EXPECT_TRUE(sound.IsSoundOn());
    store.SetInt("sound", 0); // cached: not seen until the switch is turned
    EXPECT_TRUE(sound.IsSoundOn());

    const int saves = store.saveCount();
    sound.TurnSoundOn(false);
    // The fallback -5 is neither 0 nor 1, so a key that was never written cannot pass for a
    // correct value.
    EXPECT_EQ(store.GetInt("sound", -5), 0);
    EXPECT_FALSE(sound.IsSoundOn());
    sound.TurnSoundOn(true);
    EXPECT_EQ(store.GetInt("sound", -5), 1);
    EXPECT_TRUE(sound.IsSoundOn());
    // Two turns of the switch changed the store but asked for no save; saving is left to the
    // caller.
    EXPECT_EQ(store.saveCount(), saves);
}

// With a delay of 10 s no sound expires while the pool is being filled: 32 frames take only about
// 0.53 s.
class LongMuteDelay : public SoundManagerTest {
protected:
    LongMuteDelay() : SoundManagerTest(10.0f) {}
};

TEST_F(LongMuteDelay, TheThirtyThirdConcurrentSoundGrowsThePoolByThirtyTwo) {
    for (int i = 0; i < 32; ++i) {
        Play(SoundEffectType::coin_found);
        world.Step(kFrame);
    }
    EXPECT_EQ(sound.poolSize(), 32u);
    EXPECT_EQ(sound.freeSources(), 0u);
    // The loop's last step has already opened a new frame, so this 33rd play is accepted. It finds
    // no free source, the pool grows from 32 to 64, and 64 - 33 = 31 stay free.
    Play(SoundEffectType::coin_found);
    EXPECT_EQ(device.plays().size(), 33u);
    EXPECT_EQ(sound.poolSize(), 64u);
    EXPECT_EQ(sound.freeSources(), 31u);

    // The pool never shrinks once the sounds are over.
    for (int i = 0; i < 700; ++i) world.Step(kFrame);
    // 700 frames are about 11.7 s, longer than the 10 s the last sound holds its source.
    EXPECT_EQ(sound.poolSize(), 64u);
    EXPECT_EQ(sound.freeSources(), 64u);
}

TEST(SoundManagerLifetime, SurvivesSceneLoadsAndDetachesItselfWhenDestroyed) {
    engine::World world;
    world.RegisterScene("Main", [](engine::World& w) { w.CreateObject("Thing"); });
    engine::NullAudioDevice device;
    {
        SoundManager sound(&world, TestSettings(0.1f), &device);
        // The instance is a plain pointer to a local object. The checks after the block depend on
        // the destructor clearing it.
        SoundManager::SetInstance(&sound);
        SoundManager::Instance()->PlaySoundAtPosition({}, SoundEffectType::coin_found, false);
        world.LoadSceneNow("Main");
        // Gives the second play a frame of its own; the count of 2 then shows that the manager
        // still ticks after the scene change.
        world.Step(kFrame);
        SoundManager::Instance()->PlaySoundAtPosition({}, SoundEffectType::coin_found, false);
        EXPECT_EQ(device.plays().size(), 2u);
    }
    EXPECT_FALSE(SoundManager::IsExists());
    world.Step(kFrame); // no longer ticks the gone manager
}

TEST(SoundManagerDefaults, TheAuthoredTableIsUsedWhenNoneIsGiven) {
    engine::World world;
    engine::LogCapture log;
    // Neither settings nor device nor store is passed, and a play must still be counted.
    SoundManager sound(&world);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    sound.PlaySoundAtPosition({}, SoundEffectType::lost_toy_found, false);
    EXPECT_EQ(sound.playedCount(), 1u);
}

} // namespace
