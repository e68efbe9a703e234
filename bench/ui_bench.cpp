// Cost of turning a screen of UI into its draw list: a scroll list of rows, each a sliced panel, an
// icon, two labels and a radial timer, laid out and painted at a landscape window size. The first
// case paints an unchanged screen (cached rectangles); the second scrolls the list every frame.
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiText.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A canvas holding a view, the view holding the content list, and the list holding the rows. The
// world owns these objects, so content is usable only while this Screen lives.
struct Screen {
    engine::World world;
    engine::RectTransform* content = nullptr;

    explicit Screen(int rows) {
        engine::GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<engine::UiCanvas>();
        engine::GameObject& view = world.CreateObject("View", &canvas.transform());
        view.AddComponent<engine::RectTransform>().Stretch(40.0f);
        view.AddComponent<engine::RectMask>();
        view.AddComponent<engine::UiImage>().color = {0.1f, 0.2f, 0.3f, 1.0f};
        engine::GameObject& list = world.CreateObject("Content", &view.transform());
        content = &list.AddComponent<engine::RectTransform>();
        // Both anchors sit at y = 1 and span x from 0 to 1, so the list hangs from one edge across
        // the view's full width. With the pivot on that same edge, a change in height leaves the
        // edge in place.
        content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        content->SetPivot({0.5f, 1.0f});
        content->SetSizeDelta({0.0f, 0.0f});
        // Rows are 120 high with gaps of 8, so 20 rows need 20 * 120 + 19 * 8 = 2552 units and 200
        // rows need 25,592. The group sets the row widths, which is why the rows below give 0 for
        // theirs.
        auto& group = list.AddComponent<engine::VerticalLayoutGroup>();
        group.spacing = 8.0f;
        group.controlChildWidth = true;
        list.AddComponent<engine::ContentSizeFitter>();
        view.AddComponent<engine::ScrollRect>().content = content;
        for (int i = 0; i < rows; ++i) {
            engine::GameObject& row = world.CreateObject("Row", &list.transform());
            row.AddComponent<engine::RectTransform>().SetSizeDelta({0.0f, 120.0f});
            auto& panel = row.AddComponent<engine::UiImage>();
            panel.sprite = "panel";
            panel.type = engine::UiImageType::Sliced;
            // Makes one part of the current row and returns it, so that the caller can add the
            // image or text. It captures row by reference and must not be kept beyond this pass of
            // the loop.
            auto child = [&](glm::vec2 anchor, glm::vec2 size) -> engine::GameObject& {
                engine::GameObject& o = world.CreateObject("Part", &row.transform());
                o.AddComponent<engine::RectTransform>().Place(anchor, {0.0f, 0.0f}, size);
                return o;
            };
            child({0.1f, 0.5f}, {90.0f, 90.0f}).AddComponent<engine::UiImage>().sprite = "coin";
            auto& name = child({0.4f, 0.5f}, {400.0f, 60.0f}).AddComponent<engine::UiText>();
            // The number makes each row's text different, and the sprite tag puts markup in the
            // string besides plain letters.
            name.text = "Player " + std::to_string(i) + " <sprite name=\"coin\">";
            auto& place = child({0.8f, 0.5f}, {160.0f, 60.0f}).AddComponent<engine::UiText>();
            place.text = std::to_string(10000 - i);
            auto& timer = child({0.95f, 0.5f}, {60.0f, 60.0f}).AddComponent<engine::UiImage>();
            timer.sprite = "circle";
            timer.type = engine::UiImageType::Filled;
            timer.SetFillAmount(0.6f);
        }
    }
};

void BM_PaintUnchangedScreen(benchmark::State& state) {
    // The level is a global setting and isn't restored, so it also holds for benchmarks run later
    // in the same process.
    engine::Log::SetLevel(engine::LogLevel::Off);
    Screen screen(static_cast<int>(state.range(0)));
    // Kept outside the loop, so every paint is handed the same list instead of a newly built one.
    engine::UiDrawList list;
    for (auto _ : state) {
        engine::UiPainter::Paint(screen.world, 1280, 720, list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    state.counters["quads"] = static_cast<double>(list.quads.size());
}
BENCHMARK(BM_PaintUnchangedScreen)->Arg(20)->Arg(200);

void BM_PaintScrollingScreen(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    Screen screen(static_cast<int>(state.range(0)));
    engine::UiDrawList list;
    float y = 0.0f;
    for (auto _ : state) {
        // Moves 7 units each frame, so no paint sees the position of the one before. After 286
        // frames y is 2002, past the limit, and the next frame jumps back to 0.
        y = y > 2000.0f ? 0.0f : y + 7.0f;
        // Sets the position on the content itself, without going through the ScrollRect or any
        // input.
        screen.content->SetAnchoredPosition({0.0f, y});
        engine::UiPainter::Paint(screen.world, 1280, 720, list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    // Taken from the last paint, so it belongs to whatever scroll position the run ended on.
    state.counters["quads"] = static_cast<double>(list.quads.size());
}
BENCHMARK(BM_PaintScrollingScreen)->Arg(200);

} // namespace
