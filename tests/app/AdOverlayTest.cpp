// The simulated ads as a player sees them: the overlay from the authored layout over the ads
// manager, on a service whose outcomes the tests script.
#include "services/AdsTestSupport.h"

#include "app/AdOverlayBuilder.h"
#include "app/LocalizationSetup.h"
#include "engine/content/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/UiCanvas.h"
#include "game/services/AdOverlay.h"
#include "game/ui/BannerInset.h"
#include "game/services/SoundManager.h"

namespace {

using Talvik::AdKind;
using Talvik::SimulatedShowOutcome;

// 20-frame ads; the overlay counts 4 frames a second, so the close button is allowed after 8 frames
// (2 s) and the ad's 5 s end after 20.
class AdOverlayTest : public ads_test::AdsFixture {
protected:
    // Follows from the settings in the constructor, 4 frames a second * 2 s, and has to change
    // with them.
    static constexpr int kCloseFrames = 8;

    AdOverlayTest() {
        pond::SetUpLocalization(localization, "EN");
        overlay = pond::BuildAdOverlay(world, sdk, &localization.manager);
        // A constructor cannot use ASSERT, so a failed build leaves overlay null and the rest
        // undone. That is why each test on this fixture starts by asserting that overlay is not
        // null.
        if (overlay == nullptr) return;
        overlay->settings.framesPerSecond = 4.0f;
        overlay->settings.rewardedCloseDelay = 2.0f;
        overlay->settings.interstitialCloseDelay = 2.0f;
        // With a viewer, an ad that has run out stays up until Close is pressed; one test turns
        // this off.
        sdk.SetViewerClosesAds(true);
        Talvik::SoundManager::SetInstance(&sound);
        SetWins(3);
        // Every load fills, so a format is ready again half a second after each close.
        FillNext(AdKind::Rewarded, 10);
        FillNext(AdKind::Interstitial, 10);
        FillNext(AdKind::Banner, 10);
        Start();
        ads.RewardedAdsDidFinish = [this](bool ok) {
            ads.RewardedAdsDidFinish = nullptr;
            results.push_back(ok);
        };
    }
    // The manager is a member of this fixture, so the global pointer to it must be cleared before
    // it is destroyed.
    ~AdOverlayTest() override { Talvik::SoundManager::SetInstance(nullptr); }

    // The overlay's node by path under its root.
    engine::GameObject* Node(const char* path) { return engine::UiTree::Find(overlay->gameObject(), path); }
    // A path that finds nothing counts as not shown, just like a node under an inactive parent, so
    // a false result does not prove that the path exists.
    bool Shown(const char* path) {
        engine::GameObject* o = Node(path);
        return o != nullptr && o->activeInHierarchy();
    }
    // The node must exist and carry a UiText; neither is checked.
    std::string TextOf(const char* path) { return Node(path)->GetComponent<engine::UiText>()->text; }
    // Paints at a window size and taps the middle of a node, as a pointer would.
    void Tap(const char* path, int w = 540, int h = 960) {
        engine::UiDrawList list;
        // windowRect follows the window size last painted, so this paint has to come before the
        // rectangle is read.
        engine::UiPainter::Paint(world, w, h, list);
        const engine::UiRect r = Node(path)->GetComponent<engine::RectTransform>()->windowRect();
        const glm::vec2 at = (r.min + r.max) * 0.5f;
        auto& events = world.Get<engine::UiEventSystem>();
        events.PointerDown(0, at);
        events.PointerUp(0, at);
        // These two frames also count towards the running time of an ad that is still up.
        Frames(2);
    }
    // A rewarded video on screen, its display reported.
    void ShowRewarded(SimulatedShowOutcome outcome = SimulatedShowOutcome::Completed) {
        // Longer than the half second a format needs to be ready again after a close, so this can
        // be called in a loop.
        Seconds(0.6f);
        ASSERT_TRUE(ads.IsRewardedAdsAvailable());
        sdk.ScriptShows(AdKind::Rewarded, {outcome});
        ads.ShowRewarded();
        // These are the first two of a case's watchFrames. The ASSERTs here leave only this
        // helper, and the calling test goes on.
        Frames(2);
        ASSERT_TRUE(overlay->showingFullscreen());
    }

