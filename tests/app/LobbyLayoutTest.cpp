// The lobby's main menu in a running game, at a portrait phone and a landscape window, in every
// language: every button and card inside the window, none over another, none over the duck the
// lobby's camera shows in landscape, none under the banner ad when it is up, and the cards about as big
// on screen in landscape as on the phone.
#include "SceneRoots.h"
#include "TestFiles.h"

#include "app/GameAssets.h"
#include "app/GameSession.h"
#include "app/UiLayout.h"

#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"
#include "game/match/DeathMatchAgent.h"
#include "game/services/AdsManager.h"
#include "game/services/SimulatedAdSdk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string TempStore(const std::string& name) {
    static const testfiles::TempDir dir("pond-lobby-layout");
    return dir.File(name);
}

using apptest::Root;

bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string Describe(const engine::UiRect& r) {
    return "[" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + " .. " + std::to_string(r.max.x) + ", " +
           std::to_string(r.max.y) + "]";
}

class LobbyLayout : public ::testing::TestWithParam<std::string> {};

TEST_P(LobbyLayout, MainMenuKeepsClearOfTheDuckAndOfItself) {
    pond::AppOptions options;
    options.storePath = TempStore("lobby-" + GetParam() + ".db");
    options.language = GetParam();
    pond::GameSession session(options, false);
    session.Start();
    engine::World& world = session.world();
    // Long enough for the lobby camera to settle on the duck.
    for (int i = 0; i < 300; ++i) world.Step(kFrame);
    engine::GameObject* canvas = Root(world, "LobbyCanvas");
    ASSERT_NE(canvas, nullptr);
    // The main menu as a player past the first level sees it.
    pond::Node(*canvas, "Tutorial").SetActive(false);
    pond::Node(*canvas, "Main").SetActive(true);
    const char* menu[] = {"Main/Hint", "Main/BiggerStart", "Main/UnitCard", "Main/Upgrades", "Settings", "Levels"};
    const auto& agents = session.assets().dmController.GetAgents();
    ASSERT_TRUE(agents.count(0) == 1);
    const glm::vec3 duck = agents.at(0)->transform().position();
    engine::Camera* camera = engine::Camera::Main(world);
    ASSERT_NE(camera, nullptr);

    // The banner may be up under the lobby; the menu makes room for it.
    Talvik::AdsManager& ads = *session.ads().manager;
    for (int i = 0; i < 600 && !ads.bannerIsLoaded(); ++i) world.Step(kFrame);
    ASSERT_TRUE(ads.bannerIsLoaded());
    engine::GameObject* overlay = Root(world, "AdOverlay");
    ASSERT_NE(overlay, nullptr);
    engine::GameObject& banner = pond::Node(*overlay, "Banner");

    struct Window {
        int width, height;
        bool banner;
    };
    float phoneCardWidth = 0.0f;
    for (const Window w : {Window{540, 960, false}, Window{1280, 720, false}, Window{540, 960, true}, Window{1280, 720, true}}) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height) + (w.banner ? " with the banner" : ""));
        if (w.banner) session.ads().sdk->ShowBanner(ads.bannerAdUnitId());
        camera->SetPixelSize(w.width, w.height);
        for (int i = 0; i < 120; ++i) {
            // The banner's lift is measured on the last layout, as in a window.
            engine::UiPainter::Layout(world, w.width, w.height);
            world.Step(kFrame);
        }
        ASSERT_EQ(banner.activeInHierarchy(), w.banner);
        // The duck's ring on screen (window pixels, y down), a unit round its centre.
        engine::UiRect ring{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (const glm::vec3 d : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)}) {
            const glm::vec3 s = camera->WorldToScreenPoint(duck + d);
            const glm::vec2 p(s.x, static_cast<float>(w.height) - s.y);
            ring.min = glm::min(ring.min, p);
            ring.max = glm::max(ring.max, p);
        }
        ASSERT_GT(ring.min.x, 0.0f) << Describe(ring);
        ASSERT_LT(ring.max.y, static_cast<float>(w.height)) << Describe(ring);
        engine::UiPainter::Layout(world, w.width, w.height);
        std::vector<engine::UiRect> rects;
        for (const char* path : menu) {
            const engine::UiRect r = pond::NodeComponent<engine::RectTransform>(*canvas, path)->windowRect();
            EXPECT_GE(r.min.x, -0.5f) << path;
            EXPECT_GE(r.min.y, -0.5f) << path;
            EXPECT_LE(r.max.x, w.width + 0.5f) << path;
            EXPECT_LE(r.max.y, w.height + 0.5f) << path;
            // On the phone the hint stands right under the ring, on the edge of its wake.
            if (w.width > w.height) {
                EXPECT_FALSE(Overlap(r, ring)) << path << " " << Describe(r) << " covers the duck " << Describe(ring);
            }
            for (std::size_t i = 0; i < rects.size(); ++i)
                EXPECT_FALSE(Overlap(r, rects[i])) << path << " over " << menu[i];
            if (w.banner) {
                EXPECT_FALSE(Overlap(r, banner.GetComponent<engine::RectTransform>()->windowRect())) << path << " under the banner";
            }
            rects.push_back(r);
        }
        const float cardWidth = rects[3].size().x;
        if (w.width < w.height && !w.banner) {
            phoneCardWidth = cardWidth;
        } else if (w.width > w.height) {
            EXPECT_GE(cardWidth, 0.9f * phoneCardWidth) << "the cards shrink in landscape";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LobbyLayout, ::testing::Values("EN", "CH", "FR", "DE", "IT", "JP", "KR", "RU", "SP"));

} // namespace
