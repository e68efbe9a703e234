// The review prompt: prepared after authored win counts, launched on the next lobby visit once the
// token is in, and asked at most once.
#include "AnalyticsTestSupport.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/profile/PlayerData.h"
#include "game/services/RateUsDialog.h"
#include "game/services/RateUsManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace AnalyticsTest {
namespace {

using Talvik::Utils::RateUsDialog;
using Talvik::Utils::RateUsManager;

class ReviewPrompt : public ::testing::Test {
protected:
    void SetUp() override {
        profile.LoadData();
        // The scene builds a lobby object but no manager, so a test that loads it can tell whether
        // the manager lives on across the load.
        world.RegisterScene("Main", [](engine::World& w) { w.CreateObject("Lobby"); });
        manager = &MakeManager({3, 10});
    }

    // The fields are filled inside the build scope, so they are set before the manager starts. The
    // fixture's manager pointer is left as it is; a test that replaces the manager has to assign
    // the result itself.
    RateUsManager& MakeManager(std::vector<int> wins, bool always = false) {
        engine::World::BuildScope scope(world);
        engine::GameObject& object = world.CreateObject("RateUs");
        auto& m = object.AddComponent<RateUsManager>();
        m.playerData = &profile;
        m.winsToShow = std::move(wins);
        m.debugShowAlways = always;
        m.reviewService = &service;
        return m;
    }

    // The results screen after a win: true when the scene change may show an interstitial.
    bool Win() {
        // The win is counted first, because the manager compares its authored counts with the
        // counter after the win. A new profile reaches 2 with its first win, so the authored count
        // 3 is met by the second call.
        profile.OnWin();
        if (!manager->CanShowDialogByCurrentWin()) return true;
        manager->PrepareForShowDialog();
        return false;
    }
    // The lobby is shown: launches the form when it is ready.
    bool Lobby() {
        // The step gives the manager a tick to take up a request that has completed since the last
        // visit.
        world.Step(0.02f);
        if (!manager->CanShowReviewDialog()) return false;
        manager->ShowReviewForm();
        return true;
    }
    // A failed ASSERT leaves just this helper, not the test that called it, so a missing request
    // is reported and the test runs on.
    void TokenArrives() {
        ASSERT_TRUE(service.lastRequest);
        service.lastRequest->Complete(ReviewErrorCode::NoError, ReviewInfo{"token-1"});
    }

