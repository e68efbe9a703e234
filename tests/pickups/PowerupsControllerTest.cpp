/*
 * Puts a unit in a small simulated stage and checks what collecting powerups does to its speed
 * bonus, magnet, power, effects and toys. The fixture fills the record table, builds the unit with
 * its effect objects, subscribes a listener and runs one frame. Its tests then collect by id or by
 * type, let stage time pass and read the unit, the stage and the recorded events. By id, a pickup
 * goes through the table, the duration overrides, a timer per type and the booster event; by type,
 * the amount is applied directly without them.
 */
#include "CaseNames.h"

#include "PickupsFixture.h"

#include "engine/core/Log.h"
#include "game/core/ScriptableEvent.h"
#include "game/services/Vibrator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

using namespace PickupsTest;

namespace {

constexpr int kSpeed5 = 1;  // Speed, +3, 5 s
constexpr int kMagnet = 2;  // Magnet, 6 s
constexpr int kSpeed2 = 3;  // Speed, +1, 2 s
constexpr int kSpeed10 = 4; // Speed, +3, 10 s
constexpr int kPlus10 = 10;
constexpr int kMinus5 = 20;
constexpr int kMinus10 = 21;
constexpr int kTimes2 = 30;
constexpr int kPlusTimed = 40; // MathPlus 1 with a 1 s timer

// Copies both parameters out while the event is being raised, because one event object serves all
// raises and a kept reference would show just the latest values.
struct EventLog : Talvik::ScriptableEvent::IListener {
    struct Raise {
        // Seconds after overrides have been applied, which may differ from the record's own
        // duration.
        float duration;
        // The PowerupType as a plain number, so comparisons need a cast.
        int type;
    };
    std::vector<Raise> raises;
    void OnEvent(Talvik::ScriptableEvent& e) override { raises.push_back({e.FloatParameter, e.IntParameter}); }
};

// Every test gets a new stage, unit and log, so it starts at power 1 with no timer running and no
// raises recorded.
class PowerupsControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A record is id, type, power and duration in seconds. The speed records share one timer,
        // since timers belong to the type and not to the id. Duration 0 starts no timer, so such
        // math records can be taken back to back.
        stage.settings.powerups = {
            {kSpeed5, PowerupType::Speed, 3, 5},       {kMagnet, PowerupType::Magnet, 1, 6},
            {kSpeed2, PowerupType::Speed, 1, 2},       {kSpeed10, PowerupType::Speed, 3, 10},
            {kPlus10, PowerupType::MathPlus, 10, 0},   {kMinus5, PowerupType::MathMinus, 5, 0},
            {kMinus10, PowerupType::MathMinus, 10, 0}, {kTimes2, PowerupType::MathMultiply, 2, 0},
            {kPlusTimed, PowerupType::MathPlus, 1, 1},
        };
        // The callback wires effects and event while the unit is being made, so the controller
        // finds them at start-up. The height of 0.7 lets a test tell the unit's own height from
        // water level 0.
        unit = stage.MakeUnit("Player", glm::vec3(4.0f, 0.7f, -2.0f), [this](Unit& u) {
            speedFx = &stage.world.CreateObject("SpeedFx", &u.root->transform());
            magnetFx = &stage.world.CreateObject("MagnetFx", &u.root->transform());
            // A second Speed entry, there to show that just the first match in the list is
            // switched on.
            spareSpeedFx = &stage.world.CreateObject("SpareSpeedFx", &u.root->transform());
            u.powerups->effects = {{speedFx, PowerupType::Speed},
                                   {magnetFx, PowerupType::Magnet},
                                   {spareSpeedFx, PowerupType::Speed}};
            u.powerups->playerBoosterEvent = &boosterEvent;
        });
        boosterEvent.Subscribe(&events);
        stage.Frames(1);
    }

    // ChangePower takes a difference, not a target: from power 1, SetPower(12) passes 11.
    void SetPower(int p) { unit.agent->ChangePower(p - unit.agent->GetPower()); }
    float Remaining(PowerupType t) const { return unit.powerups->GetRemainingTime(t); }

    // Declared first and so destroyed last, because the unit and the effect pointers refer to
    // objects in its world.
    Stage stage;
    Unit unit;
    engine::GameObject* speedFx = nullptr;
    engine::GameObject* magnetFx = nullptr;
    engine::GameObject* spareSpeedFx = nullptr;
    Talvik::ScriptableEvent boosterEvent{"PlayerBooster"};
    EventLog events;
};

