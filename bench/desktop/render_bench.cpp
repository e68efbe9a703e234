// Frames of the real match drawn offscreen at 1280 x 720 (the software renderer where there is no GPU):
// right after the start, and after 100 s of play when the pool holds many toys. The autopilot steers
// the player; a match that ends early is followed by the next. Counters: draw calls per frame, mesh
// instances drawn, and the toys' share of them. Skipped (with a message) where no GL context exists.
#include "app/GameSession.h"

#include "engine/core/Log.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/desktop/Window.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

void BM_MatchFrame(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    engine::WindowOptions o;
    o.hidden = true;
    o.resizable = false;
    std::string why;
    auto window = engine::Window::Open(o, why);
    engine::GlRenderer renderer;
    if (!window || !renderer.Init(why)) {
        state.SkipWithError(("no OpenGL 3.3 context: " + why).c_str());
        return;
    }
    const auto store = std::filesystem::temp_directory_path() / ("pondrush-render-bench-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(store);
    pond::AppOptions options;
    options.seed = 3;
    options.storePath = store.string();
    options.level = 6;
    pond::GameSession session(options, true);
    session.hooks().autopilotLookTime = 0.0f;
    session.hooks().alignReloadToPhysics = true;
    session.Start();
    engine::World& world = session.world();
    // Play headless up to the measured moment (game seconds), then draw every frame.
    const int warmFrames = static_cast<int>(state.range(0)) * 60;
    for (int i = 0; i < warmFrames; ++i) world.Step(1.0f / 60.0f);
    for (int i = 0; i < 5; ++i) { // shader variants compile on first use
        world.Step(1.0f / 60.0f);
        renderer.Render(world, window->width(), window->height());
    }
    renderer.Finish();
    double drawCalls = 0.0, instances = 0.0;
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        renderer.Render(world, window->width(), window->height());
        renderer.Finish();
        drawCalls += renderer.stats().drawCalls;
        instances += renderer.stats().instances + renderer.stats().culled;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = drawCalls / n;
    state.counters["instances"] = instances / n;
    std::filesystem::remove(store);
}

} // namespace

// Game seconds before measuring: the start and a pool full of toys.
BENCHMARK(BM_MatchFrame)->Arg(2)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();
