// The results screen: settled on show, the win or lose panel, coins paid when the panel closes, and
// the next button that starts the fade once.
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/core/EventByTime.h"
#include "game/core/ScriptableEvent.h"
#include "game/core/TimerBehaviour.h"
#include "game/match/DeathMatchAgent.h"
#include "game/match/DeathMatchGameStatistics.h"
#include "game/profile/LeaderboardPlaceDelta.h"
#include "game/profile/PlayerData.h"
#include "game/services/RateUsManager.h"
#include "game/ui/DMRewardUI.h"
#include "game/ui/DeathMatchCompletedUI.h"
#include "game/ui/SceneFaderUI.h"

#include <gtest/gtest.h>

namespace {

using namespace Talvik;
namespace PR = Talvik::PondRush;

// Plays the end of a match through the results screen, its reward panel and the scene fader, all
// wired by hand in one world. A test first scripts the match with Finish, then wires the scene
// with Build, then calls ShowResults; from there time moves only through Frames. Payments and
// scene changes are recorded by callbacks into the fixture, so tests can count them. The frame is
// a sixteenth of a second, which a float holds exactly, so sums of frames meet the delays without
// rounding.
constexpr float kFrame = 0.0625f;

class ResultsScreenTest : public ::testing::Test {
protected:
    // A finished match with four units in which the player got `place` with a power of 1.
    void Finish(int place) {
        // Comes before any agent registers, and runs again on the same statistics object in tests
        // that call Finish in a loop.
        statistics.OnAwake();
        std::vector<PR::DeathMatchAgent*> agents;
        for (int id = 0; id < 4; ++id) {
            auto& agent = world.CreateObject("Unit").AddComponent<PR::DeathMatchAgent>();
            agent.SetAgentId(id);
            statistics.RegisterAgent(agent);
            agents.push_back(&agent);
        }
        statistics.OnPowerChange(*agents[0]);
        // The others drop out from the last place up to the one behind the player. For place 2,
        // agents 3 and 2 lose, then agent 0 loses with only agent 1 left. For place 4 the loop
        // does nothing and agent 0 loses first; for place 1 all three others lose before
        // OnLastAlive.
        for (int p = 4; p > place; --p) statistics.OnLose(*agents[static_cast<std::size_t>(p - 1)], true);
        if (place > 1) statistics.OnLose(*agents[0], false);
        else statistics.OnLastAlive();
    }