// Nothing is collected here; the state comes from creation and the single frame in SetUp.
TEST_F(PowerupsControllerTest, CreationHidesEffectsAndSwitchesTheMagnetOff) {
    EXPECT_FALSE(speedFx->activeSelf());
    EXPECT_FALSE(magnetFx->activeSelf());
    EXPECT_FALSE(unit.magnetController->IsActive());
    EXPECT_FALSE(unit.magnet->enabled());
}

// A repeated booster sets the timer to the larger of the remaining and the new time. After 2 s of
// 5 s, 3 s remain: the 2 s record gives max(3, 2) = 3, the 5 s record max(3, 5) = 5. The bonus is
// added at the start of a run only, so it stays 3 instead of growing to 4 or 6.
TEST_F(PowerupsControllerTest, SpeedBoosterTakenTwiceTwoSecondsApartRunsOnceAndIsLiftedNotStacked) {
    unit.powerups->OnPowerupById(kSpeed5, false);
    EXPECT_FLOAT_EQ(unit.body->GetSpeedBonus(), 3.0f);
    EXPECT_TRUE(speedFx->activeSelf());
    EXPECT_FALSE(spareSpeedFx->activeSelf()) << "only the first effect of a type is used";

    stage.Seconds(2.0f);
    EXPECT_NEAR(Remaining(PowerupType::Speed), 3.0f, 1e-3f);

    // A shorter speed record leaves the remaining time and the running bonus alone.
    unit.powerups->OnPowerupById(kSpeed2, false);
    EXPECT_NEAR(Remaining(PowerupType::Speed), 3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(unit.body->GetSpeedBonus(), 3.0f);

    unit.powerups->OnPowerupById(kSpeed5, false);
    EXPECT_NEAR(Remaining(PowerupType::Speed), 5.0f, 1e-3f) << "lifted back to 5 s, not 8 s";
    EXPECT_FLOAT_EQ(unit.body->GetSpeedBonus(), 3.0f);

    // Counted from the lift, the checks fall at 4.9 s and 5.1 s, on either side of the end at 5 s,
    // which leaves room for the size of a frame.
    stage.Seconds(4.9f);
    EXPECT_FLOAT_EQ(unit.body->GetSpeedBonus(), 3.0f);
    stage.Seconds(0.2f);
    EXPECT_FLOAT_EQ(unit.body->GetSpeedBonus(), 0.0f);
    EXPECT_FALSE(unit.powerups->IsRunning(PowerupType::Speed));
    EXPECT_FALSE(speedFx->activeSelf());
}

// Expiry has to take back exactly the bonus that was added: if the first 1 were left over, the
// second booster would show 4 instead of 3.
TEST_F(PowerupsControllerTest, SpeedBoosterAfterExpiryStartsAgain) {
    unit.powerups->OnPowerupById(kSpeed2, false);
    EXPECT_FLOAT_EQ(unit.body->GetSpeedBonus(), 1.0f);
    stage.Seconds(2.1f);
    EXPECT_FLOAT_EQ(unit.body->GetSpeedBonus(), 0.0f);
    unit.powerups->OnPowerupById(kSpeed5, false);
    EXPECT_FLOAT_EQ(unit.body->GetSpeedBonus(), 3.0f);
    EXPECT_NEAR(Remaining(PowerupType::Speed), 5.0f, 1e-4f);
}

struct OverrideCase {
    // Becomes the test's name through ByName; keep it unique and made of letters and digits, as
    // the test framework requires.
    const char* name;
    // Seconds that replace the record's duration on each collection; empty means no such override.
    std::optional<float> permanent;
    // Seconds for one collection, used if they exceed the duration that would otherwise apply;
    // empty means none.
    std::optional<float> singleUse;
    int id;
    float first;
    float second;
};

// The base duration is the permanent override if there is one, else the record's. A single-use
// value then competes by maximum and is gone after one collection. With permanent 4 and single-use
// 9 on a 5 s record, the first run lasts max(4, 9) = 9 s and the second 4 s.
class PowerupOverrideTest : public PowerupsControllerTest, public ::testing::WithParamInterface<OverrideCase> {};

TEST_P(PowerupOverrideTest, EffectiveDurationOfTwoConsecutiveCollections) {
    const OverrideCase& c = GetParam();
    if (c.permanent) unit.powerups->AddDurationOverride(PowerupType::Speed, *c.permanent, false);
    if (c.singleUse) unit.powerups->AddDurationOverride(PowerupType::Speed, *c.singleUse, true);

    unit.powerups->OnPowerupById(c.id, false);
    // No time has passed since the collection, so the remaining time is the full effective
    // duration.
    EXPECT_FLOAT_EQ(Remaining(PowerupType::Speed), c.first);
    // Let it run out completely so the second collection starts from zero.
    stage.Seconds(c.first + 0.5f);
    // With a timer still running, the next reading could be left-over time and would say nothing
    // about the override.
    ASSERT_FALSE(unit.powerups->IsRunning(PowerupType::Speed));

    unit.powerups->OnPowerupById(c.id, false);
    EXPECT_FLOAT_EQ(Remaining(PowerupType::Speed), c.second);
    ASSERT_EQ(events.raises.size(), 2u);
    EXPECT_FLOAT_EQ(events.raises[0].duration, c.first);
    EXPECT_FLOAT_EQ(events.raises[1].duration, c.second);
}

INSTANTIATE_TEST_SUITE_P(
    Overrides, PowerupOverrideTest,
    ::testing::Values(
        // The smaller single-use value is spent anyway.
        OverrideCase{"PermanentBeatsSmallerSingleUse", 7.0f, 5.0f, kSpeed5, 7.0f, 7.0f},
        OverrideCase{"SingleUseLengthensOnce", std::nullopt, 12.0f, kSpeed10, 12.0f, 10.0f},
        OverrideCase{"PermanentMayShorten", 3.0f, std::nullopt, kSpeed5, 3.0f, 3.0f},
        OverrideCase{"SingleUseShorterThanTableIsSpent", std::nullopt, 1.0f, kSpeed5, 5.0f, 5.0f},
        OverrideCase{"SingleUseOnTopOfPermanent", 4.0f, 9.0f, kSpeed5, 9.0f, 4.0f}),
    testnames::ByName());

// The magnet runs its own 6 s and must not use up the Speed override, which still lifts the later
// speed booster from 5 s to 20 s.
TEST_F(PowerupsControllerTest, OverrideOfOneTypeDoesNotTouchAnother) {
    unit.powerups->AddDurationOverride(PowerupType::Speed, 20.0f, true);
    unit.powerups->OnPowerupById(kMagnet, false);
    EXPECT_FLOAT_EQ(Remaining(PowerupType::Magnet), 6.0f);
    unit.powerups->OnPowerupById(kSpeed5, false);
    EXPECT_FLOAT_EQ(Remaining(PowerupType::Speed), 20.0f);
}

TEST_F(PowerupsControllerTest, BoosterEventCarriesEffectiveDurationOnEveryCollection) {
    unit.powerups->AddDurationOverride(PowerupType::Speed, 8.0f, false);
    unit.powerups->OnPowerupById(kSpeed5, false);
    stage.Seconds(1.0f);
    // Only extends the running timer: announced all the same.
    unit.powerups->OnPowerupById(kSpeed5, false);
    unit.powerups->OnPowerupById(kPlus10, false);
    ASSERT_EQ(events.raises.size(), 3u);
    EXPECT_FLOAT_EQ(events.raises[0].duration, 8.0f);
    EXPECT_EQ(events.raises[0].type, static_cast<int>(PowerupType::Speed));
    // After 1 s there are 7 s left, yet the event reports the full 8 s and not the 1 s gained.
    EXPECT_FLOAT_EQ(events.raises[1].duration, 8.0f);
    EXPECT_FLOAT_EQ(events.raises[2].duration, 0.0f);
    EXPECT_EQ(events.raises[2].type, static_cast<int>(PowerupType::MathPlus));
}

TEST_F(PowerupsControllerTest, MagnetBoosterSwitchesTheMagnetForItsDuration) {
    unit.powerups->OnPowerupById(kMagnet, false);
    EXPECT_TRUE(unit.magnetController->IsActive());
    EXPECT_TRUE(unit.magnet->enabled());
    EXPECT_TRUE(magnetFx->activeSelf());
    stage.Seconds(5.9f);
    EXPECT_TRUE(unit.magnetController->IsActive());
    stage.Seconds(0.2f);
    EXPECT_FALSE(unit.magnetController->IsActive());
    EXPECT_FALSE(unit.magnet->enabled());
    EXPECT_FALSE(magnetFx->activeSelf());
}

TEST_F(PowerupsControllerTest, UnknownIdIsLoggedAndChangesNothing) {
    // The capture has to exist before the call whose message it should hold.
    engine::LogCapture log;
    unit.powerups->OnPowerupById(999, true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no powerup with id 999"));
    EXPECT_TRUE(events.raises.empty());
    EXPECT_EQ(unit.agent->GetPower(), 1);
    EXPECT_FLOAT_EQ(unit.body->GetSpeedBonus(), 0.0f);
}

// Timers are kept by type number: every number below the count is a named type, the count is not.
TEST(PowerupTypeTest, TheCountCoversEveryNamedType) {
    // Names and numbers must convert both ways: a type that lacks a name, or whose name leads back
    // to another number, fails with its number in the message.
    for (int i = 0; i < Talvik::PondRush::kPowerupTypeCount; ++i) {
        const std::string_view name = Talvik::PondRush::PowerupTypeName(static_cast<PowerupType>(i));
        EXPECT_NE(name, "Unknown") << i;
        EXPECT_EQ(Talvik::PondRush::PowerupTypeFromName(name), static_cast<PowerupType>(i));
    }
    // One past the last type. This fails when a named type is added without raising the count.
    EXPECT_EQ(Talvik::PondRush::PowerupTypeName(static_cast<PowerupType>(Talvik::PondRush::kPowerupTypeCount)), "Unknown");
}

// A record whose type is no member of the enumeration (only a damaged table can hold one) has no
// timer: it is logged and ignored, and asking after that type reads as not running.
TEST_F(PowerupsControllerTest, RecordOfNoKnownTypeIsLoggedAndHasNoTimer) {
    const auto unknown = static_cast<PowerupType>(7);
    // Id 77 is in the table, so the lookup succeeds and it is the type that stops the pickup,
    // unlike the unknown id 999.
    stage.settings.powerups.push_back({77, unknown, 1, 5});
    engine::LogCapture log;
    unit.powerups->OnPowerupById(77, false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has no known type"));
    EXPECT_TRUE(events.raises.empty());
    EXPECT_EQ(unit.powerups->GetRemainingTime(unknown), 0.0f);
    // Checks the lower bound of the timer lookup, as 7 checks the upper one.
    EXPECT_FALSE(unit.powerups->IsRunning(static_cast<PowerupType>(-1)));
    stage.Frames(2);
    EXPECT_FALSE(unit.powerups->IsRunning(PowerupType::Speed));
}

// The first pickup passes false and gives no pulse. The other two give one each, the doubling with
// its own length.
TEST_F(PowerupsControllerTest, VibratesOnlyWhenAskedAndTellsTheDoublingApart) {
    std::vector<int> pulses;
    Talvik::Vibrator::SetDevice([&](int millis) { pulses.push_back(millis); });
    Talvik::Vibrator::SetEnabled(true);
    unit.powerups->OnPowerupById(kSpeed5, false);
    unit.powerups->OnPowerupById(kMagnet, true);
    unit.powerups->OnPowerupById(kTimes2, true);
    // The device is global and its callback refers to the local vector, so it must be removed
    // before the vector goes away.
    Talvik::Vibrator::SetDevice(nullptr);
    EXPECT_THAT(pulses, ::testing::ElementsAre(Talvik::Vibrator::TAKE_POWERUP_MILLIS,
                                               Talvik::Vibrator::TAKE_MATH_X2_MILLIS));
}

TEST_F(PowerupsControllerTest, PlusRaisesPowerAndPlacesThatManyToysAroundTheUnitAtWaterLevel) {
    unit.powerups->OnPowerupById(kPlus10, false);
    EXPECT_EQ(unit.agent->GetPower(), 11);
    EXPECT_EQ(stage.toysMade, 10);
    // The ring keeps the unit's x and z, but its height drops from 0.7 to 0.
    EXPECT_EQ(unit.hexa->rootPosition, glm::vec3(4.0f, 0.0f, -2.0f));
}

// Power has a floor of 1: 3 - 5 = -2 becomes 1, and a further 10 off changes nothing. A loss
// requests no toys.
TEST_F(PowerupsControllerTest, MinusAtLowPowerStopsAtOneAndLeavesTheTail) {
    SetPower(3);
    unit.powerups->OnPowerupById(kMinus5, false);
    EXPECT_EQ(unit.agent->GetPower(), 1);
    EXPECT_EQ(stage.toysMade, 0);
    unit.powerups->OnPowerupById(kMinus10, false);
    EXPECT_EQ(unit.agent->GetPower(), 1);
}

// Doubling 12 adds 12, so the number of toys equals the old power. The factor does not come from
// the amount: the by-type test passes 0 and still doubles.
TEST_F(PowerupsControllerTest, MultiplyDoublesWhateverTheRecordSaysAndAsksForTheOldPowerInToys) {
    SetPower(12);
    unit.powerups->OnPowerupById(kTimes2, false);
    EXPECT_EQ(unit.agent->GetPower(), 24);
    EXPECT_EQ(stage.toysMade, 12);
}

TEST_F(PowerupsControllerTest, MathChangesPowerOnlyWithoutRingSpawner) {
    // The ring spawner is optional; without it the toys are skipped, but the power still goes from
    // 1 to 11.
    unit.powerups->hexaSpawner = nullptr;
    unit.powerups->OnPowerupById(kPlus10, false);
    EXPECT_EQ(unit.agent->GetPower(), 11);
    EXPECT_EQ(stage.toysMade, 0);
}

// Unlike speed, a math type with a running timer drops the pickup entirely. Power goes from 1 to
// 2, the second pickup is ignored, and after the 1 s timer the third makes it 3.
TEST_F(PowerupsControllerTest, TimedMathTypeIgnoresFurtherPickupsWhileItsTimerRuns) {
    unit.powerups->OnPowerupById(kPlusTimed, false);
    unit.powerups->OnPowerupById(kPlusTimed, false);
    EXPECT_EQ(unit.agent->GetPower(), 2);
    stage.Seconds(1.1f);
    unit.powerups->OnPowerupById(kPlusTimed, false);
    EXPECT_EQ(unit.agent->GetPower(), 3);
}

TEST_F(PowerupsControllerTest, ByTypeAcceptsPlusAndMultiplyOnlyAndUsesNoTimer) {
    unit.powerups->OnPowerupByType(PowerupType::Speed, 3);
    unit.powerups->OnPowerupByType(PowerupType::Magnet, 3);
    unit.powerups->OnPowerupByType(PowerupType::MathMinus, 3);
    EXPECT_FLOAT_EQ(unit.body->GetSpeedBonus(), 0.0f);
    EXPECT_FALSE(unit.magnetController->IsActive());
    EXPECT_EQ(unit.agent->GetPower(), 1);

    // If the direct calls used this override, the first would start a 30 s timer and the second
    // would be ignored, giving 5 instead of 9.
    unit.powerups->AddDurationOverride(PowerupType::MathPlus, 30.0f, true);
    unit.powerups->OnPowerupByType(PowerupType::MathPlus, 4);
    unit.powerups->OnPowerupByType(PowerupType::MathPlus, 4);
    EXPECT_EQ(unit.agent->GetPower(), 9) << "applied twice";
    EXPECT_FALSE(unit.powerups->IsRunning(PowerupType::MathPlus));
    EXPECT_TRUE(events.raises.empty());
    // The amount is ignored for multiply: 9 becomes 18 and nine more toys are made.
    unit.powerups->OnPowerupByType(PowerupType::MathMultiply, 0);
    EXPECT_EQ(unit.agent->GetPower(), 18);
    EXPECT_EQ(stage.toysMade, 4 + 4 + 9);

    // The single-use override was not spent by the direct calls.
    unit.powerups->OnPowerupById(kPlus10, false);
    // The record's duration is 0, so max(0, 30) = 30 shows that the override was still waiting.
    EXPECT_FLOAT_EQ(events.raises.back().duration, 30.0f);
}

// A negative amount lowers the power, here 10 - 1 = 9, but must not reach the ring spawner as a
// count.
TEST_F(PowerupsControllerTest, NegativeDirectAmountNeverAsksTheRingSpawnerForItsDefault) {
    SetPower(10);
    unit.powerups->OnPowerupByType(PowerupType::MathPlus, -1);
    EXPECT_EQ(unit.agent->GetPower(), 9);
    EXPECT_EQ(stage.toysMade, 0);
}

// Death switches off just the visible effects. Bonus, magnet and timers carry on, so a timer may
// later end on an effect that is already hidden.
TEST_F(PowerupsControllerTest, DeathHidesEffectsButLeavesTimersRunning) {
    unit.powerups->OnPowerupById(kSpeed5, false);
    unit.powerups->OnPowerupById(kMagnet, false);
    unit.powerups->OnUnitDead();
    EXPECT_FALSE(speedFx->activeSelf());
    EXPECT_FALSE(magnetFx->activeSelf());
    EXPECT_TRUE(unit.powerups->IsRunning(PowerupType::Speed));
    EXPECT_FLOAT_EQ(unit.body->GetSpeedBonus(), 3.0f);
    EXPECT_TRUE(unit.magnetController->IsActive());
}

// MathMinus has no entry in the effects list, so the call must return quietly; the Magnet call
// then shows that effects still work.
TEST_F(PowerupsControllerTest, ShowEffectWithoutEntryIsSkipped) {
    unit.powerups->ShowPowerupEffect(PowerupType::MathMinus);
    unit.powerups->ShowPowerupEffect(PowerupType::Magnet);
    EXPECT_TRUE(magnetFx->activeSelf());
}

} // namespace