    engine::LogCapture log;
    // The order of the members matters: profile is built from store, and the world is destroyed
    // before the profile and service that its manager points to.
    engine::MemoryStore store;
    Talvik::PlayerData profile{store};
    FakeReviewService service;
    engine::World world;
    RateUsManager* manager = nullptr;
};

TEST_F(ReviewPrompt, PreparedOnlyAtAuthoredWinCountsUntilRated) {
    struct Case {
        const char* name;
        std::vector<int> winsToShow;
        bool always;
        int wins;
        std::vector<int> preparedAt; // win counters after the win
    };
    // The first row trace: ten wins move the counter from 2 to 11. At 3 the prompt is prepared,
    // the token arrives and the lobby visit marks the app as rated, so 10 passes without another
    // one. In the third row six wins end at 7, far short of 50. The debug row ignores both the
    // authored counts and the rating.
    const std::vector<Case> cases = {
        {"3 and 10: only the third, the app is rated by the tenth", {3, 10}, false, 10, {3}},
        {"none authored", {}, false, 6, {}},
        {"a count never reached", {50}, false, 6, {}},
        {"debug: every win", {3}, true, 4, {2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from an empty store, a reloaded profile and a new manager. The old
        // manager has to go first, because a second one made beside it would stay idle.
        store.DeleteAll();
        profile.LoadData();
        world.DestroyImmediate(manager->gameObject());
        manager = &MakeManager(c.winsToShow, c.always);
        ASSERT_TRUE(manager->isLiveInstance());
        std::vector<int> prepared;
        for (int i = 0; i < c.wins; ++i) {
            // The service is shared by all rows and its count keeps growing, so a new request is
            // recognised by comparison with the count before the win. Completing a token just for
            // a new request avoids answering the same one twice.
            const int requestsBefore = service.requests;
            const bool interstitial = Win();
            if (!interstitial) prepared.push_back(profile.CurrentWin());
            if (service.requests != requestsBefore) TokenArrives();
            Lobby();
        }
        EXPECT_EQ(prepared, c.preparedAt);
        EXPECT_EQ(profile.AppRated(), !c.preparedAt.empty());
    }
}

TEST_F(ReviewPrompt, ThirdWinLaunchesTheFormOnTheNextLobbyAndMarksTheAppRated) {
    EXPECT_TRUE(Win());
    EXPECT_FALSE(Win()); // third win: no interstitial on this scene change
    EXPECT_TRUE(manager->wantToShowDialog());
    TokenArrives();
    world.LoadSceneNow("Main"); // the game scene is rebuilt after the match
    // The pending prompt and the token live in the manager, so the form can still be launched
    // after the load if this same instance survives it.
    EXPECT_TRUE(manager->isLiveInstance());
    EXPECT_TRUE(Lobby());
    EXPECT_EQ(service.launches, 1);
    EXPECT_EQ(service.launchedWith, "token-1");
    EXPECT_TRUE(log.Contains("===========RATE_US_DIALOG==========="));
    EXPECT_FALSE(manager->wantToShowDialog());
    // Dropping unsaved values shows that the rating was saved at launch. The form has not reported
    // back yet, so closing the app while it is open cannot bring the prompt back.
    store.DiscardUnsaved();
    EXPECT_EQ(store.GetInt("rated_app"), 1);

    service.lastLaunch->Complete(ReviewErrorCode::NoError);
    world.Step(0.02f);
    EXPECT_TRUE(log.Contains("RateUsManager: ShowReviewForm Result True"));
    EXPECT_FALSE(manager->hasReviewInfo());
    EXPECT_FALSE(Lobby());
    EXPECT_EQ(service.launches, 1);
}

// Lobby visits without a token launch nothing and do not use up the prompt. It stays pending until
// a visit finds the token ready.
TEST_F(ReviewPrompt, ALateTokenWaitsForALaterLobbyVisit) {
    Win();
    Win();
    EXPECT_FALSE(Lobby());
    EXPECT_FALSE(Lobby());
    TokenArrives();
    EXPECT_TRUE(Lobby());
    EXPECT_EQ(service.launches, 1);
}

TEST_F(ReviewPrompt, AFailedTokenRequestLogsAndKeepsThePromptPending) {
    Win();
    Win();
    service.lastRequest->Complete(ReviewErrorCode::ErrorApiNotAvailable);
    EXPECT_FALSE(Lobby());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RateUsManager: ReqestReviewFlow Failed: ErrorApiNotAvailable"));
    EXPECT_TRUE(manager->wantToShowDialog());
    EXPECT_FALSE(profile.AppRated());
    EXPECT_EQ(service.launches, 0);

    // A later qualifying request completes it.
    manager->debugShowAlways = true;
    EXPECT_FALSE(Win());
    EXPECT_EQ(service.requests, 2);
    TokenArrives();
    EXPECT_TRUE(Lobby());
    EXPECT_TRUE(profile.AppRated());
}

// The rating is recorded when the form is launched, so its failure does not take it back. The
// counter still stands at the authored 3, which means that the final refusal is due to the rating.
TEST_F(ReviewPrompt, AFailedFormLaunchStillCountsAsRated) {
    Win();
    Win();
    TokenArrives();
    ASSERT_TRUE(Lobby());
    service.lastLaunch->Complete(ReviewErrorCode::InvalidReviewInfo);
    world.Step(0.02f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RateUsManager: ShowReviewForm Failed: InvalidReviewInfo"));
    EXPECT_TRUE(profile.AppRated());
    EXPECT_FALSE(manager->CanShowDialogByCurrentWin());
}

// With the debug flag both wins qualify. The first request is still unanswered at the second win,
// so preparing again must not send another.
TEST_F(ReviewPrompt, OnlyOneRequestAtATime) {
    manager->debugShowAlways = true;
    Win();
    Win();
    EXPECT_EQ(service.requests, 1);
}

TEST_F(ReviewPrompt, DialogButtons) {
    engine::GameObject& dialogObject = world.CreateObject("RateUsDialog");
    auto& dialog = dialogObject.AddComponent<RateUsDialog>();
    dialog.manager = manager;

    Win();
    Win();
    TokenArrives();
    world.Step(0.02f);
    // The token is already held, so it is the withdrawn wish, not a missing token, that keeps the
    // next lobby visit from launching the form.
    dialog.OnNoButtonClick();
    EXPECT_FALSE(dialogObject.activeSelf());
    EXPECT_FALSE(manager->wantToShowDialog());
    EXPECT_FALSE(Lobby());
    EXPECT_EQ(service.launches, 0);

    dialogObject.SetActive(true);
    manager->PrepareForShowDialog(); // the token is still held
    // Yes launches the form directly, without a lobby visit, and uses the token kept from before
    // the No.
    dialog.OnYesButtonClick();
    EXPECT_FALSE(dialogObject.activeSelf());
    EXPECT_EQ(service.launches, 1);
    EXPECT_TRUE(profile.AppRated());
}

TEST_F(ReviewPrompt, ALaterCopyStaysIdle) {
    RateUsManager& copy = MakeManager({1, 2, 3});
    EXPECT_EQ(RateUsManager::Instance(), manager);
    EXPECT_FALSE(copy.isLiveInstance());
    // Destroying the live manager does not promote the idle copy, so Instance() is null until a
    // new one is made.
    world.DestroyImmediate(manager->gameObject());
    EXPECT_EQ(RateUsManager::Instance(), nullptr);
    world.DestroyImmediate(copy.gameObject());
}

// MakeManager would assign the service, so the manager is built by hand here. With {2} the first
// win already qualifies. The wish is recorded as usual, but no token can arrive, so the lobby
// launches nothing.
TEST_F(ReviewPrompt, WithoutAReviewServiceNothingIsShownButTheFlagsStillWork) {
    world.DestroyImmediate(manager->gameObject());
    RateUsManager* created = nullptr;
    {
        engine::World::BuildScope scope(world);
        auto& m = world.CreateObject("RateUs").AddComponent<RateUsManager>();
        m.playerData = &profile;
        m.winsToShow = {2};
        created = &m;
    }
    manager = created;
    RateUsManager& m = *created;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "RateUsManager: no review service; no review will be asked"));
    EXPECT_FALSE(Win());
    EXPECT_TRUE(m.wantToShowDialog());
    EXPECT_FALSE(Lobby());
}

} // namespace
} // namespace AnalyticsTest
