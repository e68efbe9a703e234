/*
 * Drives AdsManager against a simulated ad service whose load and show results are scripted. A
 * test queues the results, starts the manager, steps the world and then compares the manager's
 * answers with the service, the log, the profile and the analytics calls. Results have to be
 * queued before the request that uses them, and time passes only when the world is stepped. The
 * groups cover start and retry, the single slot for a rewarded result, the pacing of interstitials
 * and the banner. At the end a wrapper around the service makes interstitial loads fail inside the
 * load call itself.
 */
#include "AdsTestSupport.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <ostream>

namespace {

using namespace ads_test;
using Talvik::AdKind;
using Talvik::SimulatedShowOutcome;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

using AdsManagerTest = AdsFixture;

// Initialize only begins the work. The service answers in the next frame, and the loads hang on
// that answer, so nothing may be requested before it.
TEST_F(AdsManagerTest, InitialisationStartsTheServiceThenLoadsEveryFormat) {
    ads.Initialize();
    EXPECT_TRUE(log.Contains("ADS_MANAGER: Initialize start"));
    EXPECT_FALSE(log.Contains("ADS_MANAGER: Initialized!"));
    EXPECT_EQ(sdk.loadRequests(AdKind::Rewarded), 0);

    Frames(1);
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_TRUE(log.Contains("ADS_MANAGER: Initialized!"));
    EXPECT_EQ(sdk.loadRequests(AdKind::Interstitial), 1);
    EXPECT_EQ(sdk.loadRequests(AdKind::Rewarded), 1);
    EXPECT_TRUE(sdk.bannerCreated());
    EXPECT_EQ(sdk.bannerPosition(), Talvik::BannerPosition::BottomCenter);
    EXPECT_EQ(sdk.bannerBackground(), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    // Creating the banner must not show it; that waits for ShowBanner.
    EXPECT_FALSE(sdk.bannerShown());
}

TEST_F(AdsManagerTest, AMalformedKeyLeavesAdsOffAndIsNeverLoggedWhole) {
    Talvik::AdsSettings account = Account();
    // Long enough for a shortened form to be logged, which is allowed; the check below only
    // forbids the whole key.
    account.sdkKey = "not-a-key-but-long-enough-to-show-a-tail";
    // A second manager on the same service. The fixture's own one is not initialised in this test,
    // so the service can only have been started by this one.
    Talvik::AdsManager broken(sdk, account);
    broken.Initialize();
    // A good key needs one frame to initialise, so five leave no doubt that nothing was started.
    Frames(5);
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_FALSE(broken.IsRewardedAdsAvailable());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ADS_MANAGER: the SDK key"));
    for (const auto& entry : log.Entries()) EXPECT_THAT(entry.text, Not(HasSubstr(account.sdkKey)));
}

TEST_F(AdsManagerTest, NoLogLineCarriesTheAccountIdentifiersWhole) {
    FillNext(AdKind::Banner);
    FillNext(AdKind::Rewarded);
    Start();
    // Queued after the first video has loaded, so it applies to the reload that follows the show
    // and brings a failure message into the log as well.
    sdk.ScriptLoads(AdKind::Rewarded, {false});
    WatchRewarded(SimulatedShowOutcome::Completed);
    Seconds(1.0f);
    // Makes sure that a line about a unit was logged at all; otherwise the loop below could pass
    // on a log with nothing to find.
    ASSERT_TRUE(log.Contains("ADS: Banner loaded: "));
    for (const auto& entry : log.Entries())
        for (const std::string& secret : {kSdkKey, kRewardedUnit, kInterUnit, kBannerUnit})
            EXPECT_THAT(entry.text, Not(HasSubstr(secret)));
}

// --- Loading and retry -----------------------------------------------------------------------

struct RetryCase {
    // The same retry rules are run for both full-screen formats, so the fixture below picks
    // counters by this value.
    AdKind kind;
    const char* name;
    friend void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }
};

class AdsRetryTest : public AdsFixture, public ::testing::WithParamInterface<RetryCase> {
protected:
    // Game times at which the format asked the service for an ad, up to count requests.
    std::vector<double> RequestTimes(int count) {
        std::vector<double> times;
        // Starts from the current count, so requests made before the call are not recorded. A
        // caller that needs the first one has to note its time itself.
        int seen = sdk.loadRequests(GetParam().kind);
        // The frame limit keeps a retry that has stopped from hanging the test. The list then
        // comes back short, which is why callers check its size first.
        for (int i = 0; i < 20000 && static_cast<int>(times.size()) < count; ++i) {
            Frames(1);
            const int now = sdk.loadRequests(GetParam().kind);
            // Compares once per frame, so the time noted is that of the frame in which the request
            // was seen.
            if (now != seen) times.push_back(world.time().time);
            seen = now;
        }
        return times;
    }
    int Attempt() const {
        return GetParam().kind == AdKind::Rewarded ? ads.rewardedRetryAttempt() : ads.interstitialRetryAttempt();
    }
};

TEST_P(AdsRetryTest, FailedLoadsWaitTwiceAsLongEachTimeUpToSixtyFourSecondsThenASuccessResets) {
    const AdKind kind = GetParam().kind;
    // Seven failures, one success; then (after the show) one more failure.
    sdk.ScriptLoads(kind, {false, false, false, false, false, false, false, true, false});
    ads.Initialize();
    Frames(1);
    // The first request goes out in the frame that finishes the initialisation and is already
    // counted, so its time is kept here and put in front of the seven retries. Eight times give
    // seven gaps.
    const double first = world.time().time;
    std::vector<double> times = RequestTimes(7);
    ASSERT_EQ(times.size(), 7u);
    times.insert(times.begin(), first);
    // A request answers after 0.5 s; the reload waits 2^min(6, failures) seconds after the answer.
    const double waits[] = {2, 4, 8, 16, 32, 64, 64};
    // After the third failure the gap is 0.5 + 8 = 8.5 s; after the sixth and seventh it is 64.5
    // s. Two frames of slack cover the answer and the timer, as each is noticed only on a frame.
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_NEAR(times[i + 1] - times[i], 0.5 + waits[i], 2 * kFrame) << "after failure " << i + 1;
    // The count goes on past 6 although the wait does not, so the limit applies to the delay and
    // not to the counter.
    EXPECT_EQ(Attempt(), 7);

    Seconds(0.6f); // the eighth load fills
    EXPECT_EQ(Attempt(), 0);
    if (kind == AdKind::Rewarded) {
        EXPECT_TRUE(ads.IsRewardedAdsAvailable());
        WatchRewarded(SimulatedShowOutcome::Completed);
    } else {
        // An interstitial also needs enough wins, or the show would be refused and no reload would
        // follow.
        SetWins(ads.interstitialLevel);
        ads.ShowInterstitial();
        // The two extra frames let the close arrive after the ad's own running time.
        Frames(sdk.settings().interstitial.showFrames + 2);
    }
    // The close asked for a new ad at once; its failure waits 2 s again.
    const double reload = world.time().time;
    std::vector<double> after = RequestTimes(1);
    ASSERT_EQ(after.size(), 1u);
    // The reload began at the close, a little before this clock was read, so the slack is a whole
    // show and not a frame or two.
    EXPECT_NEAR(after[0] - reload, 2.0 + 0.5, sdk.settings().rewarded.showFrames * kFrame);
    // One failure after a success counts as the first again, not as the eighth.
    EXPECT_EQ(Attempt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Formats, AdsRetryTest,
                         ::testing::Values(RetryCase{AdKind::Rewarded, "Rewarded"},
                                           RetryCase{AdKind::Interstitial, "Interstitial"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Reads the countdown itself, where the test above measures the requests. A negative value means
// that no reload is waiting, so the two loops wait first for a failure to set the timer and then
// for it to run out.
TEST_F(AdsManagerTest, ReloadDelaysFollowTheFailureCount) {
    sdk.ScriptLoads(AdKind::Rewarded, {false, false, false});
    ads.Initialize();
    Frames(1);
    for (float expected : {2.0f, 4.0f, 8.0f}) {
        while (ads.pendingRewardedReload() < 0.0f) Frames(1);
        // By the time it is read, the countdown may already have run for one frame.
        EXPECT_NEAR(ads.pendingRewardedReload(), expected, kFrame);
        while (ads.pendingRewardedReload() >= 0.0f) Frames(1);
    }
}

// --- Readiness and the rewarded-result slot -------------------------------------------------

TEST_F(AdsManagerTest, ARewardedVideoIsAvailableOnlyWhileOneIsLoadedAndNotOnScreen) {
    // Only one load is set to fill, so the request made after the close leaves the manager without
    // a video again.
    FillNext(AdKind::Rewarded);
    ads.Initialize();
    Frames(1);
    EXPECT_FALSE(ads.IsRewardedAdsAvailable()) << "still loading";
    // A load takes half a second, so this is just long enough for the answer.
    Seconds(0.6f);
    EXPECT_TRUE(ads.IsRewardedAdsAvailable());
    ads.ShowRewarded();
    EXPECT_FALSE(ads.IsRewardedAdsAvailable()) << "on screen";
    Frames(sdk.settings().rewarded.showFrames + 2);
    EXPECT_FALSE(ads.IsRewardedAdsAvailable()) << "the next one is still loading (and does not fill)";
}

TEST_F(AdsManagerTest, ShowingWithoutAReadyVideoDoesNothing) {
    // No fill was queued, so the manager is running but holds no video.
    Start();
    int calls = 0;
    ads.RewardedAdsDidFinish = [&calls](bool) { ++calls; };
    // Cleared after the start, so that any line found later comes from the refused show.
    log.Clear();
    ads.ShowRewarded();
    // Gives a late callback time to arrive before the checks that nothing happened.
    Frames(30);
    EXPECT_FALSE(sdk.isShowing());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(analytics.calls.empty());
    EXPECT_TRUE(log.Entries().empty());
}

// One row describes everything a single video leaves behind: what the screen heard, whether its
// handler still waits, the views counted and the analytics calls in order.
struct SlotCase {
    const char* name;
    SimulatedShowOutcome outcome;
    std::vector<bool> results; // what the waiting screen receives
    bool slotKept;             // the handler is still waiting afterwards
    int viewsCounted;
    std::vector<std::string> reports;
    friend void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }
};

class AdsResultSlotTest : public AdsFixture, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(AdsResultSlotTest, TheWaitingScreenHearsTheOutcomeOnce) {
    const SlotCase& c = GetParam();
    FillNext(AdKind::Rewarded);
    Start();
    std::vector<bool> received;
    // A screen's handler as the contract has it: clear the slot, then act.
    ads.RewardedAdsDidFinish = [this, &received](bool ok) {
        // This drops the stored function while it is running, so the manager must not call it
        // straight out of the slot; the captured list is still needed on the next line.
        ads.RewardedAdsDidFinish = nullptr;
        received.push_back(ok);
    };
    // Plays the video with the outcome of the case, so the checks below see the state after it has
    // ended.
    WatchRewarded(c.outcome);
    EXPECT_EQ(received, c.results);
    EXPECT_EQ(static_cast<bool>(ads.RewardedAdsDidFinish), c.slotKept);
    EXPECT_EQ(profile.TotalAdsViewed(), c.viewsCounted);
    EXPECT_EQ(analytics.calls, c.reports);
    // Whatever the outcome, the game must not be left waiting for an ad.
    EXPECT_FALSE(ads.IsBusy());
}

// A watched video sends two events, the reward and then the close, and each makes its own
// "complete" report, the second one as failed. The screen hears only the first. When the video
// cannot be displayed, the handler is not called and stays in the slot.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdsResultSlotTest,
    ::testing::Values(
        SlotCase{"WatchedToTheEnd", SimulatedShowOutcome::Completed, {true}, false, 1,
                 {"started REWARDED ok", "viewed 1", "complete REWARDED ok", "complete REWARDED failed"}},
        SlotCase{"ClosedEarly", SimulatedShowOutcome::ClosedEarly, {false}, false, 0,
                 {"started REWARDED ok", "complete REWARDED failed"}},
        SlotCase{"DisplayFailed", SimulatedShowOutcome::DisplayFailed, {}, true, 0, {"started REWARDED failed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, OnlyTheLastScreenToAskHearsTheResult) {
    FillNext(AdKind::Rewarded);
    Start();
    int lobby = 0;
    int skins = 0;
    ads.RewardedAdsDidFinish = [&lobby](bool) { ++lobby; };
    // There is a single slot and not a list, so this assignment replaces the lobby's handler and
    // the reward cannot be given twice.
    ads.RewardedAdsDidFinish = [&skins](bool) { ++skins; };
    WatchRewarded(SimulatedShowOutcome::Completed);
    EXPECT_EQ(lobby, 0);
    EXPECT_EQ(skins, 1);
}

TEST_F(AdsManagerTest, AHandlerThatForgetsToClearTheSlotStillHearsOnlyTheReward) {
    FillNext(AdKind::Rewarded);
    Start();
    std::vector<bool> received;
    // This handler leaves the slot as it is, so the manager alone has to keep the close from
    // calling it again with false.
    ads.RewardedAdsDidFinish = [&received](bool ok) { received.push_back(ok); };
    WatchRewarded(SimulatedShowOutcome::Completed);
    EXPECT_THAT(received, ElementsAre(true)) << "the close after the reward must not take it back";
}

TEST_F(AdsManagerTest, AHandlerMayAskForTheNextVideoAtOnce) {
    // Two fills, one for each video: the second is used by the reload after the first close.
    FillNext(AdKind::Rewarded, 2);
    Start();
    std::vector<bool> second;
    ads.RewardedAdsDidFinish = [this, &second](bool) {
        // The slot is refilled while the manager is still handling the reward. If it emptied the
        // slot after the call, it would throw away this new handler.
        ads.RewardedAdsDidFinish = [&second](bool ok) { second.push_back(ok); };
    };
    WatchRewarded(SimulatedShowOutcome::Completed);
    ASSERT_TRUE(ads.RewardedAdsDidFinish) << "the new handler survives the close of the first video";
    // Lets the second video load; without this wait the next show would find nothing ready.
    Seconds(0.6f);
    WatchRewarded(SimulatedShowOutcome::ClosedEarly);
    // Exactly one result, from the second video. A true here would mean that the first one had
    // reached the new handler.
    EXPECT_THAT(second, ElementsAre(false));
}

TEST_F(AdsManagerTest, ClosingAVideoBeforeItsEndPaysNothing) {
    FillNext(AdKind::Rewarded);
    Start();
    std::vector<bool> received;
    ads.RewardedAdsDidFinish = [&received](bool ok) { received.push_back(ok); };
    ads.ShowRewarded();
    // Stops two frames short of the end, so the reward has not been given yet.
    Frames(sdk.settings().rewarded.showFrames - 2);
    EXPECT_TRUE(received.empty()) << "nothing before the end";
    // Closes the ad as a player would, in place of a scripted outcome.
    sdk.CloseShownAd();
    Frames(2);
    EXPECT_THAT(received, ElementsAre(false));
    EXPECT_EQ(profile.TotalAdsViewed(), 0);
    EXPECT_FALSE(log.Contains("ADS: OnRewardedAdReceivedRewardEvent"));
    EXPECT_TRUE(log.Contains("ADS: OnRewardedAdHiddenEvent"));
    // One request from the start and one made by the close.
    EXPECT_EQ(sdk.loadRequests(AdKind::Rewarded), 2) << "loaded again at once";
}

// --- Interstitial pacing --------------------------------------------------------------------

struct WinsCase {
    // The wins the profile holds, set against the number the manager asks for before it shows an
    // interstitial.
    int wins;
    int interstitialLevel;
    bool shows;
    friend void PrintTo(const WinsCase& c, std::ostream* os) {
        *os << c.wins << " wins, level " << c.interstitialLevel;
    }
};

class AdsInterstitialWinsTest : public AdsFixture, public ::testing::WithParamInterface<WinsCase> {};

TEST_P(AdsInterstitialWinsTest, InterstitialsWaitForEnoughWins) {
    const WinsCase& c = GetParam();
    ads.interstitialLevel = c.interstitialLevel;
    SetWins(c.wins);
    FillNext(AdKind::Interstitial);
    Start();
    // The ad has to be there in every case, so that the wins alone decide the outcome.
    ASSERT_TRUE(sdk.IsInterstitialReady(kInterUnit));
    EXPECT_EQ(ads.CanShowInterstitial(), c.shows);
    // Asking and showing are checked separately: ShowInterstitial has to apply the same rule
    // itself, since a caller may not have asked first.
    ads.ShowInterstitial();
    EXPECT_EQ(sdk.isShowing(), c.shows);
    EXPECT_EQ(log.Contains("Show Interstitial"), c.shows);
    EXPECT_EQ(ads.IsBusy(), c.shows);
}

// Reaching the level is enough, as 2 wins at level 2 show; one win fewer is not. A level of 0 lets
// the first win through.
INSTANTIATE_TEST_SUITE_P(Wins, AdsInterstitialWinsTest,
                         ::testing::Values(WinsCase{1, 2, false}, WinsCase{2, 2, true}, WinsCase{7, 2, true},
                                           WinsCase{4, 5, false}, WinsCase{1, 0, true}));

TEST_F(AdsManagerTest, NoInterstitialForThirtySecondsAfterARewardedPaysOut) {
    SetWins(5);
    FillNext(AdKind::Interstitial);
    FillNext(AdKind::Rewarded);
    Start();
    // Shows that an interstitial was allowed before the video, so the later refusal can only come
    // from the pause.
    ASSERT_TRUE(ads.CanShowInterstitial());
    const double shown = world.time().time;
    WatchRewarded(SimulatedShowOutcome::Completed);
    // The pause counts from the reward, which comes on the last frame of the video and not at its
    // close. That is one frame less than the full show after it began.
    const double paid = shown + (sdk.settings().rewarded.showFrames - 1) * kFrame;
    EXPECT_TRUE(ads.isBlockedByTimer());
    // The interstitial stays loaded during the pause, so a refusal below is not for want of an ad.
    EXPECT_TRUE(sdk.IsInterstitialReady(kInterUnit));
    // Checks each frame up to two frames before the 30 seconds are over; the margin and the 0.2 s
    // after the loop absorb rounding at the boundary.
    while (world.time().time < paid + 30.0 - 2 * kFrame) {
        ASSERT_FALSE(ads.CanShowInterstitial()) << "at " << world.time().time - paid << " s after the reward";
        Frames(1);
    }
    Seconds(0.2f);
    EXPECT_TRUE(ads.CanShowInterstitial());
}

TEST_F(AdsManagerTest, AVideoClosedEarlyDoesNotPauseInterstitials) {
    SetWins(5);
    FillNext(AdKind::Interstitial);
    FillNext(AdKind::Rewarded);
    Start();
    // Without a payout there is nothing to pause for, so the interstitial is allowed straight
    // away.
    WatchRewarded(SimulatedShowOutcome::ClosedEarly);
    EXPECT_TRUE(ads.CanShowInterstitial());
}

TEST_F(AdsManagerTest, AClosedInterstitialCountsAViewReleasesTheCoverAndPausesTheNextOne) {
    SetWins(3);
    // One fill for the ad shown and one for the reload, so that the refusal later on is due to the
    // pause alone.
    FillNext(AdKind::Interstitial, 2);
    Start();
    int closes = 0;
    ads.ShowInterstitial();
    ASSERT_TRUE(ads.IsBusy());
    // The fresh scene's cover waits for the close.
    ads.OnInterstitialClose = [&closes] { ++closes; };
    Frames(sdk.settings().interstitial.showFrames + 2);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(ads.OnInterstitialClose) << "a later interstitial must not call the old cover";
    EXPECT_FALSE(ads.IsBusy());
    EXPECT_TRUE(log.Contains("Interstitial Did Finish"));
    EXPECT_EQ(profile.TotalAdsViewed(), 1);
    EXPECT_THAT(analytics.calls, ElementsAre("started INTER ok", "viewed 1", "complete INTER ok"));

    Seconds(1.0f);
    EXPECT_TRUE(sdk.IsInterstitialReady(kInterUnit)) << "loaded again at once";
    // The ad is ready but the pause after the last interstitial still runs, so the next call must
    // be refused too.
    EXPECT_FALSE(ads.CanShowInterstitial());
    ads.ShowInterstitial();
    EXPECT_FALSE(sdk.isShowing());
    // Together with the second above this makes 30 s since the close.
    Seconds(29.0f);
    EXPECT_TRUE(ads.CanShowInterstitial());
}

TEST_F(AdsManagerTest, AnInterstitialThatFailsToShowReleasesTheCoverAndLoadsAgain) {
    SetWins(3);
    FillNext(AdKind::Interstitial, 2);
    Start();
    // The load succeeds and the display then fails, a different path from an ad that was never
    // loaded.
    sdk.ScriptShows(AdKind::Interstitial, {SimulatedShowOutcome::DisplayFailed});
    int closes = 0;
    ads.ShowInterstitial();
    // The failure is reported on a later frame and not inside ShowInterstitial, so a handler set
    // at this point still has to be called.
    ads.OnInterstitialClose = [&closes] { ++closes; };
    Frames(1);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(ads.IsBusy());
    // Nobody saw an ad, so no pause starts, and the one loaded in its place may be shown right
    // away.
    EXPECT_FALSE(ads.isBlockedByTimer());
    EXPECT_EQ(profile.TotalAdsViewed(), 0);
    EXPECT_THAT(analytics.calls, ElementsAre("started INTER failed"));
    Seconds(0.6f);
    EXPECT_TRUE(ads.CanShowInterstitial());
}

TEST_F(AdsManagerTest, AnInterstitialAskedForWhileAVideoIsOnScreenDoesNotLeaveTheGameBusy) {
    SetWins(3);
    FillNext(AdKind::Interstitial);
    FillNext(AdKind::Rewarded);
    Start();
    ads.ShowRewarded();
    // One frame into the video, so the service is busy when the next line asks for a second
    // full-screen ad.
    Frames(1);
    ads.ShowInterstitial();
    int closes = 0;
    ads.OnInterstitialClose = [&closes] { ++closes; };
    // The refusal has to come back as a close within a frame; otherwise a scene waiting behind its
    // cover would stay there.
    Frames(1);
    EXPECT_FALSE(ads.IsBusy());
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(sdk.IsInterstitialReady(kInterUnit)) << "the refused ad is kept";
}

// --- Banner ---------------------------------------------------------------------------------

struct BannerCase {
    const char* name;
    bool fills;
    int wins;
    bool shown;
    friend void PrintTo(const BannerCase& c, std::ostream* os) { *os << c.name; }
};

class AdsBannerTest : public AdsFixture, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(AdsBannerTest, TheLobbyBannerNeedsALoadedBannerAndEnoughWins) {
    const BannerCase& c = GetParam();
    SetWins(c.wins);
    // Queued before the start, because the banner is requested as part of it.
    sdk.ScriptLoads(AdKind::Banner, {c.fills});
    Start();
    EXPECT_EQ(ads.bannerIsLoaded(), c.fills);
    // Called in every case, also when the banner is not allowed, where it has to leave it hidden.
    ads.ShowBanner();
    EXPECT_EQ(sdk.bannerShown(), c.shown);
    EXPECT_EQ(ads.CanShowBanner(), c.shown);
}

// Two wins are too few and three are enough, so these rows also fix the fixture's banner level.
INSTANTIATE_TEST_SUITE_P(Banner, AdsBannerTest,
                         ::testing::Values(BannerCase{"NotLoaded", false, 5, false},
                                           BannerCase{"TooFewWins", true, 2, false},
                                           BannerCase{"LoadedAndEnoughWins", true, 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, AFailedBannerRefreshHidesTheBanner) {
    // Set before the start, so that the first refresh already uses the short interval.
    sdk.settings().bannerRefreshSeconds = 10.0f;
    SetWins(3);
    // The first load fills, the refresh after it fails, and the one after that fills again.
    sdk.ScriptLoads(AdKind::Banner, {true, false, true});
    Start();
    ads.ShowBanner();
    ASSERT_TRUE(sdk.bannerShown());
    Seconds(10.6f); // the refresh answers 10 s plus its half-second latency after the first
    EXPECT_TRUE(log.Contains("ADS: Banner load failed: "));
    EXPECT_FALSE(ads.bannerIsLoaded());
    EXPECT_FALSE(sdk.bannerShown());
    Seconds(10.6f);
    EXPECT_TRUE(ads.bannerIsLoaded()) << "the service keeps refreshing";
    EXPECT_FALSE(sdk.bannerShown()) << "until the lobby asks again";
    ads.ShowBanner();
    EXPECT_TRUE(sdk.bannerShown());
    ads.HideBanner();
    EXPECT_FALSE(sdk.bannerShown());
}

TEST_F(AdsManagerTest, WithoutAProfileNothingPacedShows) {
    // Without a profile the wins are unknown, which has to count as not enough for interstitials
    // and banners, even though both are loaded.
    ads.playerData = nullptr;
    FillNext(AdKind::Interstitial);
    FillNext(AdKind::Banner);
    FillNext(AdKind::Rewarded);
    Start();
    EXPECT_FALSE(ads.CanShowInterstitial());
    EXPECT_FALSE(ads.CanShowBanner());
    // Starts as false, so the test also fails if the handler is not called at all.
    bool paid = false;
    ads.RewardedAdsDidFinish = [&paid](bool ok) { paid = ok; };
    WatchRewarded(SimulatedShowOutcome::Completed);
    EXPECT_TRUE(paid) << "rewarded videos need no profile";
}

TEST_F(AdsManagerTest, TimersSurviveSceneLoads) {
    world.RegisterScene("Main", [](engine::World& w) { w.CreateObject("Lobby"); });
    // The first load fails and starts the 2 s timer; the retry fills.
    sdk.ScriptLoads(AdKind::Rewarded, {false, true});
    ads.Initialize();
    Frames(1);
    Seconds(0.6f);
    // The scene change only tests something while a reload is counting down, so this has to hold
    // first.
    ASSERT_GT(ads.pendingRewardedReload(), 0.0f);
    world.LoadSceneNow("Main");
    // Enough for the rest of the 2 s wait and the half second of loading. If the object with the
    // timers went away with the old scene, the retry would not come.
    Seconds(3.0f);
    EXPECT_TRUE(ads.IsRewardedAdsAvailable());
}

} // namespace

namespace {

// A service whose interstitial loads fail within the load call itself; everything else is the
// simulated service's.
class FailsAtOnce final : public Talvik::IAdSdk {
public:
    // Holds the real simulated service by reference, so that service has to outlive this object.
    explicit FailsAtOnce(Talvik::SimulatedAdSdk& inner) : _inner(inner) {}
    int interstitialLoads = 0;

    void SetSdkKey(const std::string& k) override { _inner.SetSdkKey(k); }
    void SetInitializedCallback(std::function<void()> c) override { _inner.SetInitializedCallback(std::move(c)); }
    void InitializeSdk() override { _inner.InitializeSdk(); }
    bool IsInitialized() const override { return _inner.IsInitialized(); }
    // Kept here and not passed on, so the inner service cannot answer for interstitials a second
    // time.
    void SetInterstitialCallbacks(Talvik::FullscreenAdCallbacks c) override { _interstitial = std::move(c); }
    void LoadInterstitial(const std::string& id) override {
        // Counted before the callback runs, since the callback may look at the state of this
        // object.
        ++interstitialLoads;
        // The manager hears of the failure while it is still inside its own load call. Anything it
        // resets after that call returns would wipe out the retry just scheduled.
        if (_interstitial.loadFailed) _interstitial.loadFailed(id, Talvik::AdError{204, "no fill"});
    }
    // No load here succeeds, so no interstitial is ready and showing one has nothing to do.
    bool IsInterstitialReady(const std::string&) const override { return false; }
    void ShowInterstitial(const std::string&, const std::string&, const std::string&) override {}
    void SetRewardedCallbacks(Talvik::FullscreenAdCallbacks c) override { _inner.SetRewardedCallbacks(std::move(c)); }
    void LoadRewardedAd(const std::string& id) override { _inner.LoadRewardedAd(id); }
    bool IsRewardedAdReady(const std::string& id) const override { return _inner.IsRewardedAdReady(id); }
    void ShowRewardedAd(const std::string& id, const std::string& p, const std::string& d) override {
        _inner.ShowRewardedAd(id, p, d);
    }
    void SetBannerCallbacks(Talvik::BannerAdCallbacks c) override { _inner.SetBannerCallbacks(std::move(c)); }
    void CreateBanner(const std::string& id, Talvik::BannerPosition p) override { _inner.CreateBanner(id, p); }
    void SetBannerBackgroundColor(const std::string& id, const glm::vec4& c) override {
        _inner.SetBannerBackgroundColor(id, c);
    }
    void ShowBanner(const std::string& id) override { _inner.ShowBanner(id); }
    void HideBanner(const std::string& id) override { _inner.HideBanner(id); }

private:
    Talvik::SimulatedAdSdk& _inner;
    // The manager's handlers; loadFailed is the only one this class calls.
    Talvik::FullscreenAdCallbacks _interstitial;
};

// Built by hand and not on the fixture, because the manager has to be given the wrapper as its
// service.
TEST(AdsManagerRetry, AnInterstitialLoadThatFailsAtOnceIsStillRetried) {
    engine::LogCapture log;
    engine::World world;
    engine::MemoryStore store;
    Talvik::PlayerData profile{store};
    // Declared in this order because the wrapper refers to the inner service and the manager to
    // the wrapper; they are destroyed in reverse.
    Talvik::SimulatedAdSdk inner{ScriptedService()};
    FailsAtOnce sdk{inner};
    Talvik::AdsManager ads{sdk, Account()};
    ads.playerData = &profile;
    // The pump is given the inner service and not the wrapper, since the inner one does the
    // initialising and the wrapper only passes that on.
    ads.CreateTimersObject(world).AddComponent<Talvik::SimulatedAdSdkPump>().sdk = &inner;
    ads.Initialize();
    // This one step finishes the initialisation and makes the first load, which fails on the spot.
    world.Step(0.05f);
    ASSERT_EQ(sdk.interstitialLoads, 1);
    EXPECT_NEAR(ads.pendingInterstitialReload(), 2.0f, 0.05f);
    // 50 steps of 0.05 s are 2.5 s: past the first wait of 2 s but short of the 4 s that follow
    // the second failure, so exactly one retry is expected.
    for (int i = 0; i < 50; ++i) world.Step(0.05f);
    EXPECT_EQ(sdk.interstitialLoads, 2);
}

} // namespace
