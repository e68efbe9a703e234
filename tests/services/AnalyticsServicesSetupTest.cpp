// The services configuration file and the run-long services set-up the app uses.
#include "app/ServicesSetup.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/profile/PlayerData.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/LoggingParamAnalytics.h"
#include "game/services/RateUsManager.h"
#include "game/services/TotalPlayTimer.h"

#include <gtest/gtest.h>

namespace {

using Talvik::Utils::AnalyticsManager;
using Talvik::Utils::ServicesSettings;

TEST(ServicesSettingsFile, TheShippedFileReadsAndCarriesNoKeys) {
    engine::LogCapture log;
    const ServicesSettings s = ServicesSettings::Load();
    // Load falls back to defaults and logs an error when a file is bad, so zero errors shows that
    // the values below were really read from the file.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(s.winsToShow, (std::vector<int>{3, 10}));
    EXPECT_FALSE(s.debugShowAlways);
    // Keys are filled in by a release configuration, never committed.
    EXPECT_TRUE(s.analytics.progressionGameKey.empty());
    EXPECT_TRUE(s.analytics.progressionSecretKey.empty());
    EXPECT_TRUE(s.analytics.attributionDevKey.empty());
}

TEST(ServicesSettingsFile, MalformedFilesNameTheFieldAndFallBackToNoPrompt) {
    struct Case {
        const char* text;
        const char* field;
    };
    // Each text holds one mistake, and the message must give its full path, with the index for
    // list entries. In [3, 0] the zero is rejected as entry 1, so win counts must be positive.
    const Case cases[] = {
        {R"({"review": {"winsToShow": 3}})", "review.winsToShow"},
        {R"({"review": {"winsToShow": [3, 0]}})", "review.winsToShow[1]"},
        {R"({"review": {"winsToShow": ["x"]}})", "review.winsToShow[0]"},
        {R"({"analytics": {"progression": {"gameKey": 5}}, "review": {"winsToShow": []}})", "analytics.progression.gameKey"},
        {R"({"analytics": [], "review": {"winsToShow": []}})", "analytics"},
        {R"({})", "review"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ServicesSettings::FromJson(engine::ContentFile::Parse(c.text, "services.json").root());
            // Reached only if parsing did not throw, which would mean that a malformed file was
            // accepted.
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
    // Capturing starts here, after the loop, so the single error counted below belongs to the
    // missing file. Load does not throw for it; the empty list it returns means that no win
    // triggers the prompt.
    engine::LogCapture log;
    const ServicesSettings fallback = ServicesSettings::Load("no_such_services.json");
    EXPECT_TRUE(fallback.winsToShow.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

// Follows one session from set-up to quit: services start, a scene loads, reports go out and the
// rating prompt is shown. Each configured value is distinct text, so the search at the end would
// find it in any log line.
TEST(ServicesSetup, WiresRunLongServicesThatSurviveSceneLoadsAndNeverLogKeys) {
    engine::LogCapture log;
    engine::MemoryStore store;
    Talvik::PlayerData profile{store};
    profile.LoadData();
    ServicesSettings settings;
    settings.analytics = {"GAMEKEY-123", "SECRET-456", "APP-789", "FB-321", "DEV-654", "ATTR-987"};
    settings.winsToShow = {2};
    {
        // The world and services live in an inner block, so the final search also covers whatever
        // is logged while they are torn down.
        engine::World world;
        world.RegisterScene("Main", [](engine::World& w) { w.CreateObject("Lobby"); });
        std::unique_ptr<pond::GameServices> services = pond::SetUpServices(world, profile, store, settings);
        ASSERT_NE(services->rateUs, nullptr);
        ASSERT_NE(services->playTimer, nullptr);
        EXPECT_TRUE(AnalyticsManager::initialized());
        EXPECT_EQ(services->rateUs->winsToShow, (std::vector<int>{2}));

        // The stand-in's start-up check completes on its own thread.
        static_cast<Talvik::Utils::LoggingParamAnalytics&>(*services->param).WaitForCheck();
        // Holds only after WaitForCheck has returned, because the check finishes on another
        // thread.
        EXPECT_TRUE(AnalyticsManager::paramReporterReady());

        world.LoadSceneNow("Main");
        world.Step(0.02f);
        EXPECT_EQ(Talvik::Utils::RateUsManager::Instance(), services->rateUs);
        // The single step runs after the scene load, so a total of 0.02 shows that the timer is
        // still ticking in the new scene.
        EXPECT_NEAR(services->playTimer->totalPlayTime(), 0.02, 1e-6);

        AnalyticsManager::OnGameStart();
        AnalyticsManager::OnMainMenuShow();
        AnalyticsManager::OnLevelStart(profile);
        AnalyticsManager::OnLevelComplete(profile, 1);
        AnalyticsManager::OnAdsViewed(5);
        Talvik::AdInfo ad;
        ad.adUnitIdentifier = "unit";
        ad.adFormat = "REWARDED";
        AnalyticsManager::OnAdsStarted(ad, true);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "LOGGER: [param] main_menu {}"));
        // The line says that a key is configured without printing its value. The search at the end
        // applies the same rule to every captured entry.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "LOGGER: [attribution] ads_viewed_5 {} (key configured)"));

        // The prompt is set for win 2, and one win on this fresh profile makes it due.
        // PrepareForShowDialog and ShowReviewForm are each followed by a world step before their
        // effect is checked.
        profile.OnWin();
        ASSERT_TRUE(services->rateUs->CanShowDialogByCurrentWin());
        services->rateUs->PrepareForShowDialog();
        world.Step(0.02f);
        EXPECT_TRUE(services->rateUs->CanShowReviewDialog());
        services->rateUs->ShowReviewForm();
        world.Step(0.02f);
        EXPECT_TRUE(profile.AppRated());
        world.Quit();
        // Releasing the services must also shut the front down, so this comes after Quit, which
        // gives the timer its last chance to save.
        services.reset();
        EXPECT_FALSE(AnalyticsManager::initialized());
    }
    for (const engine::LogEntry& e : log.Entries())
        for (const char* secret : {"GAMEKEY-123", "SECRET-456", "APP-789", "FB-321", "DEV-654", "ATTR-987"})
            EXPECT_EQ(e.text.find(secret), std::string::npos) << e.text;
}

// The front reports to the running session's own instance; once the session is gone it falls back to
// its spare, which never saw the session's matches or ads.
TEST(ServicesSetup, TheAnalyticsFrontForwardsToTheSessionsOwnInstance) {
    engine::LogCapture log;
    engine::MemoryStore store;
    Talvik::PlayerData profile{store};
    profile.LoadData();
    // Taken before any session exists, so this is the fallback instance. Keeping the reference
    // lets the test check later that it was left untouched and that the front returns to it.
    AnalyticsManager::Service& spare = AnalyticsManager::Current();
    {
        engine::World world;
        std::unique_ptr<pond::GameServices> services = pond::SetUpServices(world, profile, store, ServicesSettings{});
        // Compares addresses, since two separate instances could hold equal state.
        EXPECT_EQ(&AnalyticsManager::Current(), &services->analytics);
        EXPECT_TRUE(services->analytics.initialized());
        Talvik::AdInfo ad;
        ad.adUnitIdentifier = "unit";
        AnalyticsManager::OnAdsStarted(ad, true);
        EXPECT_EQ(services->analytics.lastAdInfo(), "unit");
        EXPECT_TRUE(spare.lastAdInfo().empty());
        // Lets the check on the other thread finish before the block ends and the session is
        // destroyed.
        static_cast<Talvik::Utils::LoggingParamAnalytics&>(*services->param).WaitForCheck();
    }
    // Leaving the block destroys the services and then the world. The front must now point to the
    // fallback again, with no trace of the session's ad.
    EXPECT_EQ(&AnalyticsManager::Current(), &spare);
    EXPECT_TRUE(AnalyticsManager::lastAdInfo().empty());
    EXPECT_FALSE(AnalyticsManager::initialized());
}

} // namespace
