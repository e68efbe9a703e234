/*
 * Checks small components that vary how objects look: random turns, scales, object choice, spins
 * and animation settings, and one that copies chosen rotation axes. Some act when called, some on
 * their first world step and some whenever they are enabled, so the tests differ in what sets them
 * off. Worlds get fixed seeds, which makes the draws repeatable; several checks depend on that or
 * on how many numbers were drawn. Where a component acts on being enabled, a build scope lets its
 * fields be filled in first.
 */
#include "CaseNames.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"
#include "game/look/AnimatorRandomParameter.h"
#include "game/look/AnimatorSpeed.h"
#include "game/look/IAnimationController.h"
#include "game/look/LikeFXAnimator.h"
#include "game/look/RandomObjectActivator.h"
#include "game/look/RandomRotator.h"
#include "game/look/RandomScaler.h"
#include "game/look/RotationCloner.h"
#include "game/look/SimpleRotationAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace Talvik::Animations;

// Maps the upper half of the circle to negative angles, 330 to -30, so that a turn can be compared
// with a limit by its size. Exactly 180 stays 180.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }
glm::vec3 Signed(const glm::vec3& e) { return {Signed(e.x), Signed(e.y), Signed(e.z)}; }

struct RotatorCase {
    glm::vec3 limits;
    std::uint64_t seed;
};
inline std::string CaseName(const RotatorCase& c) { return "limits_" + testnames::Number(c.limits.x) + "_" + testnames::Number(c.limits.y) + "_" + testnames::Number(c.limits.z) + "_seed_" + testnames::Number(static_cast<double>(c.seed)); }

class RotatorLimitsTest : public ::testing::TestWithParam<RotatorCase> {};

TEST_P(RotatorLimitsTest, EveryTurnStaysWithinTheLimitsOnEachAxis) {
    const RotatorCase c = GetParam();
    engine::World world(c.seed);
    for (int i = 0; i < 200; ++i) {
        // A new object for each turn: turns add up, so a reused one would soon leave the limits.
        engine::GameObject& object = world.CreateObject("Toy");
        auto& rotator = object.AddComponent<RandomRotator>();
        rotator.randomAngles = c.limits;
        rotator.Rotate();
        // Back to angles about the rest pose: the quaternion of the drawn Euler angles.
        const glm::quat q = object.transform().localRotation();
        const glm::vec3 e = Signed(engine::Transform::ToEuler(q));
        // The small margin covers rounding on the way from Euler angles to a quaternion and back.
        EXPECT_LE(std::abs(e.y), c.limits.y + 1e-3f);
        if (c.limits.x == 0.0f && c.limits.z == 0.0f) {
            EXPECT_NEAR(e.x, 0.0f, 1e-3f);
            EXPECT_NEAR(e.z, 0.0f, 1e-3f);
        } else {
            EXPECT_LE(std::abs(e.x), c.limits.x + 1e-3f);
            EXPECT_LE(std::abs(e.z), c.limits.z + 1e-3f);
        }
    }
}

// The mixed case keeps its limits at 30 degrees or less, far from the 90 at which Euler angles
// stop reading back uniquely. The last case checks that zero limits mean no turn.
INSTANTIATE_TEST_SUITE_P(Limits, RotatorLimitsTest,
                         ::testing::Values(RotatorCase{{0.0f, 180.0f, 0.0f}, 1}, RotatorCase{{0.0f, 45.0f, 0.0f}, 2},
                                           RotatorCase{{10.0f, 30.0f, 20.0f}, 3}, RotatorCase{{0.0f, 0.0f, 0.0f}, 4}), testnames::ByName());

TEST(RandomRotatorTest, TurnsAddToTheCurrentPoseAndCallTheEvent) {
    engine::World world(8);
    engine::GameObject& object = world.CreateObject("Toy");
    // Starting at 100 shows that a turn is added to the pose; three turns of at most 20 end
    // between 40 and 160.
    object.transform().SetLocalEulerAngles({0.0f, 100.0f, 0.0f});
    auto& rotator = object.AddComponent<RandomRotator>();
    rotator.randomAngles = {0.0f, 20.0f, 0.0f};
    int events = 0;
    rotator.OnRotate = [&events] { ++events; };
    for (int i = 0; i < 3; ++i) {
        const float before = object.transform().localEulerAngles().y;
        rotator.Rotate();
        // Adding 360 before fmod keeps the difference positive. Going from 100 to 85 gives -15,
        // then 345, which Signed turns back into -15.
        const float turn = Signed(std::fmod(object.transform().localEulerAngles().y - before + 360.0f, 360.0f));
        EXPECT_LE(std::abs(turn), 20.0f + 1e-3f);
    }
    EXPECT_EQ(events, 3);
}

