// A whole seeded match, headless, allocates nothing per physics or frame tick once its first second
// is over: pools, meshes and label buffers are set up with the level. Steps that load a scene are
// left out (the level is built there).
#include "app/GameSession.h"
#include "support/CountingAllocator.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct AllocationReport {
    int steps = 0;           // counted steps
    int allocatingSteps = 0; // of them, steps that allocated
    std::uint64_t allocations = 0;
    int firstAllocatingFrame = -1;
    int matches = 0;
};

AllocationReport PlayAndCount(std::uint64_t seed, int level, const std::string& store) {
    engine::LogCapture quiet;
    pond::AppOptions options;
    options.seed = seed;
    options.storePath = store;
    options.level = level;
    pond::GameSession session(options, true);
    session.hooks().reloadDelay = 0.0f;
    AllocationReport report;
    session.hooks().onMatchSettled = [&](const pond::MatchReport&) { ++report.matches; };
    session.Start();
    engine::World& world = session.world();
    constexpr float kFrame = 1.0f / 60.0f;
    int framesSinceLoad = 0;
    // Two minutes and a little more: the match and its settlement.
    for (int frame = 0; frame < 60 * 125 && report.matches == 0; ++frame) {
        const int loadsBefore = world.sceneLoadCount();
        const engine::testing::AllocationCounter counter;
        world.Step(kFrame);
        const std::uint64_t made = counter.count();
        if (world.sceneLoadCount() != loadsBefore) {
            framesSinceLoad = 0;
            continue;
        }
        if (++framesSinceLoad <= 60) continue;
        ++report.steps;
        if (made == 0) continue;
        ++report.allocatingSteps;
        report.allocations += made;
        if (report.firstAllocatingFrame < 0) report.firstAllocatingFrame = frame;
    }
    return report;
}

std::string FreshStore() {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("pondrush-alloc-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
    std::filesystem::create_directories(dir);
    return (dir / "store.db").string();
}

} // namespace

TEST(MatchAllocation, NoAllocationPerTickAfterTheFirstSecond) {
    struct Case {
        const char* name;
        std::uint64_t seed;
        int level;
    };
    for (const Case& c : {Case{"smallest pool", 3, 1}, Case{"largest pool", 4, 15}}) {
        SCOPED_TRACE(c.name);
        const std::string store = FreshStore();
        const AllocationReport r = PlayAndCount(c.seed, c.level, store);
        std::filesystem::remove_all(std::filesystem::path(store).parent_path());
        EXPECT_GT(r.steps, 600) << "the match ran";
        std::printf("%s: %d steps, %d allocating, %llu allocations, first at frame %d\n", c.name, r.steps,
                    r.allocatingSteps, static_cast<unsigned long long>(r.allocations), r.firstAllocatingFrame);
        EXPECT_EQ(r.allocations, 0u);
    }
}
