// Whole seeded matches, headless: once the first second is over, physics and frame ticks that neither
// create nor destroy scene objects nor load a scene reuse their buffers (meshes that change every
// frame, labels, listener walks, enable calls, trails, tails). Spawns are not pooled yet, and a few
// rarer events still allocate (a coin's collection effects, the simulated ad network's answers), so
// the check is that allocating ticks stay rare: 2 % of the quiet ones (about 1 % today, from 40 %).
#include "app/GameSession.h"
#include "support/CountingAllocator.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

struct AllocationReport {
    int quietSteps = 0;   // steps that neither load a scene nor create or destroy objects
    int allocatingQuietSteps = 0;
    std::uint64_t quietAllocations = 0;
    int firstAllocatingFrame = -1;
    int spawnSteps = 0;   // steps that create or destroy objects
    int matches = 0;
};

AllocationReport PlayAndCount(std::uint64_t seed, int level) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("pondrush-alloc-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    AllocationReport report;
    {
        engine::LogCapture quiet;
        pond::AppOptions options;
        options.seed = seed;
        options.storePath = (dir / "store.db").string();
        options.level = level;
        pond::GameSession session(options, true);
        session.hooks().autopilotLookTime = 0.0f;
        session.hooks().alignReloadToPhysics = true;
        session.hooks().onMatchSettled = [&](const pond::MatchReport&) { ++report.matches; };
        session.Start();
        engine::World& world = session.world();
        int framesSinceLoad = 0;
        // The match (two minutes at most) and its settlement.
        for (int frame = 0; frame < 60 * 125 && report.matches == 0; ++frame) {
            const int loads = world.sceneLoadCount();
            const std::uint64_t created = world.objectsCreated();
            const std::size_t objects = world.objectCount();
            const engine::testing::AllocationCounter counter;
            world.Step(1.0f / 60.0f);
            const std::uint64_t made = counter.count();
            if (world.sceneLoadCount() != loads) {
                framesSinceLoad = 0;
                continue;
            }
            if (++framesSinceLoad <= 60) continue;
            if (world.objectsCreated() != created || world.objectCount() != objects) {
                ++report.spawnSteps;
                continue;
            }
            ++report.quietSteps;
            if (made == 0) continue;
            ++report.allocatingQuietSteps;
            report.quietAllocations += made;
            if (report.firstAllocatingFrame < 0) report.firstAllocatingFrame = frame;
        }
    }
    std::filesystem::remove_all(dir);
    return report;
}

} // namespace

TEST(MatchAllocation, TicksWithoutSpawnsAllocateNothingAfterTheFirstSecond) {
    struct Case {
        const char* name;
        std::uint64_t seed;
        int level;
    };
    for (const Case& c : {Case{"smallest pool", 3, 1}, Case{"largest pool", 5, 15}}) {
        SCOPED_TRACE(c.name);
        const AllocationReport r = PlayAndCount(c.seed, c.level);
        EXPECT_EQ(r.matches, 1);
        EXPECT_GT(r.quietSteps, 1000) << "most of the match runs without spawns";
        EXPECT_LE(r.allocatingQuietSteps * 50, r.quietSteps)
            << r.allocatingQuietSteps << " of " << r.quietSteps << " steps allocated (" << r.quietAllocations
            << " allocations), the first at frame " << r.firstAllocatingFrame;
    }
}
