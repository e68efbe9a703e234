// Launch hand-over and the scene cover: fade-out on a fresh scene, waiting for an interstitial, and
// the fade-in that may show one before the scene change.
#include "game/core/ScriptableEvent.h"
#include "game/core/TimerBehaviour.h"
#include "game/ui/ApplicationLoader.h"
#include "game/ui/EditorApplicationLoader.h"
#include "game/ui/SceneChanger.h"
#include "game/ui/SceneFaderUI.h"
#include "tests/services/AdsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Talvik;
using ads_test::AdsFixture;

// 0.05 s frames, as the ads fixture steps.
class SceneFadeTest : public AdsFixture {
protected:
    struct Listener final : ScriptableEvent::IListener {
        int calls = 0;
        void OnEvent(ScriptableEvent&) override { ++calls; }
    };

    SceneFadeTest() {
        fadeOut.Subscribe(&listener);
    }

    // A fresh scene's cover, started on the next frame.
    SceneFaderUI& MakeFader() {
        engine::World::BuildScope scope(world);
        engine::GameObject& object = world.CreateObject("Fader");
        auto& fader = object.AddComponent<SceneFaderUI>();
        fader.timer = &object.AddComponent<TimerBehaviour>();
        fader.root = &world.CreateObject("Cover", &object.transform());
        fader.adsManager = &ads;
        fader.onFadeOut = &fadeOut;
        fader.sceneTransitionEvent = [this] { ++sceneChanges; };
        return fader;
    }
    // Frames after which the cover of a fresh scene is gone (1 s fade-out counted from its first tick's frame).
    static constexpr int kFadeOutFrames = 20;

    ScriptableEvent fadeOut{"fade_out"};
    Listener listener;
    int sceneChanges = 0;
};

TEST_F(SceneFadeTest, AFreshSceneRemovesItsCoverOneSecondAfterItsFirstTick) {
    SceneFaderUI& fader = MakeFader();
    Frames(kFadeOutFrames - 1);
    EXPECT_TRUE(fader.root->activeSelf());
    EXPECT_EQ(listener.calls, 0);
    Frames(1);
    EXPECT_FALSE(fader.root->activeSelf());
    EXPECT_EQ(listener.calls, 1);
}

TEST_F(SceneFadeTest, TheCoverWaitsForAnInterstitialOnScreen) {
    SetWins(3);
    FillNext(AdKind::Interstitial);
    Start();
    ads.ShowInterstitial();
    ASSERT_TRUE(ads.IsBusy());
    SceneFaderUI& fader = MakeFader();
    Frames(1);
    EXPECT_TRUE(fader.waitingForInterstitial());
    Frames(sdk.settings().interstitial.showFrames - 2);
    EXPECT_TRUE(fader.waitingForInterstitial());
    EXPECT_TRUE(fader.root->activeSelf());
    EXPECT_EQ(listener.calls, 0);
    // The interstitial closes: the fade-out starts then, and the slot is free again.
    Frames(2);
    ASSERT_FALSE(ads.IsBusy());
    EXPECT_FALSE(fader.waitingForInterstitial());
    EXPECT_FALSE(static_cast<bool>(ads.OnInterstitialClose));
    // A whole fade-out from the close on (the close may come early in a frame the fade then counts).
    Frames(kFadeOutFrames - 3);
    EXPECT_TRUE(fader.root->activeSelf());
    Frames(3);
    EXPECT_FALSE(fader.root->activeSelf());
    EXPECT_EQ(listener.calls, 1);
}

TEST_F(SceneFadeTest, AGoneFaderLeavesNoCallbackInTheAdsManager) {
    SetWins(3);
    FillNext(AdKind::Interstitial);
    Start();
    ads.ShowInterstitial();
    SceneFaderUI& fader = MakeFader();
    Frames(1);
    ASSERT_TRUE(static_cast<bool>(ads.OnInterstitialClose));
    world.Destroy(fader.gameObject());
    Frames(1);
    EXPECT_FALSE(static_cast<bool>(ads.OnInterstitialClose));
    Frames(sdk.settings().interstitial.showFrames); // closing calls nothing gone
}

struct AppearCase {
    const char* name;
    bool showInterstitial;
    int wins;
    bool interstitialShown;
};

class SceneAppearTest : public SceneFadeTest, public ::testing::WithParamInterface<AppearCase> {};

TEST_P(SceneAppearTest, TheSceneChangeStartsAfterTheFadeInWithOrWithoutAnInterstitial) {
    const AppearCase& c = GetParam();
    SetWins(c.wins);
    FillNext(AdKind::Interstitial);
    Start();
    SceneFaderUI& fader = MakeFader();
    Frames(kFadeOutFrames);
    ASSERT_FALSE(fader.root->activeSelf());
    fader.Appear(c.showInterstitial);
    EXPECT_TRUE(fader.root->activeSelf());
    Frames(19);
    EXPECT_EQ(sceneChanges, 0);
    EXPECT_FALSE(sdk.isShowing());
    Frames(1);
    EXPECT_EQ(sceneChanges, 1);
    EXPECT_EQ(sdk.isShowing(), c.interstitialShown);
    EXPECT_EQ(ads.IsBusy(), c.interstitialShown);
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneAppearTest,
                         ::testing::Values(AppearCase{"NoInterstitialAsked", false, 5, false},
                                           AppearCase{"TooFewWins", true, 1, false},
                                           AppearCase{"Interstitial", true, 5, true}),
                         [](const ::testing::TestParamInfo<AppearCase>& i) { return std::string(i.param.name); });

TEST(ApplicationLoaderTest, TheLaunchSceneHandsOverInItsFirstFrameExactlyOnce) {
    engine::World world;
    int launches = 0;
    SceneChanger changer;
    changer.world = &world;
    world.RegisterScene("Main", [](engine::World& w) { w.CreateObject("Game"); });
    world.RegisterScene("ApplicationLaunch", [&](engine::World& w) {
        ++launches;
        auto& loader = w.CreateObject("Launch").AddComponent<ApplicationLoader>();
        loader.sceneChanger = &changer;
        // Kept across loads, so it could hand over again if it were not busy.
        w.DontDestroyOnLoad(loader.gameObject());
    });
    world.LoadSceneNow("ApplicationLaunch");
    const int loadsBefore = world.sceneLoadCount();
    world.Step(0.02f);
    ASSERT_NE(world.Find<EditorApplicationLoader::LaunchState>(), nullptr);
    EXPECT_TRUE(world.Find<EditorApplicationLoader::LaunchState>()->AppLaunched);
    EXPECT_EQ(world.currentScene(), "Main");
    EXPECT_TRUE(changer.IsInLobby());
    for (int i = 0; i < 5; ++i) world.Step(0.02f);
    EXPECT_EQ(world.sceneLoadCount(), loadsBefore + 1);
    EXPECT_EQ(launches, 1);
}

TEST(SceneChangerTest, AnUnknownSceneIsLoggedAndNothingLoads) {
    engine::LogCapture log;
    engine::World world;
    SceneChanger changer;
    changer.world = &world;
    changer.sceneLobby = "Nowhere";
    changer.GoToLobby();
    world.Step(0.02f);
    EXPECT_TRUE(log.Contains("SceneChanger: no scene 'Nowhere' to load"));
    EXPECT_EQ(world.sceneLoadCount(), 0);
}

} // namespace
