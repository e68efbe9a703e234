// A UI frame drawn offscreen at 540 x 960 with the given number of quads (a mix of every procedural
// shape and glyphs, a third clipped): the cost of building and drawing the draw list. Counters: draw
// calls per frame and quads drawn. Skipped (with a message) where no GL context exists.
#include "engine/core/Log.h"
#include "engine/desktop/RenderTarget.h"
#include "engine/desktop/UiFontSet.h"
#include "engine/desktop/UiRenderer.h"
#include "engine/desktop/Window.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

namespace {

void BM_UiFrame(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    engine::WindowOptions o;
    o.hidden = true;
    o.resizable = false;
    std::string why;
    auto window = engine::Window::Open(o, why);
    if (!window) {
        state.SkipWithError(("no OpenGL 3.3 context: " + why).c_str());
        return;
    }
    engine::UiFontSet fonts;
    engine::UiRenderer ui(fonts);
    engine::RenderTarget target;
    if (!ui.Init(why) || !target.Init(540, 960)) {
        state.SkipWithError(("no UI renderer: " + why).c_str());
        return;
    }
    engine::UiDrawList list;
    list.Clear(540, 960);
    list.clips.push_back({{0, 0}, {540, 600}});
    const engine::UiQuadKind kinds[] = {engine::UiQuadKind::Solid, engine::UiQuadKind::RoundedRect, engine::UiQuadKind::Circle,
                                        engine::UiQuadKind::Ring, engine::UiQuadKind::Star, engine::UiQuadKind::Glyph};
    for (int i = 0; i < state.range(0); ++i) {
        engine::UiQuad q;
        q.kind = kinds[i % 6];
        q.min = {static_cast<float>(i % 20) * 27.0f, static_cast<float>((i / 20) % 50) * 19.0f};
        q.max = q.min + glm::vec2(24.0f, 18.0f);
        q.params = {6.0f, 0.5f, 0.0f, 0.0f};
        q.codepoint = static_cast<char32_t>(U'a' + i % 26);
        q.pixelSize = 18.0f;
        q.clip = i % 3 == 0 ? 0 : -1;
        list.quads.push_back(q);
    }
    target.Bind();
    ui.Draw(list, 540, 960); // glyphs render into the atlas once
    double drawCalls = 0.0;
    for (auto _ : state) {
        ui.Draw(list, 540, 960);
        glFinish(); // the GPU's share counts too
        drawCalls += ui.stats().drawCalls;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = drawCalls / n;
    state.counters["quads"] = ui.stats().quads;
}

} // namespace

BENCHMARK(BM_UiFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
