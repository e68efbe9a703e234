/*
 * Exercises a component that switches the engine's frame rate cap between 60 and 30 and keeps the
 * choice in a store under target_fps. The stored cap reaches the engine in the component's first
 * tick, which Start runs, so a test that needs a stored value must write it before calling Start.
 */
#include "engine/core/Log.h"
#include "engine/render/FrameRate.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/services/TargetFrameRate.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Talvik::TargetFrameRate;

class TargetFrameRateTest : public ::testing::Test {
protected:
    // The component's scene starts: its first tick applies the stored cap.
    TargetFrameRate& Start() {
        // No test expects 1000, so a cap that matches afterwards must have been set by the
        // component.
        world.Get<engine::FrameRate>().SetTarget(1000); // whatever ran before
        auto& fps = world.CreateObject("Fps").AddComponent<TargetFrameRate>();
        // The store has to be attached before the step, because that first tick already reads it.
        fps.store = &store;
        world.Step(1.0f / 60.0f);
        return fps;
    }

    engine::World world;
    engine::MemoryStore store;
};

TEST_F(TargetFrameRateTest, BatterySavingOnThenOffFollowsTheStore) {
    TargetFrameRate& fps = Start();
    EXPECT_EQ(world.Get<engine::FrameRate>().target(), 60);
    EXPECT_FALSE(fps.IsBatterySavingMode());

    std::vector<int> caps;
    for (int i = 0; i < 2; ++i) {
        const int saves = store.saveCount();
        fps.ChangeMode();
        EXPECT_EQ(store.saveCount(), saves + 1);
        store.DiscardUnsaved(); // saved, so it survives a quit
        caps.push_back(store.GetInt("target_fps", -1));
        EXPECT_EQ(world.Get<engine::FrameRate>().target(), caps.back());
    }
    // With nothing stored the cap begins at 60, so the first change gives 30 and the second
    // returns to 60.
    EXPECT_EQ(caps, (std::vector<int>{30, 60}));
}

TEST_F(TargetFrameRateTest, AStoredCapIsAppliedAsItIs) {
    store.SetInt("target_fps", 45);
    TargetFrameRate& fps = Start();
    EXPECT_EQ(world.Get<engine::FrameRate>().target(), 45);
    EXPECT_FALSE(fps.IsBatterySavingMode());
    fps.ChangeMode();
    // 45 does not count as battery saving, so the change switches saving on.
    EXPECT_EQ(world.Get<engine::FrameRate>().target(), 30);
    EXPECT_TRUE(fps.IsBatterySavingMode());
}

TEST_F(TargetFrameRateTest, StoredBatterySavingIsRestoredOnStart) {
    store.SetInt("target_fps", 30);
    EXPECT_TRUE(Start().IsBatterySavingMode());
}

TEST_F(TargetFrameRateTest, ADamagedCapDoesNotLiftTheLimit) {
    engine::LogCapture log;
    store.SetInt("target_fps", 0);
    Start();
    EXPECT_EQ(world.Get<engine::FrameRate>().target(), 60);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "target_fps"));
    // A value of the wrong type reads as missing.
    store.SetString("target_fps", "fast");
    // Adds a second component to the same world, after the cap has been set back to 1000.
    Start();
    EXPECT_EQ(world.Get<engine::FrameRate>().target(), 60);
}

} // namespace
