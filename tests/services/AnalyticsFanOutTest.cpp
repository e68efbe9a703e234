// The analytics front: what each report hands to each back-end, in which order and with which values.
#include "AnalyticsTestSupport.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"
#include "game/profile/PlayerData.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/NetworkManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace AnalyticsTest {
namespace {

using Talvik::AdInfo;
using Talvik::PlayerData;
using Talvik::PlayerParameterType;

// Every test drives the static front, which forwards each report to the five recorders held here.
// The recorders share one timeline, so a test can check the order across back-ends as well as the
// values each one kept. SetUp attaches them but leaves the parameter back-end's start-up check
// pending. Tests that need its ordinary events call Ready first.
class AnalyticsFanOut : public ::testing::Test {
protected:
    void SetUp() override { AnalyticsManager::Initialize(Backends(), clock, store); }
    // Both the front and the reachability provider are static and outlive the fixture. Shutdown
    // runs while the recorders, clock and store still exist, and clearing the provider keeps one
    // test's connection state out of the next.
    void TearDown() override {
        AnalyticsManager::Shutdown();
        NetworkManager::SetReachabilityProvider(nullptr);
    }

    // The pointers follow the member order of AnalyticsBackends, and the fixture keeps ownership.
    // A back-end may also be left null, as other tests do when they need just one.
    AnalyticsBackends Backends() {
        return {&progression, &json, &param, &social, &attribution};
    }
    // The parameter back-end is past its start-up check and the timeline is empty.
    void Ready() {
        // Completing the check makes the parameter back-end record its own game_start. The
        // timeline is therefore cleared afterwards, while param's records are kept, so tests count
        // them from a saved size or skip the first entry.
        param.CompleteCheck();
        timeline.Clear();
        progression.records.clear();
        json.records.clear();
    }
    // The values go through the store because LoadData is what brings them into the profile. The
    // win counter names the level sent to the back-ends: win 3 gives "Level_3". The separate level
    // counter shows up in the log line of a failed level.
    void Profile(int win, int attempt, int level = 1) {
        store.SetInt("current_win", win);
        store.SetInt("current_attempt", attempt);
        store.SetInt("current_lvl", level);
        profile.LoadData();
    }

    engine::LogCapture log;
    // Declared before the recorders because members are built in declaration order and each
    // recorder is constructed from this object. The store precedes the profile for the same
    // reason.
    Timeline timeline;
    RecordingProgression progression{timeline};
    RecordingJson json{timeline};
    RecordingParam param{timeline};
    RecordingSocial social{timeline};
    RecordingAttribution attribution{timeline};
    engine::ManualClock clock;
    engine::MemoryStore store;
    PlayerData profile{store};
};

// The format is upper case on purpose, so a test can tell that ad_type was lower-cased to
// "rewarded", while the mixed-case network name has to arrive unchanged.
AdInfo Rewarded(const std::string& unit = "rv-unit") {
    AdInfo ad;
    ad.adUnitIdentifier = unit;
    ad.adFormat = "REWARDED";
    ad.networkName = "NetA";
    ad.networkPlacement = "placement-7";
    return ad;
}

// SetUp has already run Initialize, so the test only reads the result. The progression start is
// the one that shows in the timeline; the parameter check and the social calls are seen through
// the recorders' counters.
TEST_F(AnalyticsFanOut, InitializeStartsEveryBackEndOnce) {
    EXPECT_EQ(timeline.Snapshot(), (std::vector<std::string>{"progression:init"}));
    EXPECT_EQ(param.checks, 1);
    EXPECT_EQ(social.inits, 1);
    EXPECT_EQ(social.activations, 1);
    EXPECT_TRUE(log.Contains("LOGGER: social SDK initialised"));
}

// SetUp accounts for the first social start, so the count must stay at 1 when Initialize runs
// again with the SDK already up. The second half swaps in a recorder whose start fails, and
// activation must then not follow.
TEST_F(AnalyticsFanOut, SocialSdkAlreadyUpIsNotStartedAgainAndAFailureIsLogged) {
    AnalyticsManager::Shutdown();
    social.initialized = true;
    AnalyticsManager::Initialize(Backends(), clock, store);
    EXPECT_EQ(social.inits, 1);

    AnalyticsManager::Shutdown();
    RecordingSocial failing{timeline};
    failing.initSucceeds = false;
    AnalyticsBackends b = Backends();
    b.social = &failing;
    AnalyticsManager::Initialize(b, clock, store);
    EXPECT_EQ(failing.activations, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "LOGGER: social SDK failed to initialise"));
}