TEST(RandomRotatorTest, TheSameSeedGivesTheSameTurnsWhateverTheLimitsOfOthers) {
    // Every turn draws three numbers, so a rotator with zero limits does not shift the others' sequence.
    auto turns = [](glm::vec3 firstLimits) {
        engine::World world(31);
        std::vector<float> out;
        for (int i = 0; i < 6; ++i) {
            auto& rotator = world.CreateObject("Toy").AddComponent<RandomRotator>();
            rotator.randomAngles = i == 0 ? firstLimits : glm::vec3(0.0f, 90.0f, 0.0f);
            rotator.Rotate();
            out.push_back(rotator.transform().localEulerAngles().y);
        }
        // The first turn depends on the limits under test, so it is dropped; the other five must
        // match exactly.
        out.erase(out.begin());
        return out;
    };
    EXPECT_EQ(turns({0.0f, 0.0f, 0.0f}), turns({5.0f, 90.0f, 5.0f}));
}

TEST(RandomRotatorTest, OnlyRotatesOnItsFirstTickWhenAskedTo) {
    engine::World world(2);
    auto& still = world.CreateObject("Still").AddComponent<RandomRotator>();
    still.randomAngles = {0.0f, 90.0f, 0.0f};
    auto& turning = world.CreateObject("Turning").AddComponent<RandomRotator>();
    turning.randomAngles = {0.0f, 90.0f, 0.0f};
    turning.rotateOnStart = true;
    // The first step turns only the rotator that has rotateOnStart set.
    world.Step(0.02f);
    EXPECT_EQ(still.transform().localRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_NE(turning.transform().localRotation(), glm::quat(1, 0, 0, 0));
    const glm::quat after = turning.transform().localRotation();
    // A second step must leave the pose alone, or the object would keep turning on later ticks.
    world.Step(0.02f);
    EXPECT_EQ(turning.transform().localRotation(), after);
}

TEST(RandomScalerTest, ScaleVariesWithinTheLimitsOnceAndCallsTheEvent) {
    engine::World world(6);
    int events = 0;
    // The pointers are kept while more objects are created, so the test relies on components
    // staying at their addresses.
    std::vector<RandomScaler*> scalers;
    for (int i = 0; i < 100; ++i) {
        engine::GameObject& object = world.CreateObject("Bush");
        // A base of 2 tells adding from multiplying: a factor of 1 ± 0.5 could move the scale by
        // 1, past the 0.5 allowed below.
        object.transform().SetLocalScale(2.0f);
        auto& scaler = object.AddComponent<RandomScaler>();
        scaler.randomScale = {0.5f, 0.0f, 0.25f};
        scaler.OnScale = [&events] { ++events; };
        scalers.push_back(&scaler);
    }
    world.Step(0.02f);
    // The second step must change nothing, which the count of 100 events for 100 objects confirms.
    world.Step(0.02f);
    EXPECT_EQ(events, 100);
    for (RandomScaler* s : scalers) {
        const glm::vec3 scale = s->transform().localScale();
        EXPECT_LE(std::abs(scale.x - 2.0f), 0.5f + 1e-5f);
        EXPECT_FLOAT_EQ(scale.y, 2.0f);
        EXPECT_LE(std::abs(scale.z - 2.0f), 0.25f + 1e-5f);
    }
}

class ActivatorTest : public ::testing::Test {
protected:
    engine::World world{12};
    std::vector<engine::GameObject*> Objects(int n) {
        std::vector<engine::GameObject*> out;
        for (int i = 0; i < n; ++i) out.push_back(&world.CreateObject("Variant" + std::to_string(i)));
        return out;
    }
    // Counts each object's own flag, without regard to its parents.
    static int ActiveCount(const std::vector<engine::GameObject*>& objects) {
        int n = 0;
        for (auto* o : objects) n += o->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(ActivatorTest, OneObjectIsAlwaysTheOneShown) {
    std::vector<engine::GameObject*> objects = Objects(1);
    // Hidden beforehand, so that being shown can only come from the activator.
    objects[0]->SetActive(false);
    auto& activator = world.CreateObject("Chooser").AddComponent<RandomObjectActivator>();
    activator.objects = objects;
    world.Step(0.02f);
    EXPECT_TRUE(objects[0]->activeSelf());
}

TEST_F(ActivatorTest, NoObjectsChangesNothingNotEvenTheRandomSequence) {
    auto& activator = world.CreateObject("Chooser").AddComponent<RandomObjectActivator>();
    world.Step(0.02f);
    activator.EnableRandom();
    // Same seed as the fixture's world. If the first numbers match, neither the step nor the
    // direct call drew one.
    engine::Random fresh(12);
    EXPECT_EQ(world.random().NextU32(), fresh.NextU32());
}

TEST_F(ActivatorTest, ExactlyOneOfSeveralIsShownAndEveryOneGetsChosen) {
    std::vector<engine::GameObject*> objects = Objects(3);
    auto& activator = world.CreateObject("Chooser").AddComponent<RandomObjectActivator>();
    activator.objects = objects;
    // A null entry counts as a fourth slot that can be drawn, in which case no object is shown.
    activator.objects.push_back(nullptr);
    // With this off, the first step makes no choice and the three objects stay active.
    activator.enableOnStart = false;
    world.Step(0.02f);
    EXPECT_EQ(ActiveCount(objects), 3);
    std::vector<int> chosen(4, 0);
    for (int i = 0; i < 200; ++i) {
        activator.EnableRandom();
        const int active = ActiveCount(objects);
        EXPECT_LE(active, 1);
        for (int k = 0; k < 3; ++k) chosen[static_cast<std::size_t>(k)] += objects[static_cast<std::size_t>(k)]->activeSelf();
        if (active == 0) ++chosen[3]; // the empty slot was drawn
    }
    // 200 draws over four slots average 50 each, so a floor of 20 leaves plenty of room for
    // chance.
    for (int count : chosen) EXPECT_GT(count, 20);
}

TEST(LikeFXAnimatorTest, EachEnableStartsASpinOfRandomSpeedAndDirectionFromRest) {
    engine::World world(14);
    engine::GameObject& object = world.CreateObject("Like");
    auto& spin = object.AddComponent<SimpleRotationAnimation>();
    LikeFXAnimator* built = nullptr;
    {
        // Enabling waits until the scope closes, so the component first runs with its speed range
        // and spin already set.
        engine::World::BuildScope scope(world);
        built = &object.AddComponent<LikeFXAnimator>();
        built->rotationMinMax = {90.0f, 180.0f};
        built->rotationAnimation = &spin;
    }
    LikeFXAnimator& fx = *built;
    int negative = 0;
    for (int i = 0; i < 60; ++i) {
        // A tilted start makes the reset visible; from the rest pose, a missing reset would go
        // unnoticed.
        object.transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
        fx.SetEnabled(false);
        // Switching off and on again makes each pass a fresh enable with its own draw.
        fx.SetEnabled(true);
        EXPECT_EQ(object.transform().localRotation(), glm::quat(1, 0, 0, 0));
        const glm::vec3 speed = spin.rotateSpeed;
        EXPECT_EQ(speed.x, 0.0f);
        EXPECT_EQ(speed.y, 0.0f);
        // The range limits the size of the speed and the sign is drawn as well, so -120 is as
        // valid as 120.
        EXPECT_GE(std::abs(speed.z), 90.0f);
        EXPECT_LE(std::abs(speed.z), 180.0f);
        negative += speed.z < 0.0f ? 1 : 0;
    }
    // About 30 of the 60 spins should be negative; the wide bounds only rule out a direction that
    // hardly varies.
    EXPECT_GT(negative, 10);
    EXPECT_LT(negative, 50);
}

// An animation controller that records what it is told.
class FakeController : public engine::Component, public IAnimationController {
public:
    // Starts at 1, so a test that expects 0.75 also proves that SetSpeed was called.
    float speed = 1.0f;
    int rebinds = 0;
    std::vector<float> updates;
    // Keeps names and values in call order, since the parameter test checks entries by position.
    std::vector<std::pair<std::string, float>> floats;
    void SetSpeed(float value) override { speed = value; }
    void Rebind() override { ++rebinds; }
    void Update(float seconds) override { updates.push_back(seconds); }
    void SetFloat(const std::string& name, float value) override { floats.emplace_back(name, value); }
};

TEST(AnimatorSpeedTest, SpeedAndWarmUpAreDrawnWithinTheirRangesOnEveryEnable) {
    engine::World world(15);
    engine::GameObject& object = world.CreateObject("Flag");
    FakeController* built = nullptr;
    AnimatorSpeed* builtSpeed = nullptr;
    {
        engine::World::BuildScope scope(world);
        built = &object.AddComponent<FakeController>();
        builtSpeed = &object.AddComponent<AnimatorSpeed>();
        // Set inside the scope, because the first enable at its end already uses these values.
        builtSpeed->animationSpeed = 1.0f;
        builtSpeed->animationSpeedRandom = 0.5f;
        builtSpeed->animatorWarmupTime = 2.0f;
        builtSpeed->animatorWarmupTimeRandom = 1.0f;
    }
    FakeController& controller = *built;
    AnimatorSpeed& speed = *builtSpeed;
    for (int i = 0; i < 20; ++i) {
        // The first pass checks the speed from the scope's end, before any toggling. The random
        // part is only added, so the range is 1 to 1.5 and not 0.5 to 1.5.
        EXPECT_GE(controller.speed, 1.0f);
        EXPECT_LE(controller.speed, 1.5f);
        speed.SetEnabled(false);
        speed.SetEnabled(true);
    }
    // One enable at the end of the scope plus 20 in the loop makes 21, each with one rebind and
    // one warm-up update.
    EXPECT_EQ(controller.rebinds, 21);
    ASSERT_EQ(controller.updates.size(), 21u);
    for (float s : controller.updates) {
        // The warm-up is passed as one update of 2 seconds plus up to 1 more.
        EXPECT_GE(s, 2.0f);
        EXPECT_LE(s, 3.0f);
    }
}

TEST(AnimatorSpeedTest, NoWarmUpLeavesTheControllersPlaybackAlone) {
    engine::World world(15);
    engine::GameObject& object = world.CreateObject("Flag");
    FakeController* controller = nullptr;
    {
        engine::World::BuildScope scope(world);
        controller = &object.AddComponent<FakeController>();
        // The warm-up fields keep their defaults, so only the speed is passed on, with no rebind
        // or update.
        object.AddComponent<AnimatorSpeed>().animationSpeed = 0.75f;
    }
    EXPECT_FLOAT_EQ(controller->speed, 0.75f);
    EXPECT_EQ(controller->rebinds, 0);
    EXPECT_TRUE(controller->updates.empty());
}

TEST(AnimatorRandomParameterTest, SetsItsNamedFloatToAValueInTheUnitRange) {
    engine::World world(16);
    engine::GameObject& object = world.CreateObject("Duck");
    auto& controller = object.AddComponent<FakeController>();
    auto& parameter = object.AddComponent<AnimatorRandomParameter>();
    parameter.UpdateParameter(); // before the first tick: found on demand
    world.Step(0.02f);
    // The first call used the default name, "random"; a new name takes effect on the next call.
    parameter.parameterName = "idle";
    parameter.UpdateParameter();
    ASSERT_EQ(controller.floats.size(), 2u);
    EXPECT_EQ(controller.floats[0].first, "random");
    EXPECT_EQ(controller.floats[1].first, "idle");
    for (const auto& [name, value] : controller.floats) {
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
    }

    auto& lonely = world.CreateObject("Lonely").AddComponent<AnimatorRandomParameter>();
    engine::LogCapture log;
    // Without a controller the call logs a warning and returns.
    lonely.UpdateParameter();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "AnimatorRandomParameter: Lonely has no animation controller"));
}

TEST(RotationClonerTest, ChosenAxesComeFromTheRotatorTheOthersStayItsOwn) {
    engine::World world(1);
    engine::GameObject& source = world.CreateObject("Source");
    source.transform().SetLocalEulerAngles({10.0f, 70.0f, 20.0f});
    engine::GameObject& object = world.CreateObject("Copy");
    object.transform().SetLocalEulerAngles({30.0f, 5.0f, 40.0f});
    auto& cloner = object.AddComponent<RotationCloner>();
    cloner.rotator = &source.transform();
    // Only Y is copied, so the result mixes 70 from the source with the object's own 30 and 40.
    cloner.cloneY = true;
    cloner.CloneRotation();
    // The object has no parent, so these angles can be compared with the local ones set above.
    const glm::vec3 e = object.transform().eulerAngles();
    EXPECT_NEAR(e.x, 30.0f, 1e-3f);
    EXPECT_NEAR(e.y, 70.0f, 1e-3f);
    EXPECT_NEAR(e.z, 40.0f, 1e-3f);
}

} // namespace