    void Build() {
        deltas.defaultPlace = 10000;
        deltas.deltas = {{10, 11}, {5, 6}, {1, 2}, {-5, -4}};
        // The scope lasts until Build returns, so it ends only after the last reference between
        // the components is set.
        engine::World::BuildScope scope(world);
        engine::GameObject& root = world.CreateObject("Results");
        screen = &root.AddComponent<DeathMatchCompletedUI>();
        screen->playerData = &profile;
        screen->matchStatistics = &statistics;
        screen->leaderboardDelta = &deltas;
        screen->random = &world.random();
        screen->rvCompletedEvent = &rvCompleted;
        screen->onEnableEvent = &shownEvent;
        // Keeps every payment as its own entry, so a double payment shows up as a second element
        // even if the balance were not checked.
        screen->onRewardPaid = [this](const PR::MatchSettlement&, int coins) { paid.push_back(coins); };
        engine::GameObject& panelObject = world.CreateObject("Panel", &root.transform());
        panel = &panelObject.AddComponent<DMRewardUI>();
        panel->fxTimer = &panelObject.AddComponent<TimerBehaviour>();
        panel->winObject = &world.CreateObject("Win", &panelObject.transform());
        panel->loseObject = &world.CreateObject("Lose", &panelObject.transform());
        engine::GameObject& exitObject = world.CreateObject("Exit", &panelObject.transform());
        exitObject.AddComponent<TimerBehaviour>();
        auto& exit = exitObject.AddComponent<EventByTime>();
        exit.delay = 0.25f;
        // The exit countdown must wait for the panel to begin its exit instead of running from the
        // start of the scene.
        exit.activateOnStart = false;
        // The lambda reads the member when it fires, so after a second Build an older exit event
        // would close the newer panel. Let a running exit finish before building again.
        exit.callback = [this] { panel->Close(); };
        panel->exitEvent = &exit;
        screen->dmRewardUI = panel;
        engine::GameObject& faderObject = world.CreateObject("Fader");
        fader = &faderObject.AddComponent<SceneFaderUI>();
        fader->timer = &faderObject.AddComponent<TimerBehaviour>();
        fader->sceneTransitionStart = 0.5f;
        fader->disableDelay = 0.0f;
        fader->sceneTransitionEvent = [this] { ++sceneChanges; };
        screen->sceneFaderUI = fader;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // Init settles the match and one frame passes before Show, so the components have had a tick
    // by the time the panel opens.
    void ShowResults() {
        screen->Init();
        Frames(1);
        screen->Show();
    }

    // Shared assets outlive the scene, as they do in the game: the world goes first.
    engine::MemoryStore store;
    PlayerData profile{store};
    PR::DeathMatchGameStatistics statistics;
    LeaderboardPlaceDelta deltas;
    ScriptableEvent rvCompleted{"rv"};
    ScriptableEvent shownEvent{"shown"};
    engine::World world{5};
    DeathMatchCompletedUI* screen = nullptr;
    DMRewardUI* panel = nullptr;
    SceneFaderUI* fader = nullptr;
    std::vector<int> paid;
    int sceneChanges = 0;
};

TEST_F(ResultsScreenTest, ALossIsSettledAtOnceAndPaidWhenThePanelClosesByItself) {
    Finish(4);
    Build();
    // Both values are taken before the settlement: a loss must leave the win counter alone, and
    // the payment is measured as a difference from this balance.
    const int wins = profile.CurrentWin();
    const int coins = profile.Coins();
    ShowResults();
    // Settled and stored before the panel shows; the coins are still unpaid.
    EXPECT_FALSE(screen->settlement().win);
    EXPECT_EQ(profile.CurrentWin(), wins);
    EXPECT_EQ(store.GetInt("current_attempt", 0), profile.CurrentAttempt());
    EXPECT_TRUE(panel->loseObject->activeSelf());
    EXPECT_FALSE(panel->winObject->activeSelf());
    EXPECT_TRUE(paid.empty());
    // Owed in the store until paid, so a game that ends now pays it at its next start.
    EXPECT_EQ(store.GetInt("pending_reward_coins", 0), screen->rewardCoins());
    Frames(27); // 1.6875 s: the lose panel is still up
    EXPECT_TRUE(paid.empty());
    EXPECT_FALSE(panel->exiting());
    Frames(2); // 1.75 s: it exits; the exit takes 0.25 s more
    EXPECT_TRUE(panel->exiting());
    // Five frames are 0.3125 s, enough for the exit delay of 0.25 s to run out and close the
    // panel.
    Frames(5);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(profile.Coins(), coins + screen->rewardCoins());
    EXPECT_FALSE(store.HasKey("pending_reward_coins")) << "the debt ends with the payment";
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_TRUE(screen->nextShown());
}

TEST_F(ResultsScreenTest, AWinShowsStarsByPlaceAndPaysOnlyOnceOnExit) {
    struct Case {
        int place;
        int stars;
    };
    // Third of four still counts as a win, but with one star instead of three.
    for (const Case c : {Case{1, 3}, Case{3, 1}}) {
        SCOPED_TRACE(c.place);
        // The fixture lives through both cases, so the first payment would otherwise be counted in
        // the second.
        paid.clear();
        Finish(c.place);
        Build();
        ShowResults();
        EXPECT_TRUE(screen->settlement().win);
        EXPECT_TRUE(panel->winShown());
        EXPECT_EQ(panel->totalStars(), c.stars);
        EXPECT_EQ(panel->shownStars(), 1); // the first star at once
        // Twenty frames are 1.25 s, long enough for the stars after the first to appear.
        Frames(20);
        EXPECT_EQ(panel->shownStars(), c.stars);
        EXPECT_TRUE(paid.empty()); // a win waits for the player
        panel->OnExitButtonClick();
        // The second press falls into the running exit and must not lead to another payment.
        panel->OnExitButtonClick();
        Frames(10);
        EXPECT_EQ(paid.size(), 1u);
    }
}

TEST_F(ResultsScreenTest, ACompletedRewardedVideoMultipliesTheReward) {
    Finish(2);
    Build();
    ShowResults();
    const int basic = screen->rewardCoins();
    // The multiplier travels in the event itself, so it has to be set before Invoke.
    rvCompleted.IntParameter = 5;
    rvCompleted.Invoke();
    EXPECT_EQ(screen->rewardCoins(), basic * 5);
    panel->OnExitButtonClick();
    Frames(10);
    ASSERT_EQ(paid.size(), 1u);
    // The multiplied amount arrives as one payment, not as the basic reward plus a bonus.
    EXPECT_EQ(paid[0], basic * 5);
}

TEST_F(ResultsScreenTest, NextStartsTheFadeOnceAndOnlyAfterThePayment) {
    Finish(4);
    Build();
    ShowResults();
    screen->OnNextLevelClick(); // not there yet
    // Forty frames are 2.5 s, past the 1.75 s the lose panel stays up and the 0.25 s of its exit.
    Frames(40);
    ASSERT_TRUE(screen->nextShown());
    screen->OnNextLevelClick();
    screen->OnNextLevelClick();
    EXPECT_TRUE(screen->IsBusy());
    // Twenty frames are 1.25 s, well past the transition start at 0.5 s, so a second change would
    // have been counted by now.
    Frames(20);
    EXPECT_EQ(sceneChanges, 1);
}

TEST_F(ResultsScreenTest, APreparedReviewPromptLeavesTheInterstitialOut) {
    struct Case {
        int place;
        bool reviewAtThisWin;
        bool showAds;
    };
    // The third case sets a review for the next win but then loses: the win counter does not move,
    // no prompt is prepared and the ads stay on.
    for (const Case c : {Case{1, true, false}, Case{1, false, true}, Case{4, true, true}}) {
        SCOPED_TRACE(std::to_string(c.place) + (c.reviewAtThisWin ? " review" : ""));
        Finish(c.place);
        Build();
        Utils::RateUsManager* made = nullptr;
        {
            engine::World::BuildScope scope(world);
            made = &world.CreateObject("RateUs").AddComponent<Utils::RateUsManager>();
            // The next win number is worked out before ShowResults, because the settlement there
            // raises the counter. The profile also carries its wins from one case to the next, so
            // a fixed number would not do.
            made->playerData = &profile;
            // The win counter after this match's win, or one that never comes.
            made->winsToShow = {c.reviewAtThisWin ? profile.CurrentWin() + 1 : 1000};
        }
        Utils::RateUsManager& rateUs = *made;
        screen->rateUs = &rateUs;
        ShowResults();
        EXPECT_EQ(screen->showAds(), c.showAds);
        EXPECT_EQ(rateUs.wantToShowDialog(), !c.showAds);
    }
}

} // namespace