// The timeline is compared exactly, so a missing, extra or reordered call fails the case. The log
// lines are only searched for, and an empty list means that the case makes no claim about logging.
struct FanOutCase {
    const char* name;
    int win, attempt;
    // Takes the profile because the level reports read the win and attempt counters from it. The
    // other reports ignore the argument.
    std::function<void(PlayerData&)> report;
    std::vector<std::string> timeline;
    std::vector<std::string> logLines;
};

TEST_F(AnalyticsFanOut, EachReportReachesTheBackEndsInOrder) {
    // Two pairs of rows show the branches. On attempt 1 the JSON queue is flushed right after
    // level_start; on attempt 2 a restart event is added and the single flush moves behind it.
    // Completing win 1 also sends the social tutorial event, between the JSON flush and the
    // parameter event, while completing win 4 does not.
    const std::vector<FanOutCase> cases = {
        {"game start", 1, 1, [](PlayerData&) { AnalyticsManager::OnGameStart(); },
         {"progression:game_start", "progression:subscribe_revenue", "json:game_start"}, {"LOGGER: game_start"}},
        {"main menu", 1, 1, [](PlayerData&) { AnalyticsManager::OnMainMenuShow(); },
         {"progression:main_menu", "json:main_menu", "param:main_menu"}, {"LOGGER: main_menu"}},
        {"skins screen", 1, 1, [](PlayerData&) { AnalyticsManager::OnSkinsScreenShow(); },
         {"progression:skins_menu"}, {"LOGGER: skins"}},
        {"skin set", 1, 1, [](PlayerData&) { AnalyticsManager::OnSkinSet(7); }, {"json:skin_set"}, {"LOGGER: skin_set 7"}},
        {"first attempt", 3, 1, [](PlayerData& p) { AnalyticsManager::OnLevelStart(p); },
         {"progression:Level_3", "json:level_start", "json:flush", "param:level_start"}, {"LOGGER: level_start: 3"}},
        {"second attempt", 3, 2, [](PlayerData& p) { AnalyticsManager::OnLevelStart(p); },
         {"progression:Level_3", "json:level_start", "param:level_start", "json:restart", "json:flush", "param:restart"},
         {"LOGGER: level_start: 3", "LOGGER: restart: 3"}},
        {"complete, first level", 1, 1, [](PlayerData& p) { AnalyticsManager::OnLevelComplete(p, 2); },
         {"progression:Level_1", "json:level_complete", "json:flush", "social:tutorial_completed", "param:level_complete"},
         {"LOGGER: social tutorial completion sent"}},
        {"complete, later level", 4, 1, [](PlayerData& p) { AnalyticsManager::OnLevelComplete(p, 1); },
         {"progression:Level_4", "json:level_complete", "json:flush", "param:level_complete"}, {}},
        {"failed", 4, 1, [](PlayerData& p) { AnalyticsManager::OnLevelFailed(p, 5, false); },
         {"progression:Level_4", "json:fail", "param:fail"}, {}},
        {"coins spent", 1, 1, [](PlayerData&) { AnalyticsManager::SoftSpend("upgrade_powerups", "2", 150, 3); },
         {"progression:resource", "json:currency_spent", "param:currency_spent"}, {}},
        {"coins gained", 1, 1, [](PlayerData&) { AnalyticsManager::SoftGained("level_reward", 40, 7); },
         {"progression:resource", "json:currency_gained", "param:currency_gained"}, {"Soft gained: level_reward, 40, 7"}},
        {"ads reward", 1, 1, [](PlayerData&) { AnalyticsManager::OnAdsReward("skin_unlock", "4", 2); },
         {"json:ads_reward"}, {"OnAdsReward: skin_unlock: 4: 2"}},
        {"play time", 1, 1, [](PlayerData&) { AnalyticsManager::OnPlaytimeUpdate(3); },
         {"progression:total_playtime", "json:total_playtime"}, {}},
    };
    // Without the completed check the parameter back-end would drop these events, and each
    // "param:" entry expected in the table would be missing.
    Ready();
    for (const FanOutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Profile(c.win, c.attempt);
        // The front and the recorders live through all the cases, so the timeline and log are
        // emptied just before the report. What is compared then comes from that one call.
        timeline.Clear();
        log.Clear();
        c.report(profile);
        EXPECT_EQ(timeline.Snapshot(), c.timeline);
        for (const std::string& line : c.logLines) EXPECT_TRUE(log.Contains(line)) << line;
    }
}