    pond::Localization localization;
    Talvik::SoundManager sound;
    Talvik::AdOverlay* overlay = nullptr;
    std::vector<bool> results;
};

TEST_F(AdOverlayTest, TheRewardComesOnlyWithTheEndAndTheCloseButtonOnlyWhenAllowed) {
    ASSERT_NE(overlay, nullptr);
    struct Case {
        const char* name;
        int watchFrames;      // frames from display before the close button is pressed
        bool closes;          // the press ends the ad
        std::vector<bool> results;
        std::vector<std::string> analytics;
    };
    // The three lengths fall on either side of two limits: 3 is before the button at 8, 9 is just
    // after it, and 24 is past the ad's end at 20.
    const std::vector<Case> cases = {
        {"press before the button shows", 3, false, {}, {"started REWARDED ok"}},
        {"closed early", kCloseFrames + 1, true, {false}, {"started REWARDED ok", "complete REWARDED failed"}},
        // The later close reports a failed completion too; the analytics front drops it as the second
        // completion of the same ad.
        {"watched to the end", 24, true, {true},
         {"started REWARDED ok", "viewed 2", "complete REWARDED ok", "complete REWARDED failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analytics.calls.clear();
        results.clear();
        ads.RewardedAdsDidFinish = [this](bool ok) {
            ads.RewardedAdsDidFinish = nullptr;
            results.push_back(ok);
        };
        ShowRewarded();
        EXPECT_FALSE(Shown("Fullscreen/Close"));
        EXPECT_EQ(TextOf("Fullscreen/Countdown"), "Reward in 5");
        // ShowRewarded has already run two frames of the ad.
        Frames(c.watchFrames - 2);
        EXPECT_EQ(Shown("Fullscreen/Close"), c.watchFrames >= kCloseFrames);
        if (c.watchFrames > 20) {
            // Paid at the end, before the viewer closes it; the ad stays up until then.
            EXPECT_EQ(results, std::vector<bool>{true});
            EXPECT_EQ(TextOf("Fullscreen/Note"), "Reward granted!");
            EXPECT_TRUE(overlay->showingFullscreen());
        }
        // For the first case the button is still hidden, but its node can be found, so the tap
        // lands where the button will be.
        Tap("Fullscreen/Close");
        EXPECT_EQ(overlay->showingFullscreen(), !c.closes);
        if (!c.closes) {
            EXPECT_TRUE(results.empty());
            // The button cannot be pressed before it is there: the ad runs on to its end.
            Frames(30);
            Tap("Fullscreen/Close");
            EXPECT_FALSE(overlay->showingFullscreen());
            EXPECT_EQ(results, std::vector<bool>{true});
            // The ad has now been watched to its end, so the outcome listed for the early press no
            // longer applies.
            continue;
        }
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(analytics.calls, c.analytics);
        EXPECT_FALSE(ads.IsBusy());
    }
}

TEST_F(AdOverlayTest, GameClockAndSoundStandStillWhileAFullscreenAdIsUp) {
    ASSERT_NE(overlay, nullptr);
    // A scale other than 1 shows that closing the ad restores the earlier value and does not
    // simply set 1.
    world.time().timeScale = 0.5f;
    ShowRewarded();
    EXPECT_TRUE(overlay->pausingGame());
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_TRUE(sound.paused());
    const double gameTime = world.time().time;
    Frames(5);
    EXPECT_EQ(world.time().time, gameTime);
    const std::size_t played = sound.playedCount();
    // A sound asked for during the ad must not be played, so the count stays the same.
    sound.PlaySoundAtPosition({}, Talvik::SoundEffectType::coin_found, false);
    EXPECT_EQ(sound.playedCount(), played);

    // With the 2 and 5 frames before, this makes 27, past the 20 the ad lasts.
    Frames(20);
    Tap("Fullscreen/Close");
    EXPECT_FALSE(overlay->pausingGame());
    EXPECT_EQ(world.time().timeScale, 0.5f);
    EXPECT_FALSE(sound.paused());
    Frames(2);
    EXPECT_GT(world.time().time, gameTime);
}

TEST_F(AdOverlayTest, InterstitialClosesAfterItsDelayAndReleasesTheWaitingFader) {
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(ads.CanShowInterstitial());
    int closed = 0;
    ads.OnInterstitialClose = [&] { ++closed; };
    ads.ShowInterstitial();
    Frames(2);
    EXPECT_TRUE(ads.IsBusy());
    EXPECT_EQ(TextOf("Fullscreen/Title"), "Advertisement");
    EXPECT_EQ(TextOf("Fullscreen/Countdown"), "Ad ends in 5");
    EXPECT_FALSE(Shown("Fullscreen/Close"));
    // Only about 10 of the ad's 20 frames have run when it is closed. Unlike a rewarded ad closed
    // early, an interstitial still reports an ok completion.
    Frames(kCloseFrames);
    ASSERT_TRUE(Shown("Fullscreen/Close"));
    EXPECT_TRUE(TextOf("Fullscreen/Note").empty());
    // The landscape window checks that the button is also hit at another shape than the default
    // portrait one.
    Tap("Fullscreen/Close", 1280, 720);
    EXPECT_FALSE(overlay->showingFullscreen());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ads.IsBusy());
    EXPECT_EQ(analytics.calls, (std::vector<std::string>{"started INTER ok", "viewed 1", "complete INTER ok"}));
}

TEST_F(AdOverlayTest, WithoutAViewerAdsRunOutByThemselves) {
    ASSERT_NE(overlay, nullptr);
    sdk.SetViewerClosesAds(false);
    ShowRewarded();
    // Nobody presses Close here: the ad has to leave by itself once its frames are over, and the
    // game clock has to run again.
    Frames(sdk.settings().rewarded.showFrames + 2);
    EXPECT_FALSE(overlay->showingFullscreen());
    EXPECT_FALSE(overlay->pausingGame());
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

TEST_F(AdOverlayTest, BannerSitsAtTheBottomCentreAndGoesUnderAFullscreenAd) {
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(Shown("Banner"));
    ASSERT_TRUE(ads.CanShowBanner());
    ads.ShowBanner();
    Frames(1);
    ASSERT_TRUE(Shown("Banner"));
    // Window y grows downwards, so the banner's max.y is the window's height, and a min.y above
    // 0.8 of the height keeps it in the lowest fifth: below 768 of 960, or 576 of 720.
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1280, 720)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        engine::UiDrawList list;
        engine::UiPainter::Paint(world, size.x, size.y, list);
        const engine::UiRect r = Node("Banner")->GetComponent<engine::RectTransform>()->windowRect();
        EXPECT_NEAR((r.min.x + r.max.x) * 0.5f, size.x * 0.5f, 0.5f);
        EXPECT_NEAR(r.max.y, static_cast<float>(size.y), 0.5f);
        EXPECT_GT(r.min.y, size.y * 0.8f);
        EXPECT_LE(r.max.x - r.min.x, static_cast<float>(size.x));
    }
    ShowRewarded();
    EXPECT_FALSE(Shown("Banner"));
    // Past the ad's 20 frames, so the tap closes a finished ad and the banner, which was only
    // hidden, comes back without a new ShowBanner.
    Frames(25);
    Tap("Fullscreen/Close");
    EXPECT_TRUE(Shown("Banner"));
    ads.HideBanner();
    Frames(1);
    EXPECT_FALSE(Shown("Banner"));
}

// A screen's bottom row on a canvas of another scale than the banner's: lifted clear of the banner at
// both window shapes while it is up, back down once it goes.
TEST_F(AdOverlayTest, ABannerInsetKeepsTheBottomRowClearOfTheBanner) {
    ASSERT_NE(overlay, nullptr);
    const nlohmann::json layout = nlohmann::json::parse(R"({
        "name": "Screen", "canvas": {"referenceResolution": [540, 960], "match": 1},
        "children": [{"name": "Main", "stretch": 0, "children": [
            {"name": "Row", "anchor": [0.5, 0], "pivot": [0.5, 0], "position": [0, 10], "size": [500, 200]}]}]})");
    engine::GameObject* screen = nullptr;
    {
        engine::World::BuildScope scope(world);
        screen = &engine::UiTree::Build(world, engine::JsonView(layout, "test.json"), nullptr);
    }
    auto& inset = screen->AddComponent<Talvik::BannerInset>();
    // The inset needs all three references: the banner to stay clear of, the rectangle to lift,
    // and the canvas whose scale turns window pixels into canvas units.
    inset.banner = Node("Banner");
    inset.target = engine::UiTree::Find(*screen, "Main")->GetComponent<engine::RectTransform>();
    inset.canvas = screen->GetComponent<engine::UiCanvas>();
    const auto* row = engine::UiTree::Find(*screen, "Main/Row")->GetComponent<engine::RectTransform>();
    const auto* banner = Node("Banner")->GetComponent<engine::RectTransform>();
    // The inset works from painted rectangles and moves the row during a frame, so paints and
    // frames alternate. The last paint makes windowRect show where the row ended up.
    const auto settle = [&](glm::ivec2 size) {
        engine::UiDrawList list;
        for (int i = 0; i < 2; ++i) {
            engine::UiPainter::Paint(world, size.x, size.y, list);
            Frames(1);
        }
        engine::UiPainter::Paint(world, size.x, size.y, list);
    };
    ads.ShowBanner();
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1280, 720)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        settle(size);
        ASSERT_TRUE(Shown("Banner"));
        // Window pixels, y down: the row's bottom edge sits above the banner's top, by its own margin.
        const float margin = 10.0f * inset.canvas->scaleFactor();
        // The row is authored 10 canvas units above the bottom, which is 7.5 pixels at a scale of
        // 0.75; that gap must remain on top of the banner.
        EXPECT_NEAR(row->windowRect().max.y, banner->windowRect().min.y - margin, 1.0f);
        EXPECT_GT(inset.lift(), 0.0f);
    }
    ads.HideBanner();
    settle({540, 960});
    EXPECT_EQ(inset.lift(), 0.0f);
    // Without a banner, only the authored margin of 10 is left below the row.
    EXPECT_NEAR(row->windowRect().max.y, 960.0f - 10.0f, 1.0f);
}

