// Offscreen GL tests: the picture is not blank, the GPU puts a point where the camera's own projection
// says, draw calls do not grow with the number of objects, and screenshots round-trip.
// Skipped where no GL context can be made (no display and no EGL).
#include "engine/desktop/GlRenderer.h"
#include "engine/desktop/RenderTarget.h"
#include "engine/desktop/Screenshot.h"
#include "engine/desktop/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/InstancedRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include "desktop/GlTestContext.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cstdio>
#include <set>

// Mesa's software rasteriser keeps a scene buffer it never frees; that is the driver's, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\nleak:kms_swrast_dri.so\n"; }

namespace {

constexpr int kW = 320, kH = 240;

// Shares one window, renderer and offscreen target among all tests through static members, while
// each test gets a world of its own. Every test is skipped when the shared part could not be set
// up.
class GlFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Runs once for each suite built on this fixture. An existing window or a recorded reason
        // means that the attempt was already made, so it is not repeated.
        if (s_window != nullptr || !s_why.empty()) return;
        s_window = testgl::SharedWindow(s_why);
        if (s_window != nullptr) {
            s_renderer = new engine::GlRenderer();
            s_target = new engine::RenderTarget();
            // Both need the current GL context, so they come after the window. Deleting the
            // renderer on failure and setting it to null is what makes SetUp skip the tests.
            if (!s_renderer->Init(s_why) || !s_target->Init(kW, kH)) {
                // The target's Init takes no reason string, so its failure gets a text here.
                // Without one, the skip message would be blank.
                if (s_why.empty()) s_why = "no offscreen framebuffer";
                delete s_renderer;
                s_renderer = nullptr;
            }
        }
    }
    // One context serves every suite and stays until the process ends: closing it unloads Mesa's
    // driver, whose own allocations the leak checker would then report as ours.
    void SetUp() override {
        if (s_window == nullptr || s_renderer == nullptr)
            GTEST_SKIP() << "no OpenGL 3.3 context here (" << s_why << "); run under xvfb-run or with Mesa's EGL";
    }

    engine::Camera& AddCamera(const glm::vec3& position, const glm::vec3& lookAt) {
        auto& o = world.CreateObject("Main Camera");
        o.transform().SetPosition(position);
        // The direction depends on where the object stands, so the position has to be set first.
        o.transform().LookAt(lookAt);
        auto& cam = o.AddComponent<engine::Camera>();
        cam.backgroundColor = {0, 0, 0, 1};
        return cam;
    }
    // Advances the world one frame, draws it and returns the pixels: four bytes each, red first,
    // with rows from the top, so pixel (x, y) starts at (y * kW + x) * 4.
    std::vector<std::uint8_t> Frame() {
        world.Step(1.0f / 60.0f);
        // A framebuffer of our own: a hidden window's pixels are undefined on real displays.
        s_target->Bind();
        s_renderer->Render(world, kW, kH);
        return s_renderer->ReadPixels(kW, kH);
    }

    static engine::Window* s_window;
    static engine::GlRenderer* s_renderer;
    static engine::RenderTarget* s_target;
    static std::string s_why;
    // Built on a manual clock, so time moves by the steps a test takes and not by how fast the
    // machine runs.
    engine::World world{3, std::make_shared<engine::ManualClock>()};
};

engine::Window* GlFixture::s_window = nullptr;
engine::GlRenderer* GlFixture::s_renderer = nullptr;
engine::RenderTarget* GlFixture::s_target = nullptr;
std::string GlFixture::s_why;

TEST_F(GlFixture, RendersAFrameThatIsNotBlank) {
    engine::Material water("Water", engine::ShaderKind::Water), duck("Duck", glm::vec4(1, 0.85f, 0.2f, 1));
    water.SetColor("_WaterColor", {0.2f, 0.6f, 0.9f, 1});
    water.SetColor("_FoamColor", {1, 1, 1, 1});
    auto& cam = AddCamera({0, 6, -8}, {0, 0, 0});
    cam.backgroundColor = {0.5f, 0.8f, 1, 1};
    world.CreateObject("Water").AddComponent<engine::MeshRenderer>(engine::Meshes::Plane(40, 40, 8, 8), &water);
    auto& body = world.CreateObject("Duck");
    body.transform().SetPosition({0, 1, 0});
    body.AddComponent<engine::MeshRenderer>(engine::Meshes::Sphere(1.0f), &duck);
    body.AddComponent<engine::TextLabel>("12").size = 1.0f;
    std::vector<std::uint8_t> px;
    for (int i = 0; i < 3; ++i) px = Frame();
    std::set<std::uint32_t> colours;
    // Packs red, green and blue into one integer and leaves alpha out, so the set counts distinct
    // visible colours.
    for (std::size_t i = 0; i < px.size(); i += 4)
        colours.insert(static_cast<std::uint32_t>(px[i]) << 16 | static_cast<std::uint32_t>(px[i + 1]) << 8 | px[i + 2]);
    EXPECT_GT(colours.size(), 50u) << "a lit scene has many shades";
    // A lower bound, because the three kinds of object need at least one call each. The instance
    // count below is exact and covers the two meshes but not the label.
    EXPECT_GE(s_renderer->stats().drawCalls, 3) << "water, duck, label";
    EXPECT_EQ(s_renderer->stats().instances, 2);
}