// Four reports are made before the check completes and only the ad event gets through. Completion
// then sends game_start by itself, and the next main_menu is accepted. The final count of three
// shows that the earlier main_menu and level_start were dropped rather than queued for later.
TEST_F(AnalyticsFanOut, ParamBackEndDropsAllButAdEventsUntilItsStartupCheckCompletes) {
    Profile(2, 1);
    AnalyticsManager::OnGameStart();
    AnalyticsManager::OnMainMenuShow();
    AnalyticsManager::OnLevelStart(profile);
    AnalyticsManager::OnAdsStarted(Rewarded(), true);
    // ASSERT rather than EXPECT, because the next line indexes the first record and must not run
    // on an empty list.
    ASSERT_EQ(param.Records().size(), 1u);
    EXPECT_EQ(param.Records()[0].name, "video_ads_started");
    EXPECT_FALSE(AnalyticsManager::paramReporterReady());

    // A status of unavailable still enables collection and marks the reporter ready: the front
    // waits for the check to finish, not for it to succeed.
    param.CompleteCheck(DependencyStatus::UnavailableOther); // whatever the status
    EXPECT_TRUE(param.collectionEnabled);
    EXPECT_TRUE(AnalyticsManager::paramReporterReady());
    AnalyticsManager::OnMainMenuShow();
    const auto records = param.Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].name, "game_start");
    EXPECT_EQ(records[2].name, "main_menu");
}

// The main thread keeps reporting while the worker completes the check, so the switch from
// dropping to sending happens in the middle of a stream of events. How many main_menu events get
// through depends on scheduling, so the test does not check that number.
TEST_F(AnalyticsFanOut, StartupCheckMayCompleteOnAnotherThreadWhileEventsAreSent) {
    std::atomic<bool> stop{false};
    // The worker waits until a check is pending. The stop flag bounds that wait, so the join below
    // cannot hang if no check was ever requested.
    std::thread worker([&] {
        while (!stop.load() && !param.HasPending()) std::this_thread::yield();
        param.CompleteCheck();
    });
    // The loop ends as soon as the reporter is ready, or after 2000 reports if the worker is slow.
    // Either way the join follows, so readiness is asserted only after CompleteCheck has returned.
    for (int i = 0; i < 2000 && !AnalyticsManager::paramReporterReady(); ++i) AnalyticsManager::OnMainMenuShow();
    stop = true;
    worker.join();
    EXPECT_TRUE(AnalyticsManager::paramReporterReady());
    // The test never calls OnGameStart, so the one game_start expected here comes from the
    // completion itself. A second one would mean that completion was handled twice.
    int gameStarts = 0;
    for (const ParamRecord& r : param.Records()) gameStarts += r.name == "game_start";
    EXPECT_EQ(gameStarts, 1);
}

