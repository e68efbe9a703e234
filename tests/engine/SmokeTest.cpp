/*
 * Checks that one 0.02 s step of an empty world counts one frame and one physics tick.
 */
#include "engine/scene/World.h"

#include <gtest/gtest.h>

TEST(WorldSmoke, StepsWithoutObjects) {
    engine::World world;
    world.Step(0.02f);
    EXPECT_EQ(world.time().frameCount, 1);
    EXPECT_EQ(world.time().physicsTickCount, 1);
}
