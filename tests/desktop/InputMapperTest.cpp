// Pointer drags, keys and a game controller's stick must give the same joystick axes.
#include "engine/desktop/InputMapper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::InputDirection;
using engine::InputMapper;

// Each case writes one direction in the three units the mapper accepts, plus the single axis pair
// they must all give. Drag and stick count y downwards and the expected axes upwards, so a drag of
// {0, -100} expects {0, 1}.
struct DirectionCase {
    const char* name;
    glm::vec2 drag;  // window pixels, y down
    std::vector<InputDirection> keys;
    glm::vec2 stick; // controller values, y down
    glm::vec2 expected;
};

class SameAxesTest : public ::testing::TestWithParam<DirectionCase> {};

// Every source gets a mapper of its own, so a wrong reading from one cannot be hidden by another.
TEST_P(SameAxesTest, PointerKeysAndStickAgree) {
    const auto& c = GetParam();
    InputMapper pointer;
    // The drags in the table are 100 pixels long, so this radius makes each one exactly full
    // deflection.
    pointer.radius = 100.0f;
    pointer.PointerDown({400, 300});
    pointer.PointerMove(glm::vec2(400, 300) + c.drag);
    InputMapper keys;
    for (auto k : c.keys) keys.SetKey(k, true);
    InputMapper stick;
    stick.SetStick(c.stick);
    for (const InputMapper* m : {&pointer, &keys, &stick}) {
        EXPECT_NEAR(m->axes().x, c.expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(m->axes().y, c.expected.y, 1e-4f) << c.name;
        EXPECT_TRUE(m->pressed()) << c.name;
    }
}

// One component of a unit vector at 45 degrees, about 0.7071. Two held keys must give this
// length-1 diagonal, not {1, 1}.
const float kDiag = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    Directions, SameAxesTest,
    ::testing::Values(DirectionCase{"Right", {100, 0}, {InputDirection::Right}, {1, 0}, {1, 0}},
                      DirectionCase{"Left", {-100, 0}, {InputDirection::Left}, {-1, 0}, {-1, 0}},
                      DirectionCase{"Up", {0, -100}, {InputDirection::Up}, {0, -1}, {0, 1}},
                      DirectionCase{"Down", {0, 100}, {InputDirection::Down}, {0, 1}, {0, -1}},
                      DirectionCase{"UpRight", {100 * kDiag, -100 * kDiag}, {InputDirection::Up, InputDirection::Right},
                                    {kDiag, -kDiag}, {kDiag, kDiag}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PointerJoystick, AppearsWhereThePointerGoesDown) {
    InputMapper m;
    m.radius = 50.0f;
    m.PointerDown({900, 100});
    EXPECT_TRUE(m.pointerActive());
    EXPECT_EQ(m.pointerOrigin(), glm::vec2(900, 100));
    EXPECT_EQ(m.axes(), glm::vec2(0.0f)) << "a press alone is centred";
    // 25 pixels of a 50 pixel radius is half deflection.
    m.PointerMove({925, 100});
    EXPECT_NEAR(m.axes().x, 0.5f, 1e-5f);
}

TEST(PointerJoystick, DraggingPastFullDeflectionPullsTheCentreAlong) {
    InputMapper m;
    m.radius = 50.0f;
    m.PointerDown({100, 100});
    // The pointer ends 300 pixels out, so the centre follows until it is one radius behind: 400 -
    // 50 = 350.
    m.PointerMove({400, 100});
    EXPECT_NEAR(glm::length(m.axes()), 1.0f, 1e-5f);
    EXPECT_EQ(m.pointerOrigin(), glm::vec2(350, 100));
    // Turning back responds at once instead of waiting to cross the old centre.
    m.PointerMove({330, 100});
    // 330 lies left of the moved centre at 350 but right of the first one at 100, so only a centre
    // that moved gives a negative x.
    EXPECT_LT(m.axes().x, 0.0f);
}

TEST(PointerJoystick, ReleaseCentresAndTheStickTakesOver) {
    InputMapper m;
    m.PointerDown({10, 10});
    m.PointerMove({200, 10});
    m.PointerUp();
    EXPECT_EQ(m.axes(), glm::vec2(0.0f));
    EXPECT_FALSE(m.pressed());
    m.SetStick({0.0f, -1.0f});
    EXPECT_NEAR(m.axes().y, 1.0f, 1e-5f);
}

TEST(StickInput, DeadZoneAndBadValues) {
    InputMapper m;
    m.SetStick({0.1f, 0.05f});
    EXPECT_EQ(m.axes(), glm::vec2(0.0f));
    EXPECT_FALSE(m.pressed());
    // Each component is handled alone: NaN becomes 0, while 5 is limited to 1 and then flipped to
    // -1.
    m.SetStick({NAN, 5.0f});
    EXPECT_EQ(m.axes().x, 0.0f);
    EXPECT_NEAR(m.axes().y, -1.0f, 1e-5f);
}

TEST(KeyInput, OppositeKeysCancelAndFocusLossReleasesAll) {
    InputMapper m;
    m.SetKey(InputDirection::Left, true);
    m.SetKey(InputDirection::Right, true);
    EXPECT_EQ(m.axes(), glm::vec2(0.0f));
    // Nothing cancels this key, so a ReleaseAll that missed it would leave the mapper pressed.
    m.SetKey(InputDirection::Up, true);
    m.ReleaseAll();
    EXPECT_FALSE(m.pressed());
}

TEST(JoystickFeed, ApplyWritesAxesAndOnePressPerTouch) {
    engine::JoystickState joystick;
    InputMapper m;
    m.radius = 10.0f;
    m.PointerDown({0, 0});
    m.PointerMove({10, 0});
    m.Apply(joystick);
    // A second call with the same touch still held must not count as another press.
    m.Apply(joystick);
    EXPECT_TRUE(joystick.pressed());
    EXPECT_EQ(joystick.pressCount(), 1u);
    EXPECT_NEAR(joystick.horizontal(), 1.0f, 1e-5f);
    m.PointerUp();
    // The joystick learns of the release only here, since PointerUp changes just the mapper.
    m.Apply(joystick);
    EXPECT_FALSE(joystick.pressed());
    EXPECT_EQ(joystick.releaseCount(), 1u);
    EXPECT_EQ(joystick.axes(), glm::vec2(0.0f));
}

} // namespace