// The recorder still holds the completion callback after Shutdown. Running it late must neither
// enable collection nor send the game_start that normally goes with completion.
TEST_F(AnalyticsFanOut, ACheckCompletingAfterShutdownSendsNothing) {
    AnalyticsManager::Shutdown();
    param.CompleteCheck();
    EXPECT_TRUE(param.Records().empty());
    EXPECT_FALSE(param.collectionEnabled);
}

TEST_F(AnalyticsFanOut, LevelTimeIsRoundedHalfToEvenSecondsPerBackEnd) {
    struct Case {
        double elapsed;
        int expected;
    };
    // The two halves settle the rounding rule: 42.5 goes down to 42 and 43.5 goes up to 44, each
    // to the even neighbour. Rounding halves up would give 43 for the first. The .5 values are
    // exact in binary, so the subtraction from the base of 100 does not disturb them.
    const Case cases[] = {{41.4, 41}, {42.5, 42}, {43.5, 44}, {0.2, 0}, {119.99, 120}};
    Ready();
    // Win 3 and level counter 8 differ on purpose. The completion's fields and its log line must
    // all say 3, unlike the log line of a failed level, which uses the level counter.
    Profile(3, 1, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        // Starting at 100 instead of 0 shows that the time is the difference between two clock
        // readings and not the reading at completion.
        clock.SetRealSeconds(100.0);
        AnalyticsManager::OnLevelStart(profile);
        clock.SetRealSeconds(100.0 + c.elapsed);
        // Cleared after OnLevelStart, which adds records of its own, so that the single record
        // asserted below is the completion. Param is measured by its size at this point instead.
        progression.records.clear();
        json.records.clear();
        const std::size_t paramBefore = param.Records().size();
        log.Clear();
        AnalyticsManager::OnLevelComplete(profile, 2);

        EXPECT_EQ(AnalyticsManager::levelTime(), c.expected);
        ASSERT_EQ(progression.records.size(), 1u);
        EXPECT_EQ(progression.records[0].status, ProgressionStatus::Complete);
        EXPECT_EQ(progression.records[0].name, "Level_3");
        EXPECT_EQ(progression.records[0].fields, (AnalyticsFields{{"place", 2}, {"time_spent", c.expected}}));
        ASSERT_EQ(json.records.size(), 1u);
        EXPECT_EQ(json.records[0].fields, (AnalyticsFields{{"level", 3}, {"time_spent", c.expected}}));
        const auto records = param.Records();
        ASSERT_EQ(records.size(), paramBefore + 1);
        // The parameter back-end takes whole numbers as std::int64_t while the other two take int.
        // The expected values spell out the type because an equal number held in a different type
        // would not compare equal.
        EXPECT_EQ(records.back().params,
                  (AnalyticsParams{{"level", std::int64_t{3}}, {"time_spent", std::int64_t{c.expected}}}));
        EXPECT_TRUE(log.Contains("LOGGER: level_complete: level = 3, time_spent = " + std::to_string(c.expected)));
    }
}

// The win counter is 4 and the level counter 9. The back-ends must receive 4, but the log line
// must say 9. The time is 15 - 10 = 5 seconds.
TEST_F(AnalyticsFanOut, FailedLevelCarriesTheReasonAndLogsTheLevelCounter) {
    Ready();
    Profile(4, 1, 9);
    clock.SetRealSeconds(10.0);
    AnalyticsManager::OnLevelStart(profile);
    clock.SetRealSeconds(15.0);
    // Both failures follow one OnLevelStart, and both report 5 seconds, so reporting a failure
    // must not reset the start time.
    for (bool byTail : {true, false}) {
        const std::string reason = byTail ? "tail_crush" : "head_crush";
        SCOPED_TRACE(reason);
        json.records.clear();
        progression.records.clear();
        log.Clear();
        AnalyticsManager::OnLevelFailed(profile, 6, byTail);
        EXPECT_TRUE(log.Contains("LOGGER: fail: level = 9, time_spent = 5"));
        ASSERT_EQ(progression.records.size(), 1u);
        EXPECT_EQ(progression.records[0].status, ProgressionStatus::Fail);
        EXPECT_EQ(progression.records[0].name, "Level_4");
        EXPECT_EQ(progression.records[0].fields, (AnalyticsFields{{"place", 6}, {"time_spent", 5}}));
        ASSERT_EQ(json.records.size(), 1u);
        EXPECT_EQ(json.records[0].fields, (AnalyticsFields{{"level", 4}, {"reason", reason}, {"time_spent", 5}}));
        // Reads the last record because param's list is not cleared between the two passes.
        EXPECT_EQ(param.Records().back().params,
                  (AnalyticsParams{{"level", std::int64_t{4}}, {"reason", reason}, {"time_spent", std::int64_t{5}}}));
    }
}