struct MarkerCase {
    const char* name;
    glm::vec3 camera;
    glm::vec3 lookAt;
    glm::vec3 marker;
};

class ProjectionAgreementTest : public GlFixture, public ::testing::WithParamInterface<MarkerCase> {};

// Draws a small white sphere on black, averages the centres of its bright pixels and compares that
// point with the camera's own arithmetic. A mismatch means that the GPU's matrices and
// WorldToScreenPoint have drifted apart.
TEST_P(ProjectionAgreementTest, GpuDrawsAPointWhereTheCameraProjectsIt) {
    const auto& c = GetParam();
    engine::Material white("Marker", glm::vec4(1.0f), engine::ShaderKind::Unlit);
    auto& cam = AddCamera(c.camera, c.lookAt);
    cam.fieldOfView = 50.0f;
    auto& marker = world.CreateObject("Marker");
    marker.transform().SetPosition(c.marker);
    marker.AddComponent<engine::MeshRenderer>(engine::Meshes::Sphere(0.15f, 16, 12), &white);
    const auto px = Frame();
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (px[static_cast<std::size_t>((y * kW + x) * 4)] > 128) {
                // The half moves from the pixel's corner to its centre; without it the average
                // would be off by half a pixel on both axes.
                sx += x + 0.5;
                sy += y + 0.5;
                n += 1;
            }
    // Also protects the divisions by n below.
    ASSERT_GT(n, 0) << c.name << ": marker not drawn";
    const glm::vec3 expected = cam.WorldToScreenPoint(c.marker);
    // A positive depth means the marker is in front of the camera; a point behind it could still
    // give plausible x and y values.
    EXPECT_GT(expected.z, 0.0f);
    // Image rows run from the top; screen points from the bottom.
    EXPECT_NEAR(sx / n, expected.x, 1.5) << c.name;
    // An average row of 60 in a picture 240 high is 180 from the bottom. The tolerance of 1.5
    // pixels leaves room for rasterising and for the slight stretch of a sphere away from the
    // centre.
    EXPECT_NEAR(kH - sy / n, expected.y, 1.5) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Markers, ProjectionAgreementTest,
    ::testing::Values(MarkerCase{"AheadRightUp", {0, 0, 0}, {0, 0, 10}, {2, 1, 8}},
                      MarkerCase{"LookingAlongPlusX", {0, 0, 0}, {10, 0, 0}, {8, -1, -2}},
                      MarkerCase{"FollowCameraAbove", {3, 12, -10}, {0, 0, 2}, {-4, 0.5f, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

// Measures the draw calls with 10 toys, adds 1500 more and expects the same number, which holds
// only if objects with the same mesh and material are drawn together.
TEST_F(GlFixture, DrawCallsDoNotGrowWithTheNumberOfToys) {
    engine::Material yellow("Toy", glm::vec4(1, 0.9f, 0.3f, 1)), orange("Beak", glm::vec4(1, 0.5f, 0.1f, 1));
    auto body = engine::Meshes::Sphere(0.3f), beak = engine::Meshes::Cone(0.1f, 0.2f);
    AddCamera({0, 30, -30}, {0, 0, 0});
    auto& scenery = world.CreateObject("Scenery").AddComponent<engine::InstancedRenderer>();
    scenery.mesh = engine::Meshes::Box({1, 1, 1});
    scenery.material = &yellow;
    // Each toy adds three things to draw: a body, a beak as its child and one scenery box.
    auto addToys = [&](int count) {
        for (int i = 0; i < count; ++i) {
            auto& toy = world.CreateObject("Toy");
            // Lays the toys out in rows of 40, one unit apart: number 41 lands in the second row
            // at x = -19, z = -19.
            toy.transform().SetPosition({static_cast<float>(i % 40) - 20.0f, 0, static_cast<float>(i / 40) - 20.0f});
            toy.AddComponent<engine::MeshRenderer>(body, &yellow);
            auto& b = world.CreateObject("Beak", &toy.transform());
            b.AddComponent<engine::MeshRenderer>(beak, &orange);
            scenery.Add(glm::translate(glm::mat4(1.0f), glm::vec3(i % 40, -1, i / 40)));
        }
    };
    addToys(10);
    Frame();
    const int few = s_renderer->stats().drawCalls;
    addToys(1500);
    Frame();
    EXPECT_EQ(s_renderer->stats().drawCalls, few);
    // 1510 toys with three instances each make 4530. Culled ones are added in, because the camera
    // need not see the whole field.
    EXPECT_GT(s_renderer->stats().instances + s_renderer->stats().culled, 4000);
    EXPECT_LT(s_renderer->stats().drawCalls, 100);
}

TEST_F(GlFixture, MaterialChangesShowWithoutRebuildingAnything) {
    engine::Material m("Unit", glm::vec4(1, 0, 0, 1), engine::ShaderKind::Unlit);
    AddCamera({0, 0, -5}, {0, 0, 0});
    world.CreateObject("Box").AddComponent<engine::MeshRenderer>(engine::Meshes::Box({4, 4, 4}), &m);
    auto px = Frame();
    // The middle pixel, (160, 120), starts at byte 154240. Red is at that offset and blue two
    // bytes further. The box spans 4 units, so it covers the centre.
    const std::size_t centre = static_cast<std::size_t>(((kH / 2) * kW + kW / 2) * 4);
    EXPECT_GT(px[centre], 200);
    EXPECT_LT(px[centre + 2], 50);
    // The box was given the material's address, so a new colour has to show in the next frame
    // without touching the object or its mesh.
    m.SetColor("_Color", {0, 0, 1, 1});
    px = Frame();
    EXPECT_LT(px[centre], 50);
    EXPECT_GT(px[centre + 2], 200);
}

// No camera is added here, so the label has to be placed by its pixel position alone.
TEST_F(GlFixture, ScreenLabelDrawsItsPlateBehindTheText) {
    auto& label = world.CreateObject("Power").AddComponent<engine::TextLabel>("7");
    label.space = engine::LabelSpace::Screen;
    label.screenPosition = {kW / 2.0f, kH / 2.0f};
    label.size = 30.0f;
    label.color = {1, 1, 1, 1};
    label.outlineColor = {0, 0, 0, 0};
    label.backColor = {1, 0, 0, 1};
    label.backSize = {200.0f, 60.0f};
    const auto px = Frame();
    // Takes y from the bottom, as screen positions do, and turns it into a row counted from the
    // top: y = 0 is row 239.
    auto at = [&](int x, int yFromBottom) { return &px[static_cast<std::size_t>(((kH - 1 - yFromBottom) * kW + x) * 4)]; };
    // The plate reaches 100 pixels to each side of the centre, so 90 is inside it and 110 is not;
    // at 90 the single digit is also well out of the way. Upwards it reaches 30, so the probe at
    // 35 has to miss it.
    const std::uint8_t* plate = at(kW / 2 - 90, kH / 2);
    EXPECT_GT(plate[0], 200);
    EXPECT_LT(plate[1], 40);
    const std::uint8_t* outside = at(kW / 2 - 110, kH / 2);
    EXPECT_LT(outside[0], 40) << "the plate is 200 pixels wide";
    const std::uint8_t* above = at(kW / 2, kH / 2 + 35);
    EXPECT_LT(above[0], 40) << "and 60 high";
}

TEST_F(GlFixture, ScreenshotRoundTripsThroughPng) {
    auto& cam = AddCamera({0, 0, -5}, {0, 0, 0});
    cam.backgroundColor = {0.0f, 1.0f, 0.0f, 1.0f};
    const auto px = Frame();
    const std::string path = std::string(POND_TEST_BINARY_DIR) + "/desktop_test_shot.png";
    std::string why;
    ASSERT_TRUE(engine::SavePng(path, px, kW, kH, why)) << why;
    // Reads the file back through SDL_image, so it has to be a valid PNG for another decoder. Only
    // the size is compared, not the colours.
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, kW);
    EXPECT_EQ(s->h, kH);
    SDL_FreeSurface(s);
    std::remove(path.c_str());
    // An empty buffer cannot fill a 320 by 240 picture; SavePng has to refuse it and return false.
    EXPECT_FALSE(engine::SavePng(path, {}, kW, kH, why));
}

} // namespace
