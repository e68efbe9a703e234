/*
 * Presses the sound, vibration and battery switches and checks what each press changes: the state
 * shown, the stored value or frame cap, and the feedback sent to the device. The switches run over
 * one world, store and set of audio services, with a null device that records plays. Every state a
 * switch shows is appended to a vector, whose first entry is the state before any press. Stored
 * values have to be written before the switch is made, because it reads its starting state from
 * them.
 */
#include "app/AudioSetup.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/haptics/NullHapticDevice.h"
#include "engine/render/FrameRate.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/services/BatteryUI.h"
#include "game/services/SoundButton.h"
#include "game/services/SoundUI.h"
#include "game/services/TapticsUI.h"
#include "game/services/TargetFrameRate.h"
#include "game/services/Vibrator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Talvik::SoundEffectType;

// The settings screen's three switches over one session's services; each records what it shows.
class SettingsSwitchesTest : public ::testing::Test {
protected:
    // The raw pointer is taken before the recorder is moved into the services, which own it from
    // then on.
    SettingsSwitchesTest() {
        auto recorder = std::make_unique<engine::NullAudioDevice>();
        device = recorder.get();
        audio = pond::SetUpAudio(world, store, std::move(recorder));
    }
    // The vibrator keeps static state that would leak into the next test. This body runs before
    // the members are destroyed, so the haptic device still exists during the reset.
    ~SettingsSwitchesTest() override {
        Talvik::Vibrator::Reset();
    }

    // The callback is attached inside the build scope, so the state shown on start is recorded
    // too.
    template <class T>
    T& Make(std::vector<bool>& shown) {
        engine::World::BuildScope scope(world);
        auto& object = world.CreateObject("Switch");
        auto& ui = object.AddComponent<T>();
        ui.showState = [&shown](bool on) { shown.push_back(on); };
        return ui;
    }
    const std::vector<int>& Pulses() { return static_cast<engine::NullHapticDevice&>(audio->haptics()).pulses(); }

    engine::World world;
    engine::MemoryStore store;
    engine::NullAudioDevice* device = nullptr;
    std::unique_ptr<pond::AudioServices> audio;
    std::vector<bool> shown;
};

TEST_F(SettingsSwitchesTest, SoundSwitchGivesAudibleFeedbackOnlyWhenTurnedOn) {
    store.SetInt("sound", 0);
    auto& ui = Make<Talvik::SoundUI>(shown);
    auto& press = ui.gameObject().AddComponent<Talvik::SoundButton>();
    press.pointerDownSoundType = SoundEffectType::button_click;
    ui.switchSound = &press;
    EXPECT_EQ(shown, std::vector<bool>{false});

    ui.OnSoundToggle();
    EXPECT_EQ(store.GetInt("sound", -1), 1);
    // The click is heard on the press that turns sound on, so the setting must take effect before
    // the click is played. Otherwise the volume would still be 0.
    ASSERT_EQ(device->plays().size(), 1u);
    EXPECT_GT(device->plays()[0].volume, 0.0f);

    world.Step(1.0f / 60.0f);
    ui.OnSoundToggle();
    EXPECT_EQ(store.GetInt("sound", -1), 0);
    // The count stays at 1: the press that turns sound off is silent.
    EXPECT_EQ(device->plays().size(), 1u);
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
}

// Two presses flip the switch on and off again but give one pulse, from the first.
TEST_F(SettingsSwitchesTest, VibrationSwitchPulsesOnlyWhenTurnedOn) {
    store.SetInt("vibro", 0);
    Talvik::Vibrator::Init(); // as the match set-up does before the screen can open
    auto& ui = Make<Talvik::TapticsUI>(shown);
    ui.OnButtonClick();
    ui.OnButtonClick();
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Pulses(), std::vector<int>{Talvik::Vibrator::UNIT_UPGRADE_MILLIS});
    store.DiscardUnsaved(); // every flip is saved
    EXPECT_EQ(store.GetInt("vibro", -1), 0);
}

TEST_F(SettingsSwitchesTest, BatterySwitchShowsTheCapItSets) {
    auto& fps = world.CreateObject("Fps").AddComponent<Talvik::TargetFrameRate>();
    fps.store = &store;
    // One step lets the frame rate component start before the switch that refers to it is built.
    world.Step(1.0f / 60.0f);
    std::vector<bool> local;
    engine::GameObject* object = nullptr;
    {
        engine::World::BuildScope scope(world);
        object = &world.CreateObject("Battery");
        auto& ui = object->AddComponent<Talvik::BatteryUI>();
        ui.showState = [&local](bool on) { local.push_back(on); };
        ui.targetFrameRate = &fps;
    }
    auto& ui = *object->GetComponent<Talvik::BatteryUI>();
    // On means saving battery: the first press lowers the cap to 30, the second restores 60.
    ui.OnButtonClick();
    EXPECT_EQ(world.Get<engine::FrameRate>().target(), 30);
    ui.OnButtonClick();
    EXPECT_EQ(world.Get<engine::FrameRate>().target(), 60);
    EXPECT_EQ(local, (std::vector<bool>{false, true, false}));
}

} // namespace
