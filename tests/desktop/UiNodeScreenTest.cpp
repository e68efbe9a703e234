// The whole UI path of the desktop: nodes laid out by the core, painted into a draw list, drawn by the
// UI renderer (a node and its label land where the layout says, at both window shapes), and SDL input
// reaching those nodes through the event system (mouse, finger and controller confirm alike; the
// joystick only gets presses no node took). The drawing tests skip where no GL context can be made.
#include "engine/desktop/RenderTarget.h"
#include "engine/desktop/SdlInput.h"
#include "engine/desktop/TtfFontMetrics.h"
#include "engine/desktop/UiEventInput.h"
#include "engine/desktop/UiFontSet.h"
#include "engine/desktop/UiRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiText.h"

#include "desktop/GlTestContext.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Clicks : public engine::Component, public engine::IPointerClickHandler {
public:
    explicit Clicks(int& count) : _count(count) {}
    void OnPointerClick(const engine::PointerEventData&) override { ++_count; }

private:
    int& _count;
};

// A canvas authored for 1080 x 1920 with a red button below the middle and a white label on it.
class UiScreen : public ::testing::Test {
protected:
    UiScreen() {
        auto& canvasObject = world.CreateObject("Canvas");
        auto& canvas = canvasObject.AddComponent<engine::UiCanvas>();
        canvas.referenceResolution = {1080.0f, 1920.0f};
        canvas.matchWidthOrHeight = 0.5f;
        button = &world.CreateObject("Next", &canvasObject.transform());
        button->AddComponent<engine::RectTransform>().Place({0.5f, 0.3f}, {0.0f, 0.0f}, {600.0f, 160.0f});
        button->AddComponent<engine::UiImage>().color = {1, 0, 0, 1};
        button->AddComponent<Clicks>(clicks);
        auto& label = world.CreateObject("Label", &button->transform());
        label.AddComponent<engine::RectTransform>().Stretch();
        auto& text = label.AddComponent<engine::UiText>();
        text.text = "NEXT";
        text.fontSize = 90.0f;
        text.color = {1, 1, 1, 1};
        engine::FontMetrics::Install(&metrics);
    }
    ~UiScreen() override { engine::FontMetrics::Install(nullptr); }

    engine::UiRect ButtonRect() const { return button->GetComponent<engine::RectTransform>()->windowRect(); }

    engine::UiFontSet fonts;
    engine::TtfFontMetrics metrics{fonts};
    engine::World world;
    engine::GameObject* button = nullptr;
    int clicks = 0;
    engine::UiDrawList list;
};

struct WindowCase {
    const char* name;
    int width, height;
};

