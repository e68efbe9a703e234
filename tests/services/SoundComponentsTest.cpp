/*
 * Plays sounds and pulses through the session's audio services and reads the results from null
 * devices that record them. The components find the live sound manager through its static
 * instance, so what they do depends on whether the services exist: while they do, a request ends
 * as a play on the device, and after a reset it does nothing. Time moves in fixed steps of an
 * eighth of a second, which lets the delay tests name the exact frame of a play.
 */
#include "app/AudioSetup.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/haptics/NullHapticDevice.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/services/SoundButton.h"
#include "game/services/SoundEffectPlayer.h"
#include "game/services/SoundManager.h"
#include "game/services/Vibrator.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Talvik::SoundEffectType;
using Talvik::SoundManager;

constexpr float kFrame = 0.125f; // exact in binary, so countdowns end on a known frame

// The session's services with the authored sounds and a recording device.
class SoundComponentsTest : public ::testing::Test {
protected:
    SoundComponentsTest() {
        auto recorder = std::make_unique<engine::NullAudioDevice>();
        device = recorder.get();
        audio = pond::SetUpAudio(world, store, std::move(recorder));
    }
    ~SoundComponentsTest() override { Talvik::Vibrator::Reset(); }

    // The fields are set before the build scope closes, and the player is enabled as it closes.
    // With no delay and playOnEnable set, the sound has therefore been played by the time this
    // returns.
    Talvik::SoundEffectPlayer& MakePlayer(float delay, bool playOnEnable) {
        engine::World::BuildScope scope(world);
        auto& object = world.CreateObject("Player");
        object.transform().SetPosition({4.0f, 0.0f, 1.0f});
        auto& player = object.AddComponent<Talvik::SoundEffectPlayer>();
        player.soundType = SoundEffectType::star_appear;
        player.delay = delay;
        player.playOnEnable = playOnEnable;
        return player;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    std::size_t Plays() const { return device->plays().size(); }

    engine::World world;
    engine::MemoryStore store;
    engine::NullAudioDevice* device = nullptr;
    // Declared last, so the services are destroyed first, while the world and store they were set
    // up with still exist.
    std::unique_ptr<pond::AudioServices> audio;
};

TEST_F(SoundComponentsTest, SetUpMakesTheLiveManagerAndDetachesItAtTheEnd) {
    EXPECT_EQ(SoundManager::Instance(), &audio->sound());
    // With vibration stored as off, the first call gives no pulse. The single 50 in the list below
    // comes from the call after Enable(true).
    store.SetInt("vibro", 0);
    Talvik::Vibrator::Vibrate(Talvik::Vibrator::VibrationType::EnemyKill);
    Talvik::Vibrator::Enable(true);
    Talvik::Vibrator::Vibrate(Talvik::Vibrator::VibrationType::EnemyKill);
    EXPECT_EQ(static_cast<engine::NullHapticDevice&>(audio->haptics()).pulses(), std::vector<int>{50});
    audio.reset();
    EXPECT_FALSE(SoundManager::IsExists());
    Talvik::Vibrator::Vibrate(Talvik::Vibrator::VibrationType::EnemyKill); // no motor left: nothing
}

TEST_F(SoundComponentsTest, ALaterDeviceTakesOverEveryPooledSource) {
    auto second = std::make_unique<engine::NullAudioDevice>();
    engine::NullAudioDevice* now = second.get();
    audio->UseDevice(std::move(second));
    // Plays() reads through this pointer, so it has to follow the change of device.
    device = now;
    EXPECT_GT(now->preloadCount(), 0u);
    audio->sound().PlaySoundAtPosition({}, SoundEffectType::coin_found, false);
    EXPECT_EQ(Plays(), 1u);
}

// The delay of 0.5 s is 0.5 / 0.125 = 4 frames: three pass in silence and the fourth plays. Eight
// more frames, a full second, show that the countdown does not start over.
TEST_F(SoundComponentsTest, DelayedPlayerPlaysFromItsPositionAfterTheDelay) {
    MakePlayer(0.5f, true);
    Frames(3);
    EXPECT_EQ(Plays(), 0u);
    Frames(1);
    ASSERT_EQ(Plays(), 1u);
    EXPECT_EQ(device->plays()[0].position, glm::vec3(4.0f, 0.0f, 1.0f));
    Frames(8);
    EXPECT_EQ(Plays(), 1u);
}

TEST_F(SoundComponentsTest, PlayerWithoutDelayPlaysOnEnableAndOnRequest) {
    Talvik::SoundEffectPlayer& player = MakePlayer(0.0f, true);
    EXPECT_EQ(Plays(), 1u);
    Frames(1);
    player.PlaySound();
    EXPECT_EQ(Plays(), 2u);
}

struct PauseCase {
    const char* name;
    bool playOnEnable;
    int framesAfterEnable; // until it plays
};

class SoundPlayerPause : public SoundComponentsTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(SoundPlayerPause, DisablingPausesTheCountdown) {
    const PauseCase& c = GetParam();
    Talvik::SoundEffectPlayer& player = MakePlayer(0.5f, c.playOnEnable);
    if (!c.playOnEnable) player.PlaySound();
    Frames(2); // 0.25 s left
    player.SetEnabled(false);
    // Ten frames are 1.25 s, far more than the 0.25 s left, so a countdown that went on while
    // disabled would have played by now.
    Frames(10);
    EXPECT_EQ(Plays(), 0u);
    player.SetEnabled(true);
    // Stopping one frame short pins the play to the exact frame, not just to some time before it.
    Frames(c.framesAfterEnable - 1);
    EXPECT_EQ(Plays(), 0u);
    Frames(1);
    EXPECT_EQ(Plays(), 1u);
}

// With playOnEnable, enabling starts the full delay again: 0.5 / 0.125 = 4 frames. A countdown
// begun by PlaySound goes on with what was left: 0.25 / 0.125 = 2 frames.
INSTANTIATE_TEST_SUITE_P(Sound, SoundPlayerPause,
                         ::testing::Values(PauseCase{"restartsFromDelay", true, 4}, PauseCase{"resumesTimeLeft", false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundComponentsTest, ButtonPlaysPressAndReleaseInSequence) {
    auto& button = world.CreateObject("Button").AddComponent<Talvik::SoundButton>();
    button.pointerDownSoundType = SoundEffectType::button_click;
    button.pointerUpSoundType = SoundEffectType::button_click_back;
    button.OnPointerDown();
    button.OnPointerUp();
    ASSERT_EQ(Plays(), 2u);
    auto& clicks = audio->sound().settings().Find(SoundEffectType::button_click)->audioClips;
    // The check below reads the second clip, so the authored sound needs at least two.
    ASSERT_GE(clicks.size(), 2u);
    EXPECT_EQ(device->plays()[0].clip, clicks[1]); // sequential choice steps on first
}

TEST_F(SoundComponentsTest, ComponentsDoNothingWithoutAManager) {
    // The recording device was handed to these services, so Plays() is not used after this. The
    // test passes if every call returns without a manager.
    audio.reset();
    auto& button = world.CreateObject("Button").AddComponent<Talvik::SoundButton>();
    button.PlayDownSound();
    MakePlayer(0.0f, true);
    Frames(1);
    SUCCEED();
}

} // namespace