TEST(BannerInsetTest, LiftIsTheBannersHeightInCanvasUnitsAndNeverNegative) {
    // The lift is (canvasBottom - bannerTop) / scale: (960 - 885) / 1 = 75 and (720 - 620) / 0.75
    // = 133.33. A banner top below the canvas bottom would give -10 and becomes 0, and a scale of
    // 0 gives 0 where a division has no result.
    const struct {
        float bannerTop, canvasBottom, scale, lift;
    } cases[] = {{885.0f, 960.0f, 1.0f, 75.0f}, {620.0f, 720.0f, 0.75f, 133.33333f}, {970.0f, 960.0f, 1.0f, 0.0f},
                 {885.0f, 960.0f, 0.0f, 0.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(Talvik::BannerInset::LiftFor(c.bannerTop, c.canvasBottom, c.scale), c.lift, 1e-3f) << c.bannerTop;
}

TEST_F(AdOverlayTest, TextsComeInThePlayersLanguage) {
    ASSERT_NE(overlay, nullptr);
    // The overlay was built in English, so French texts here show that a language change after
    // building still reaches it.
    localization.manager.SetLanguage("FR");
    ShowRewarded();
    EXPECT_EQ(TextOf("Fullscreen/Picture/Label"), "Publicité");
    EXPECT_EQ(TextOf("Fullscreen/Countdown"), "Récompense dans 5");
    EXPECT_EQ(TextOf("Fullscreen/Close/Label"), "Fermer");
}

TEST(AdOverlayBuilder, ABadLayoutLeavesTheAdsUndrawnWithALoggedError) {
    engine::LogCapture log;
    engine::World world;
    Talvik::SimulatedAdSdk sdk;
    // A missing layout gives null and a log line instead of a crash, the result the fixture's
    // constructor tests for.
    EXPECT_EQ(pond::BuildAdOverlay(world, sdk, nullptr, "ui/no_such_overlay.json"), nullptr);
    EXPECT_TRUE(log.Contains("AdOverlay: ads are not drawn"));
}

} // namespace
