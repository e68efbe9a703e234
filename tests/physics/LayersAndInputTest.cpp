/*
 * Checks the layer name table and the joystick state by calling them directly, with no physics
 * step. Layer names belong to a world, and lookups that fail give -1, an empty string or an empty
 * mask instead of stopping the program. The joystick keeps its axes in range and counts changes
 * between pressed and released.
 */
#include "engine/core/Log.h"
#include "engine/input/JoystickState.h"
#include "engine/physics/Layers.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;

TEST(Layers, NamesAndMasks) {
    World world;
    LayerNames& names = world.Get<LayerNames>();
    EXPECT_EQ(names.NameToLayer("Water"), 4);
    EXPECT_EQ(names.NameToLayer("Default"), 0);
    EXPECT_EQ(names.NameToLayer("Nope"), -1);
    EXPECT_EQ(names.LayerToName(4), "Water");
    EXPECT_EQ(names.LayerToName(40), "");
    ASSERT_TRUE(names.Define(8, "Units"));
    EXPECT_EQ(names.GetMask({"Water", "Units"}), (1u << 4) | (1u << 8));
    EXPECT_EQ(Layers::Mask(31), 1u << 31);
    // Numbers outside 0 to 31 have no bit in the mask, and shifting by them would be undefined in
    // C++, so the mask is empty.
    EXPECT_EQ(Layers::Mask(32), 0u);
    EXPECT_EQ(Layers::Mask(-1), 0u);
    // Another world has only the predefined names.
    World other;
    EXPECT_EQ(other.Get<LayerNames>().NameToLayer("Units"), -1);
    EXPECT_EQ(&world.Get<LayerNames>(), &names);
}

TEST(Layers, BadDefinitionsAreRefusedWithAReason) {
    LayerNames names;
    LogCapture capture;
    EXPECT_FALSE(names.Define(32, "Far"));
    EXPECT_FALSE(names.Define(3, ""));
    EXPECT_FALSE(names.Define(3, "Water"));
    // One error for each refusal: number out of range, empty name, and a name that already belongs
    // to layer 4.
    EXPECT_EQ(capture.Count(LogLevel::Error), 3u);
    // An unknown name adds no bit and logs a warning; the known one still counts.
    EXPECT_EQ(names.GetMask({"Nope", "Water"}), 1u << 4);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Layers: no layer named 'Nope'"));
    EXPECT_EQ(names.NameToLayer("Water"), 4);
}

TEST(JoystickState, AxesAreClampedAndCleaned) {
    JoystickState stick;
    stick.SetAxes(0.25f, -0.5f);
    EXPECT_EQ(stick.axes(), glm::vec2(0.25f, -0.5f));
    stick.SetAxes(3.0f, -7.0f);
    EXPECT_EQ(stick.axes(), glm::vec2(1.0f, -1.0f));
    // Infinity becomes 0 like NaN; it is not clamped to 1.
    stick.SetAxes(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(stick.axes(), glm::vec2(0.0f, 0.0f));
}

TEST(JoystickState, PressAndReleaseAreCountedOnChangeOnly) {
    JoystickState stick;
    // Nothing was pressed yet, so this release is not a change and is not counted.
    stick.Release();
    EXPECT_EQ(stick.releaseCount(), 0u);
    stick.Press();
    stick.Press();
    EXPECT_TRUE(stick.pressed());
    EXPECT_EQ(stick.pressCount(), 1u);
    stick.Release();
    stick.Press();
    stick.Release();
    EXPECT_FALSE(stick.pressed());
    EXPECT_EQ(stick.pressCount(), 2u);
    EXPECT_EQ(stick.releaseCount(), 2u);
    stick.SetAxes(1, 1);
    stick.Reset();
    EXPECT_EQ(stick.pressCount(), 0u);
    EXPECT_EQ(stick.axes(), glm::vec2(0.0f));
}
