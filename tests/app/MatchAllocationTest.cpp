// Whole seeded matches, headless, with the counting allocator.
// - From one second after the match starts until it ends, no physics or frame tick allocates: spawns
//   (toy rings and top-ups, gates, coins, effects) take their storage from the block pool the level
//   warmed, and every list a tick writes keeps its room (the toy registry's free toys, reach finds,
//   tails and tail contacts included). Only the once-a-minute play-time checkpoint (an analytics
//   event and a store write, by design) is left out.
// - Over the whole run (lobby, match, results screen), steps that neither create nor destroy objects
//   nor load a scene allocate in under 2 % of cases.
#include "app/GameSession.h"
#include "support/CountingAllocator.h"
#include "TestFiles.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/services/TotalPlayTimer.h"

#include <gtest/gtest.h>


#include <string>
#include <vector>

namespace {

// One autopiloted match of a level on a fresh store, its steps lined up with the physics ticks; the
// store's folder goes once the session has closed it.
class MatchRun {
public:
    MatchRun(std::uint64_t seed, int level) : _session(Options(seed, level, _dir.File("store.db")), true) {
        _session.hooks().autopilotLookTime = 0.0f;
        _session.hooks().alignReloadToPhysics = true;
        _session.hooks().onMatchSettled = [this](const pond::MatchReport&) { ++settled; };
    }
    pond::GameSession& session() { return _session; }
    int settled = 0;

private:
    static pond::AppOptions Options(std::uint64_t seed, int level, const std::string& store) {
        pond::AppOptions options;
        options.seed = seed;
        options.storePath = store;
        options.level = level;
        return options;
    }
    testfiles::TempDir _dir{"pondrush-alloc"};
    pond::GameSession _session;
};

struct AllocationReport {
    int quietSteps = 0;   // steps that neither load a scene nor create or destroy objects
    int allocatingQuietSteps = 0;
    std::uint64_t quietAllocations = 0;
    int firstAllocatingFrame = -1;
    int spawnSteps = 0;   // steps that create or destroy objects
    int matches = 0;
};

AllocationReport PlayAndCount(std::uint64_t seed, int level) {
    AllocationReport report;
    {
        engine::LogCapture quiet;
        MatchRun run(seed, level);
        pond::GameSession& session = run.session();
        session.Start();
        engine::World& world = session.world();
        int framesSinceLoad = 0;
        // The match (two minutes at most) and its settlement.
        for (int frame = 0; frame < 60 * 125 && run.settled == 0; ++frame) {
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
        report.matches = run.settled;
    }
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

namespace {

struct MatchTicks {
    int steps = 0;             // checked steps: one second after the start until the end
    int allocatingSteps = 0;
    std::uint64_t allocations = 0;
    int firstAllocatingFrame = -1;
    int checkpointSteps = 0;   // the play-time checkpoint posted
    int matches = 0;
};

MatchTicks PlayMatch(std::uint64_t seed, int level) {
    MatchTicks report;
    // Logging off rather than captured: a capture records every line on the heap.
    const engine::LogLevel level0 = engine::Log::Level();
    engine::Log::SetLevel(engine::LogLevel::Off);
    {
        MatchRun run(seed, level);
        pond::GameSession& session = run.session();
        int frame = 0;
        int started = -1;
        bool ended = false;
        session.hooks().onMatchStarted = [&] { started = frame; };
        session.hooks().onMatchEnded = [&] { ended = true; };
        session.Start();
        engine::World& world = session.world();
        const Talvik::Utils::TotalPlayTimer* playTimer = nullptr;
        for (engine::Transform* root : world.Roots())
            if (playTimer == nullptr)
                playTimer = root->gameObject().GetComponentInChildren<Talvik::Utils::TotalPlayTimer>(true);
        for (; frame < 60 * 125 && run.settled == 0 && !ended; ++frame) {
            const bool checked = started >= 0 && frame >= started + 60;
            const int minute = playTimer != nullptr ? playTimer->lastPostedMinute() : 0;
            const bool trace = checked && !ended && engine::testing::AllocationTraceRequested();
            if (trace) engine::testing::TraceAllocations(true);
            const engine::testing::AllocationCounter counter;
            world.Step(1.0f / 60.0f);
            const std::uint64_t made = counter.count();
            if (trace) engine::testing::TraceAllocations(false);
            if (!checked || ended) continue;
            if (playTimer != nullptr && playTimer->lastPostedMinute() != minute) {
                ++report.checkpointSteps;
                continue;
            }
            ++report.steps;
            if (made == 0) continue;
            ++report.allocatingSteps;
            report.allocations += made;
            if (report.firstAllocatingFrame < 0) report.firstAllocatingFrame = frame;
        }
        // The settlement and the results screen come after the end: play them out.
        for (; frame < 60 * 125 && run.settled == 0; ++frame) world.Step(1.0f / 60.0f);
        report.matches = run.settled;
    }
    engine::Log::SetLevel(level0);
    return report;
}

} // namespace

TEST(MatchAllocation, MatchTicksAllocateNothingAfterTheFirstSecondSpawnsIncluded) {
    struct Case {
        const char* name;
        std::uint64_t seed;
        int level;
        int leastSteps = 1000;   // checked steps the match runs for at least
    };
    // Set POND_TRACE_ALLOCATIONS to get a backtrace of every allocation in the checked steps.
    for (const Case& c : {Case{"smallest pool", 3, 1}, Case{"largest pool", 5, 15},
                          // A foam field whose batches are rebuilt while blocks are eaten.
                          Case{"foam field", 2, 3},
                          // Foam, and toys that end the match at about three times the start's objects.
                          Case{"foam field, growing toy count", 3, 4},
                          // The busiest level: the toy container ends with eight times its start's
                          // toys, the mesh render list with four times its meshes.
                          Case{"toy container outgrowing a ratio of its start", 2, 7},
                          // The same level with a tail whose way needs more than a thousand nodes.
                          Case{"tail way past a thousand nodes", 1, 7},
                          // A short match (the player is out after about seven seconds) in which the
                          // player picks up more toys at once than the pick-up effect's pool holds.
                          Case{"effect pool growing", 3, 10, 300}}) {
        SCOPED_TRACE(c.name);
        const MatchTicks r = PlayMatch(c.seed, c.level);
        EXPECT_EQ(r.matches, 1);
        EXPECT_GT(r.steps, c.leastSteps) << "the match runs well past its first second";
        EXPECT_EQ(r.allocatingSteps, 0) << r.allocatingSteps << " of " << r.steps << " steps allocated ("
                                        << r.allocations << " allocations), the first at frame "
                                        << r.firstAllocatingFrame;
        // The exception stays an exception.
        EXPECT_LE(r.checkpointSteps, 3);
    }
}