class UiScreenDrawn : public UiScreen, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(UiScreenDrawn, ButtonAndLabelAreWhereTheLayoutPutsThem) {
    std::string why;
    if (testgl::SharedWindow(why) == nullptr) GTEST_SKIP() << "no OpenGL 3.3 context here (" << why << ")";
    if (!fonts.ready()) GTEST_SKIP() << "the UI fonts are not installed here";
    const WindowCase& c = GetParam();
    engine::UiRenderer ui(fonts);
    ASSERT_TRUE(ui.Init(why)) << why;
    engine::RenderTarget target;
    ASSERT_TRUE(target.Init(c.width, c.height));
    engine::UiPainter::Paint(world, c.width, c.height, list);
    target.Bind();
    glViewport(0, 0, c.width, c.height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ui.Draw(list, c.width, c.height);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, c.width, c.height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    engine::RenderTarget::Unbind();
    // Rows from the top, as the layout counts them.
    auto at = [&](int x, int y) { return &px[static_cast<std::size_t>(((c.height - 1 - y) * c.width + x) * 4)]; };

    const engine::UiRect r = ButtonRect();
    const float scale = std::sqrt(static_cast<float>(c.width) / 1080.0f * static_cast<float>(c.height) / 1920.0f);
    EXPECT_NEAR(r.size().x, 600.0f * scale, 0.5f) << c.name << ": the scaler matches width and height halfway";
    EXPECT_NEAR(r.center().y, static_cast<float>(c.height) * 0.7f, 0.5f) << c.name;
    const int x0 = static_cast<int>(std::ceil(r.min.x)), x1 = static_cast<int>(std::floor(r.max.x)) - 1;
    const int y0 = static_cast<int>(std::ceil(r.min.y)), y1 = static_cast<int>(std::floor(r.max.y)) - 1;
    const int cy = (y0 + y1) / 2;
    for (auto [x, y] : {std::pair{x0, cy}, {x1, cy}, {(x0 + x1) / 2, y0}, {(x0 + x1) / 2, y1}})
        EXPECT_GT(at(x, y)[0], 200) << c.name << " button covers " << x << "," << y;
    for (auto [x, y] : {std::pair{x0 - 2, cy}, {x1 + 2, cy}, {(x0 + x1) / 2, y0 - 2}, {(x0 + x1) / 2, y1 + 2}})
        EXPECT_LT(at(x, y)[0], 30) << c.name << " nothing at " << x << "," << y;

    // The label's white ink (the button has no green) is centred on the button, inside it.
    int ix0 = c.width, ix1 = -1, iy0 = c.height, iy1 = -1;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (at(x, y)[1] > 128) {
                ix0 = std::min(ix0, x);
                ix1 = std::max(ix1, x);
                iy0 = std::min(iy0, y);
                iy1 = std::max(iy1, y);
            }
    ASSERT_GE(ix1, 0) << c.name << ": label not drawn";
    EXPECT_NEAR((ix0 + ix1) * 0.5f, r.center().x, 2.5f) << c.name;
    EXPECT_GT(iy0, y0) << c.name;
    EXPECT_LT(iy1, y1) << c.name;
    // Capitals: from the cap height to the baseline of a line centred in the button.
    const float line = 90.0f * scale, ascent = metrics.Ascent(0, line);
    const float top = r.center().y - line * 0.5f;
    EXPECT_NEAR(iy1, top + ascent, 1.5f) << c.name << " baseline";
    EXPECT_LE(ui.stats().drawCalls, 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Windows, UiScreenDrawn,
                         ::testing::Values(WindowCase{"Portrait540x960", 540, 960}, WindowCase{"Landscape1280x720", 1280, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

SDL_Event MouseButton(Uint32 type, glm::vec2 p) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(p.x);
    e.button.y = static_cast<Sint32>(p.y);
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, glm::vec2 p, int w, int h) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = p.x / static_cast<float>(w);
    e.tfinger.y = p.y / static_cast<float>(h);
    return e;
}

SDL_Event ControllerButton(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = button;
    return e;
}

TEST_F(UiScreen, MouseFingerAndConfirmAllClickTheButtonAndNoneSteers) {
    constexpr int kW = 540, kH = 960;
    engine::UiPainter::Paint(world, kW, kH, list); // the hit targets of the frame on screen
    engine::SdlInput input;
    engine::UiEventInput events(world);
    input.SetUiTarget(&events);
    const glm::vec2 centre = ButtonRect().center();

    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, centre), kW, kH);
    EXPECT_FALSE(input.mapper().pressed());
    input.Handle(MouseButton(SDL_MOUSEBUTTONUP, centre), kW, kH);
    EXPECT_EQ(clicks, 1) << "mouse";

    input.Handle(Finger(SDL_FINGERDOWN, 5, centre, kW, kH), kW, kH);
    EXPECT_FALSE(input.mapper().pressed());
    input.Handle(Finger(SDL_FINGERUP, 5, centre, kW, kH), kW, kH);
    EXPECT_EQ(clicks, 2) << "finger";

    world.Get<engine::UiEventSystem>().SetSelected(button);
    input.Handle(ControllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A), kW, kH);
    input.Handle(ControllerButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A), kW, kH);
    EXPECT_EQ(clicks, 3) << "controller confirm";

    // Off the button: the press steers and clicks nothing.
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, {20.0f, 20.0f}), kW, kH);
    EXPECT_TRUE(input.mapper().pressed());
    input.Handle(MouseButton(SDL_MOUSEBUTTONUP, {20.0f, 20.0f}), kW, kH);
    EXPECT_EQ(clicks, 3);
}

} // namespace