// Spending becomes a sink and gaining a source in the progression back-end, with the coins as the
// amount. JSON and parameter events carry the same figures under keys of their own: 150 is "price"
// when spent, whereas 40 is "amount" when gained.
TEST_F(AnalyticsFanOut, CoinsSpentAndGainedKeepTypesAndParameterOrder) {
    Ready();
    AnalyticsManager::SoftSpend("upgrade_powerups", "2", 150, 3);
    AnalyticsManager::SoftGained("offline_reward", 40, 7);

    ASSERT_EQ(progression.records.size(), 2u);
    const ProgressionRecord& sink = progression.records[0];
    EXPECT_EQ(sink.flow, ResourceFlow::Sink);
    EXPECT_EQ(sink.currency, "coins");
    EXPECT_EQ(sink.amount, 150);
    EXPECT_EQ(sink.itemType, "upgrade_powerups");
    EXPECT_EQ(sink.itemId, "2");
    const ProgressionRecord& source = progression.records[1];
    EXPECT_EQ(source.flow, ResourceFlow::Source);
    EXPECT_EQ(source.amount, 40);
    EXPECT_EQ(source.itemType, "offline_reward");
    // A gain has no item of its own, so the count 7, turned into text, serves as the item id. A
    // spend uses the item passed in, "2".
    EXPECT_EQ(source.itemId, "7");

    ASSERT_EQ(json.records.size(), 2u);
    EXPECT_EQ(json.records[0].fields, (AnalyticsFields{{"currency", std::string("coins")},
                                                       {"type", std::string("upgrade_powerups")},
                                                       {"item", std::string("2")},
                                                       {"price", 150},
                                                       {"count", 3}}));
    EXPECT_EQ(json.records[1].fields, (AnalyticsFields{{"currency", std::string("coins")},
                                                       {"source", std::string("offline_reward")},
                                                       {"amount", 40},
                                                       {"count", 7}}));
    const auto records = param.Records();
    ASSERT_EQ(records.size(), 3u); // game_start first
    EXPECT_EQ(records[1].params, (AnalyticsParams{{"currency", std::string("coins")},
                                                  {"type", std::string("upgrade_powerups")},
                                                  {"item", std::string("2")},
                                                  {"price", std::int64_t{150}},
                                                  {"count", std::int64_t{3}}}));
    EXPECT_EQ(records[2].params, (AnalyticsParams{{"currency", std::string("coins")},
                                                  {"source", std::string("offline_reward")},
                                                  {"amount", std::int64_t{40}},
                                                  {"count", std::int64_t{7}}}));
}

