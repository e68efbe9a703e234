// Two minutes of game time, headless, as the runner plays it (the autopilot steering the player;
// matches that end early are followed by the next one), one seed per repetition. Counters give the real-time factor and
// how the stepping splits between physics and frame ticks.
#include "app/GameSession.h"

#include "engine/core/Log.h"
#include "engine/render/Unseen.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <unistd.h>

namespace {

void BM_TwoMinutesOfMatch(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    const auto store = std::filesystem::temp_directory_path() / ("pondrush-bench-" + std::to_string(::getpid()) + ".db");
    double physics = 0.0;
    double frame = 0.0;
    double total = 0.0;
    // Each repetition plays the next seed (1, 2, ...), so the median is over seeds, not one match.
    static std::map<std::int64_t, std::uint64_t> nextSeed;
    std::uint64_t& seed = nextSeed.try_emplace(state.range(0), 1).first->second;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(store);
        pond::AppOptions options;
        options.seed = seed++;
        options.storePath = store.string();
        options.level = static_cast<int>(state.range(0));
        pond::GameSession session(options, true);
        // As in the runner: nothing draws this world.
        engine::MarkUnseen(session.world());
        session.hooks().autopilotLookTime = 0.0f;
        session.hooks().alignReloadToPhysics = true;
        session.Start();
        session.world().SetProfiling(true);
        state.ResumeTiming();
        // 120 s at 60 frames per second.
        for (int i = 0; i < 7200; ++i) session.world().Step(1.0f / 60.0f);
        state.PauseTiming();
        const auto& t = session.world().stepTimes();
        physics += t.physics;
        frame += t.frame + t.late;
        total += t.physics + t.frame + t.late + t.endOfFrame;
        state.ResumeTiming();
    }
    std::filesystem::remove(store);
    const double n = static_cast<double>(state.iterations());
    state.counters["physics_share"] = total > 0.0 ? physics / total : 0.0;
    state.counters["frame_share"] = total > 0.0 ? frame / total : 0.0;
    state.counters["realtime_x"] = total > 0.0 ? 120.0 * n / total : 0.0;
}

} // namespace

// Level numbers 1, 6 and 15: the smallest pool with four units and the larger ones with six and seven.
BENCHMARK(BM_TwoMinutesOfMatch)->Arg(1)->Arg(6)->Arg(15)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(10)->ReportAggregatesOnly(true);
