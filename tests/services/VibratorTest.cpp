/*
 * Tests which pulse length the static Vibrator sends for each type, and how its switch, kept under
 * vibro, is read, cached and written. Vibrator's state is shared by the whole process, so the
 * fixture resets it around each test and lends it a store and a device of its own. The switch is
 * taken from the store once, at Init or at the first Vibrate, so a stored value has to be in place
 * before that.
 */
#include "CaseNames.h"

#include "app/AudioSetup.h"
#include "engine/haptics/NullHapticDevice.h"
#include "engine/store/MemoryStore.h"
#include "game/services/Vibrator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Talvik::Vibrator;
using Type = Talvik::Vibrator::VibrationType;

class VibratorTest : public ::testing::Test {
protected:
    VibratorTest() {
        Vibrator::Reset();
        Vibrator::SetStore(&store);
        Vibrator::SetHaptics(&haptics);
    }
    // Runs before the store and the device are destroyed, so the static state is not left with
    // pointers to dead members for the next test.
    ~VibratorTest() override { Vibrator::Reset(); }

    engine::MemoryStore store;
    engine::NullHapticDevice haptics;
};

struct PulseCase {
    Type type;
    int millis; // 0: no pulse
};
inline std::string CaseName(const PulseCase& c) { return "type" + testnames::Number(static_cast<int>(c.type)) + "_" + testnames::Number(c.millis) + "ms"; }

class VibratorPulse : public VibratorTest, public ::testing::WithParamInterface<PulseCase> {};

TEST_P(VibratorPulse, EachTypeHasItsLengthAndOnlyWhenSwitchedOn) {
    const PulseCase& c = GetParam();
    Vibrator::Vibrate(c.type);
    // For a length of 0 the list must be empty; a list holding one 0 would mean that a pulse was
    // sent.
    EXPECT_EQ(haptics.pulses(), c.millis > 0 ? std::vector<int>{c.millis} : std::vector<int>{});

    Vibrator::Enable(false);
    Vibrator::Vibrate(c.type);
    // The count must not have grown since the first call, whatever the type.
    EXPECT_EQ(haptics.pulses().size(), c.millis > 0 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Haptics, VibratorPulse,
                         ::testing::Values(PulseCase{Type::PowerupFound, 25}, PulseCase{Type::LostToyFound, 25},
                                           PulseCase{Type::LastLostToyFound, 50}, PulseCase{Type::FoamBlockDestroyed, 0},
                                           PulseCase{Type::FinishLineBounce, 25}, PulseCase{Type::FinishLineLastEffect, 50},
                                           PulseCase{Type::UnitUpgrade, 50}, PulseCase{Type::EnemyKill, 50},
                                           PulseCase{Type::TakeX2, 50}), testnames::ByName());

TEST_F(VibratorTest, StoredOffSilencesEveryTypeUntilSwitchedOnAgain) {
    store.SetInt("vibro", 0);
    // Covers the type numbers 0 to 8. No Init is called: the first Vibrate has to pick up the
    // stored 0 by itself.
    for (int t = 0; t < 9; ++t) Vibrator::Vibrate(static_cast<Type>(t));
    EXPECT_TRUE(haptics.pulses().empty());
    EXPECT_FALSE(Vibrator::IsEnabled());

    // What the vibration switch does when turned on: store, save, and a pulse as feedback.
    const int saves = store.saveCount();
    Vibrator::Enable(true);
    Vibrator::Vibrate(Type::UnitUpgrade);
    EXPECT_EQ(store.saveCount(), saves + 1);
    // Drops whatever was not saved, so the 1 read next proves that Enable saved its change.
    store.DiscardUnsaved();
    EXPECT_EQ(store.GetInt("vibro", -1), 1);
    EXPECT_EQ(haptics.pulses(), std::vector<int>{50});
}

TEST_F(VibratorTest, TheCachedSwitchIsTrueBeforeInitWhateverIsStored) {
    store.SetInt("vibro", 0);
    // Asking for the state does not load it; until Init has run, the default of on is returned.
    EXPECT_TRUE(Vibrator::IsEnabled());
    Vibrator::Init();
    EXPECT_FALSE(Vibrator::IsEnabled());
}

TEST_F(VibratorTest, InitRunsOnceAndReadsTheStoreOnlyThen) {
    Vibrator::Init();
    Vibrator::Vibrate(Type::EnemyKill);
    store.SetInt("vibro", 0); // written behind the switch's back: not read again in this run
    Vibrator::Init();
    Vibrator::Vibrate(Type::EnemyKill);
    EXPECT_EQ(haptics.initCount(), 1);
    // The second pulse shows that the repeated Init did not pick up the stored 0.
    EXPECT_EQ(haptics.pulses(), (std::vector<int>{50, 50}));
}

TEST_F(VibratorTest, AnyStoredValueButOneIsOff) {
    for (int stored : {2, -1, 100}) {
        // Init takes effect only once, so each value needs a reset, and the store is attached anew
        // after it.
        Vibrator::Reset();
        Vibrator::SetStore(&store);
        store.SetInt("vibro", stored);
        Vibrator::Init();
        EXPECT_FALSE(Vibrator::IsEnabled()) << stored;
    }
}

TEST_F(VibratorTest, AnUnknownTypeNumberDoesNothing) {
    Vibrator::Vibrate(static_cast<Type>(9));
    // 9 and -1 lie just outside the valid numbers 0 to 8 on either side.
    Vibrator::Vibrate(static_cast<Type>(-1));
    EXPECT_TRUE(haptics.pulses().empty());
}

// The front forwards to the session's own pulses and switch while the session's services live, and to
// a spare instance after; two sessions never share a switch.
TEST(VibratorFront, ForwardsToTheSessionsInstanceWhileItLives) {
    Vibrator::Reset();
    // Turned off on purpose: if the switch reads as on inside the block, the answer can only come
    // from the session.
    Vibrator::SetEnabled(false); // the spare's switch
    engine::World world;
    engine::MemoryStore store;
    {
        // The result must stay in a named variable. Its end of life at the closing brace is what
        // sends the front back to the spare instance.
        auto audio = pond::SetUpAudio(world, store);
        EXPECT_TRUE(Vibrator::IsEnabled()) << "the session's switch, not the spare's";
        Vibrator::Enable(false);
        EXPECT_EQ(store.GetInt("vibro", -1), 0) << "written to the session's store";
    }
    EXPECT_FALSE(Vibrator::IsEnabled()) << "back on the spare";
    Vibrator::Enable(true);
    EXPECT_EQ(store.GetInt("vibro", -1), 0) << "the spare has no store: nothing written";
    // This test has no fixture to clean up after it, so it clears the shared state itself.
    Vibrator::Reset();
}

} // namespace