// Each upgrade type is reported in two ways. Paid with coins, it is a spend whose item id is the
// number 4 as text, priced 300 with count 11. Paid by watching an ad, it becomes an ads_reward
// event with the same item type and a price of 1.
TEST_F(AnalyticsFanOut, UpgradesMapTheirParameterToAnItemType) {
    struct Case {
        PlayerParameterType type;
        const char* itemType;
    };
    const Case cases[] = {{PlayerParameterType::SpeedPowerupDuration, "upgrade_powerups"},
                          {PlayerParameterType::MagnetDuration, ""},
                          {PlayerParameterType::OfflineCoins, "upgrade_offline_coins"},
                          {PlayerParameterType::StartPower, "upgrade_start_power"}};
    Ready();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemType);
        progression.records.clear();
        json.records.clear();
        AnalyticsManager::OnUpgrade(c.type, 4, 300, 11);
        ASSERT_EQ(progression.records.size(), 1u);
        EXPECT_EQ(progression.records[0].itemType, c.itemType);
        EXPECT_EQ(progression.records[0].itemId, "4");
        EXPECT_EQ(progression.records[0].amount, 300);
        ASSERT_EQ(json.records.size(), 1u);
        EXPECT_EQ(json.records[0].fields.at("count"), AnalyticsValue{11});

        // OnUpgrade has just left a JSON record. Clearing it lets the size check prove that the ad
        // variant sends exactly one event.
        json.records.clear();
        AnalyticsManager::OnUpgrdadeForRV(c.type, 5);
        ASSERT_EQ(json.records.size(), 1u);
        EXPECT_EQ(json.records[0].name, "ads_reward");
        EXPECT_EQ(json.records[0].fields, (AnalyticsFields{{"type", std::string(c.itemType)},
                                                           {"item", std::string("5")},
                                                           {"price", 1}}));
    }
}

// Ready is not called, because ad events reach the parameter back-end even before its check
// completes. Passing false as the result must give "fail" in the fields and "False" in the log
// line.
TEST_F(AnalyticsFanOut, AdFieldsAreLowerCasedWithTheConnectionPerBackEnd) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online);
        // The lambda copies the flag because the front calls it later through the static provider.
        // Carrier data stands for the online case, so a mobile connection has to count as
        // internet.
        NetworkManager::SetReachabilityProvider([online] {
            return online ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
        });
        progression.records.clear();
        json.records.clear();
        const std::size_t before = param.Records().size();
        AnalyticsManager::OnAdsStarted(Rewarded(), false);

        // The progression and JSON back-ends receive identical fields with the connection as a
        // bool. The parameter back-end gets the same fact as the integer 1 or 0.
        const AnalyticsFields fields{{"ad_type", std::string("rewarded")},
                                     {"placement", std::string("placement-7")},
                                     {"result", std::string("fail")},
                                     {"internet", online},
                                     {"ad_network", std::string("NetA")}};
        ASSERT_EQ(progression.records.size(), 1u);
        EXPECT_EQ(progression.records[0].name, "video_ads_started");
        EXPECT_EQ(progression.records[0].fields, fields);
        ASSERT_EQ(json.records.size(), 1u);
        EXPECT_EQ(json.records[0].fields, fields);
        const auto records = param.Records();
        ASSERT_EQ(records.size(), before + 1);
        EXPECT_EQ(records.back().params, (AnalyticsParams{{"ad_type", std::string("rewarded")},
                                                          {"placement", std::string("placement-7")},
                                                          {"result", std::string("fail")},
                                                          {"internet", std::int64_t{online ? 1 : 0}},
                                                          {"ad_network", std::string("NetA")}}));
        EXPECT_TRUE(log.Contains("ADS Started: " + Rewarded().ToString() + ", result = False"));
    }
}

// A start arms its ad unit and the first completion for that unit uses it up. In "reward then
// close" the close therefore adds nothing after the reward. A start that failed to display still
// arms the unit, and a completion for "rv" while "inter" is armed is ignored without disarming
// "inter".
TEST_F(AnalyticsFanOut, EachStartedAdYieldsAtMostOneCompletion) {
    struct Step {
        bool started; // else completed
        const char* unit;
        bool result;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> json; // event:result
    };
    const std::vector<Case> cases = {
        {"reward then close", {{true, "rv", true}, {false, "rv", true}, {false, "rv", false}},
         {"video_ads_started:success", "video_ads_complete:success"}},
        {"closed early", {{true, "rv", true}, {false, "rv", false}},
         {"video_ads_started:success", "video_ads_complete:fail"}},
        {"failed to display, later completed", {{true, "rv", false}, {false, "rv", true}, {false, "rv", true}},
         {"video_ads_started:fail", "video_ads_complete:success"}},
        {"completion without a start", {{false, "rv", true}}, {}},
        {"another unit's completion", {{true, "inter", true}, {false, "rv", true}, {false, "inter", true}},
         {"video_ads_started:success", "video_ads_complete:success"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarts the front so that each case runs in a session of its own and begins without a
        // start of its own on record.
        AnalyticsManager::Shutdown();
        AnalyticsManager::Initialize(Backends(), clock, store);
        json.records.clear();
        log.Clear();
        for (const Step& s : c.steps) {
            if (s.started)
                AnalyticsManager::OnAdsStarted(Rewarded(s.unit), s.result);
            else
                AnalyticsManager::OnAdsComplete(Rewarded(s.unit), s.result);
        }
        std::vector<std::string> got;
        // Joins the event name and its result, so one list comparison covers order, number and
        // outcome. The result must be held as a string, or std::get throws.
        for (const JsonRecord& r : json.records) got.push_back(r.name + ":" + std::get<std::string>(r.fields.at("result")));
        EXPECT_EQ(got, c.json);
        std::size_t completeLines = 0;
        // Searching backwards from position 0 can match only at the start of the text, which makes
        // this a prefix test. The comparison adds 1 or 0 to the count.
        for (const engine::LogEntry& e : log.Entries()) completeLines += e.text.rfind("ADS Complete: ", 0) == 0;
        // Each case that sends anything sends one start and one completion. Two events therefore
        // mean one completion line, and ignored completions must not be logged either.
        EXPECT_EQ(completeLines, c.json.size() >= 2 ? 1u : 0u);
    }
}

TEST_F(AnalyticsFanOut, AdsViewedMilestonesGoToAttributionOnly) {
    struct Case {
        int count;
        const char* event; // nullptr: nothing
    };
    // The counts next to the milestones, 4, 6 and 31, show that the match is exact and not "at
    // least". Zero is included because it is a multiple of every step yet must send nothing.
    const Case cases[] = {{4, nullptr}, {5, "ads_viewed_5"}, {6, nullptr}, {10, "ads_viewed_10"},
                          {20, "ads_viewed_20"}, {30, "ads_viewed_30"}, {31, nullptr}, {0, nullptr}};
    Ready();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        timeline.Clear();
        attribution.events.clear();
        attribution.valueCounts.clear();
        log.Clear();
        AnalyticsManager::OnAdsViewed(c.count);
        if (c.event == nullptr) {
            EXPECT_TRUE(timeline.Snapshot().empty());
            EXPECT_TRUE(log.Entries().empty());
        } else {
            EXPECT_EQ(timeline.Snapshot(), (std::vector<std::string>{std::string("attribution:") + c.event}));
            // One entry of zero means that the event went out once and carried no values.
            EXPECT_EQ(attribution.valueCounts, (std::vector<std::size_t>{0}));
            EXPECT_TRUE(log.Contains(std::string("ADS: ") + c.event));
        }
    }
}

// Uses no fixture, so Initialize is not called and the front has neither back-ends nor a store.
// The local store only feeds the profile, which is why OnGameStart must leave no launch date in
// it.
TEST(AnalyticsManagerAlone, ReportsWithoutBackEndsOnlyLog) {
    engine::LogCapture log;
    engine::MemoryStore store;
    PlayerData profile{store};
    store.SetInt("current_win", 6);
    profile.LoadData();
    AnalyticsManager::OnLevelStart(profile);
    AnalyticsManager::OnLevelComplete(profile, 1);
    AnalyticsManager::OnAdsViewed(5);
    AnalyticsManager::OnGameStart();
    EXPECT_TRUE(log.Contains("LOGGER: level_start: 6"));
    EXPECT_FALSE(store.HasKey("GAME_LAUNCH_DATE"));
}

} // namespace
} // namespace AnalyticsTest
