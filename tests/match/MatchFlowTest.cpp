// Whole matches through the match controller: a level template with hand-placed spawn zones, the
// match screen shown, explicit ticks, kills scripted as the registry receives them.
#include "CaseNames.h"
#include "MatchFixture.h"

#include "engine/core/Log.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/match/DMGameController.h"
#include "game/match/DeathMatchTimer.h"
#include "game/match/GameBalance.h"
#include "game/match/GameLevelMono.h"
#include "game/match/SessionTimer.h"
#include "game/pickups/DeathMatchUnitsSpawner.h"
#include "engine/store/MemoryStore.h"
#include "game/pickups/PowerupsController.h"
#include "game/pickups/PowerupsSettings.h"
#include "game/profile/PlayerData.h"
#include "game/profile/PlayerLevelups.h"
#include "game/pickups/TemplatesList.h"
#include "game/ui/GameMessagesManager.h"
#include "game/units/InputReset.h"
#include "game/units/SmoothFollow.h"

#include <functional>
#include <gtest/gtest.h>

namespace matchtest {
namespace {

// Stands in for the lobby: the message manager is pointed at it, so a request for the results
// screen ends up in this list instead of opening anything.
class RecordingScreens : public IScreensController {
public:
    std::vector<ScreenType> shown;
    void ShowScreen(ScreenType type) override { shown.push_back(type); }
};

class FixedDifficulty : public IBotsDifficulty {
public:
    // Bots wake half a second into the match, which is why the start test waits 0.6 s before it
    // looks at their brains.
    float activation = 0.5f;
    float stupid = 0.0f;
    bool boosters = false;
    float GetBotsActivationTime() const override { return activation; }
    float GetBotsStupidTime() const override { return stupid; }
    bool GetUseBotsBoostersOnStart() const override { return boosters; }
};

// Drives a whole match without the real scene. The constructor prepares the assets and unit
// templates, Build makes the scene objects, the first tick lets the controller create the level
// and its units, and showing the match screen starts play. A test changes zones, balance or
// boosters before Build, and controller fields between Build and the first tick.
class MatchFlow : public ::testing::Test {
protected:
    GameBalance balance;
    TemplatesList pools;
    TemplatesList unitTemplates;
    DeathMatchTimer clock;
    GameMessagesManager messages;
    RecordingScreens screens;
    FixedDifficulty difficulty;
    ScriptableEvent resultsShown{"results shown"};
    ScriptableEvent gameEnd{"game end"};
    // One asset shared by the player's unit and the InputReset component, so a test can set an
    // axis here and see it cleared when the match ends.
    std::shared_ptr<InputControls> playerInput = std::make_shared<InputControls>();
    // Owns the bots' input assets. BuildUnit hands the unit a raw pointer and the returned Unit
    // dies with the template's lambda, so without this list the pointer would dangle.
    std::vector<std::shared_ptr<InputControls>> botInputs;
    PowerupsSettings boosters;
    // One unit is spawned per zone: three zones give the player and two bots, two zones leave a
    // single bot. The pool template reads the list when it runs, so edits made before Build take
    // effect.
    std::vector<glm::vec3> zones{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}};
    // Declared after the assets above, so the scene goes first.
    Pool pool;

    DMGameController* controller = nullptr;
    RecordingUI* ui = nullptr;
    SmoothFollow* camera = nullptr;

    MatchFlow() {
        // Levels 1 to 100 map to pool id 1, the id under which Build registers the level template.
        // Changing one without the other leaves the match without a level.
        balance.worlds = {{1, 100, 1}};
        messages.SetLobbyController(&screens);
        clock.matchTime = 120.0f;
        // Templates capture this and run later, when the spawner makes units, so they see the
        // fixture's state at that moment and not at construction.
        unitTemplates.templates.push_back({1, engine::ObjectTemplate("player", [this](engine::GameObject& root) {
                                               Unit u = BuildUnit(root, pool.assets, false, playerInput);
                                               u.agent->powerupsController = &root.AddComponent<PowerupsController>();
                                               u.agent->powerupsController->settings = &boosters;
                                               u.agent->powerupsController->moveableBody = u.mover;
                                           })});
        unitTemplates.templates.push_back({2, engine::ObjectTemplate("bot", [this](engine::GameObject& root) {
                                               botInputs.push_back(std::make_shared<InputControls>());
                                               Unit u = BuildUnit(root, pool.assets, true, botInputs.back());
                                               u.agent->powerupsController = &root.AddComponent<PowerupsController>();
                                               u.agent->powerupsController->settings = &boosters;
                                               u.agent->powerupsController->moveableBody = u.mover;
                                           })});
    }

    // Builds the scene: level template, match screen, camera, controller. The first tick sets it up.
    void Build() {
        pools.templates.push_back({1, engine::ObjectTemplate("pool", [this](engine::GameObject& root) {
                                       auto& level = root.AddComponent<GameLevelMono>();
                                       auto& spawner = root.AddComponent<DeathMatchUnitsSpawner>();
                                       // The spawner must not fill the pool by itself; the
                                       // controller asks for the units during its set-up.
                                       spawner.spawnOnStart = false;
                                       spawner.objectsRoot = &root.transform();
                                       spawner.unitsTemplates = &unitTemplates;
                                       for (const glm::vec3& z : zones) spawner.settings.spawnZones.push_back({z, 1.0f});
                                       level.agentsSpawner = &spawner;
                                   })});
        // The scope stays open to the end of Build, which holds back the creation hooks until
        // every reference below is assigned. Closing it earlier would let the controller check its
        // required fields while they are still null.
        engine::World::BuildScope scope(pool.world);
        auto& uiObject = pool.world.CreateObject("match screen");
        ui = &uiObject.AddComponent<RecordingUI>();
        ui->controller = &pool.assets.uiController;
        ui->gameMessagesManager = &messages;
        auto& cameraObject = pool.world.CreateObject("camera");
        camera = &cameraObject.AddComponent<SmoothFollow>();
        auto& root = pool.world.CreateObject("game");
        auto& levelRoot = pool.world.CreateObject("level root");
        controller = &root.AddComponent<DMGameController>();
        controller->gameUI = ui;
        controller->playerCamera = camera;
        controller->dmController = &pool.assets.dmController;
        controller->botsDifficulty = &difficulty;
        controller->sessionTimer = &root.AddComponent<SessionTimer>();
        controller->dmTimer = &clock;
        controller->gameEndTimer = &root.AddComponent<TimerBehaviour>();
        controller->additionalSpawnTimer = &root.AddComponent<TimerBehaviour>();
        controller->gameLevelRoot = &levelRoot.transform();
        controller->gameBalance = &balance;
        controller->poolsList = &pools;
        controller->gameEndEvent = &gameEnd;
        controller->onGameCompleteUIEnable = &resultsShown;
        auto& reset = root.AddComponent<InputReset>();
        reset.inputControls = playerInput.get();
        controller->inputReset = &reset;
        // Off by default so power and speed start plain. A test that wants boosters must switch
        // this on after Build, because Build overwrites it.
        controller->useBoosterOnStart = false;
        ui->gameController = controller;
        if (miswire) miswire(*controller);
    }
    // Runs at the end of Build, before any creation hook.
    std::function<void(DMGameController&)> miswire;

    // The order matters: the tick creates the level and units, and only then may Show start the
    // match on them. Tests that need to change the controller first repeat these steps by hand.
    void SetUpAndStart() {
        Build();
        pool.Ticks(1);
        ui->Init();
        ui->Show();
    }

    // Looks the agent up among those still alive. A killed agent leaves this registry, so its id
    // makes at() throw; use Rec for the dead, whose statistics stay.
    DeathMatchAgent& Agent(int id) { return *pool.assets.dmController.GetAgents().at(id); }
    DeathMatchAgent* Player() { return controller->player()->GetComponent<DeathMatchAgent>(); }
    const DeathMatchGameStatistics::AgentStatistics& Rec(int id) { return pool.assets.stats.GetBattleStats().at(id); }
    // A contact as the movers or the toy sweep report it; resolved in the next physics tick.
    void Contact(int winner, int loser, int headToHead) {
        // This call only queues the contact. The tick that follows resolves it, so a kill and its
        // consequences can be checked as soon as Contact returns. A headToHead of 0 means a tail
        // kill.
        pool.assets.dmController.OnTailCollision(winner, loser, headToHead);
        pool.Ticks(1);
    }
    int ResultsRequests() const {
        int n = 0;
        for (ScreenType t : screens.shown) n += t == ScreenType::LevelCompleted ? 1 : 0;
        return n;
    }
};

// A controller whose template forgot required references says which, switches itself off and neither
// sets a level up nor starts a match when asked to.
TEST_F(MatchFlow, MissingRequiredReferencesAreNamedAndSwitchTheControllerOff) {
    // Capturing starts before Build so that errors logged during creation are caught too.
    engine::LogCapture log;
    miswire = [](DMGameController& c) {
        // Two fields are cleared to show that the check reports each one and does not stop at the
        // first.
        c.dmController = nullptr;
        c.poolsList = nullptr;
    };
    Build();
    pool.Ticks(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "DMGameController on 'game': required field 'dmController' is not set; switched off"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "required field 'poolsList' is not set"));
    EXPECT_FALSE(controller->enabled());
    EXPECT_EQ(controller->player(), nullptr);
    // Called directly, since a switched-off component still receives plain method calls. Both must
    // return without touching the null references.
    controller->OnLevelStart();
    controller->OnAgentKill(0);
    EXPECT_FALSE(controller->gameStarted());
}

TEST_F(MatchFlow, SetUpSpawnsThePlayerFirstAndTheCameraFollowsIt) {
    Build();
    pool.Ticks(1);
    // Set-up alone must leave the match waiting: units, statistics records and camera target exist
    // after one tick, yet gameStarted stays false until the screen is shown.
    ASSERT_NE(controller->player(), nullptr);
    EXPECT_EQ(pool.assets.dmController.GetAgents().size(), 3u);
    EXPECT_EQ(Player()->GetAgentId(), 0);
    EXPECT_EQ(pool.assets.stats.GetBattleStats().size(), 3u);
    EXPECT_EQ(camera->GetTarget(), &controller->player()->transform());
    EXPECT_FALSE(controller->gameStarted());
}

TEST_F(MatchFlow, StartWakesBotsAndGivesTheStartToys) {
    Build();
    pool.Ticks(1);
    // The bonus is only remembered here and is applied at the start, so it has to be set before
    // Show. Base power 1 plus 25 gives 26.
    controller->SetBonusSize();
    engine::GameObject* followed = nullptr;
    controller->followPlayer = [&](engine::GameObject& player) { followed = &player; };
    ui->Init();
    ui->Show();
    EXPECT_TRUE(controller->gameStarted());
    EXPECT_EQ(followed, controller->player());
    EXPECT_EQ(Player()->GetPower(), 1 + 25) << "the rewarded bigger start";
    auto* bot = static_cast<FakeBrain*>(Agent(1).brain);
    // Bots exist but their brains are off until the activation time of 0.5 s has passed.
    EXPECT_FALSE(bot->enabled());
    pool.Seconds(0.6f);
    EXPECT_TRUE(bot->enabled());
    EXPECT_TRUE(Agent(1).gameObject().GetComponent<MoveableBody>()->GetAlwaysMove());
    // The clock runs from the start of the match, not from the moment the bots wake, so 0.6 s are
    // already gone.
    EXPECT_NEAR(clock.GetCurrentTime(), 120.0f - 0.6f, 1e-3f);
}

// Levels count from 1 within each entry, so level 1 of StartPower yields 0 and level 2 yields 7.
// The parsed file is only needed during FromJson.
PlayerLevelups StartPowerTable() {
    auto file = engine::ContentFile::Parse(R"({"upgrades": [
        {"type": "SpeedPowerupDuration", "levels": [{"price": 10, "power": 5000}, {"price": 0, "power": 6000}]},
        {"type": "MagnetDuration", "levels": [{"price": 0, "power": 5000}]},
        {"type": "OfflineCoins", "levels": [{"price": 0, "power": 10}]},
        {"type": "StartPower", "levels": [{"price": 10, "power": 0}, {"price": 0, "power": 7}]}]})",
                                           "upgrades.json");
    return PlayerLevelups::FromJson(file.root());
}

struct StartPowerCase {
    bool rewardedAd;
    int startPowerLevel;
    int power;
};
// Builds names such as rewarded_start_level_2. GoogleTest accepts only letters, digits and
// underscores here, and each name has to be unique within the suite.
inline std::string CaseName(const StartPowerCase& c) { return std::string(c.rewardedAd ? "rewarded" : "plain") + "_start_level_" + testnames::Number(c.startPowerLevel); }

class StartPower : public MatchFlow, public ::testing::WithParamInterface<StartPowerCase> {};

TEST_P(StartPower, IsTheBonusPlusTheStartPowerUpgrade) {
    const StartPowerCase& c = GetParam();
    // Store, table and profile are locals, so they are destroyed before the fixture's scene. The
    // controller must therefore let go of them before the test body ends.
    engine::MemoryStore store;
    // The start power level is read from this key. With level 2 and the rewarded ad the sum is 1 +
    // 25 + 7 = 33.
    store.SetInt("upgrades_lvl_3", c.startPowerLevel);
    PlayerLevelups table = StartPowerTable();
    PlayerData profile(store);
    profile.playerLevelups = &table;
    Build();
    // Assigned before the first tick so the controller already has the profile when it sets itself
    // up.
    controller->playerData = &profile;
    controller->playerLevelups = &table;
    if (c.rewardedAd) controller->SetBonusSize();
    pool.Ticks(1);
    ui->Init();
    ui->Show();
    EXPECT_EQ(Player()->GetPower(), c.power);
    controller->gameObject().SetActive(false); // leaves the profile's listeners before the profile goes
}

// Level 1 of the start power upgrade gives 0, level 2 gives 7; the rewarded ad gives 25.
INSTANTIATE_TEST_SUITE_P(Cases, StartPower,
                         ::testing::Values(StartPowerCase{false, 1, 1}, StartPowerCase{false, 2, 8},
                                           StartPowerCase{true, 1, 26}, StartPowerCase{true, 2, 33}), testnames::ByName());

TEST_F(MatchFlow, StartBoostersForThePlayerAndWhenAskedForTheBots) {
    // The 3.0 of the Speed entry is the bonus read back from the movers below.
    boosters.powerups = {{1, PowerupType::Speed, 3.0f, 5.0f}, {2, PowerupType::Magnet, 1.0f, 5.0f}};
    difficulty.boosters = true;
    Build();
    controller->useBoosterOnStart = true;
    engine::LogCapture log; // the hand-built units carry no magnet
    pool.Ticks(1);
    ui->Init();
    ui->Show();
    // Id 0 is the player, 1 and 2 are the bots; the difficulty flag extends the same start
    // boosters to them.
    for (int id = 0; id < 3; ++id) {
        auto* mover = Agent(id).gameObject().GetComponent<MoveableBody>();
        EXPECT_FLOAT_EQ(mover->GetSpeedBonus(), 3.0f) << id;
        EXPECT_TRUE(Agent(id).powerupsController->IsRunning(PowerupType::Speed)) << id;
    }
}

TEST_F(MatchFlow, BotsGetNoStartBoostersUnlessTheDifficultySaysSo) {
    boosters.powerups = {{1, PowerupType::Speed, 3.0f, 5.0f}, {2, PowerupType::Magnet, 1.0f, 5.0f}};
    // The difficulty keeps its default of no bot boosters, so useBoosterOnStart alone reaches just
    // the player.
    Build();
    controller->useBoosterOnStart = true;
    engine::LogCapture log;
    pool.Ticks(1);
    ui->Init();
    ui->Show();
    EXPECT_TRUE(Agent(0).powerupsController->IsRunning(PowerupType::Speed));
    EXPECT_FALSE(Agent(1).powerupsController->IsRunning(PowerupType::Speed));
}

TEST_F(MatchFlow, PlayerKilledWithOneBotLeftIsALossAndTheBotTakesFirstPlace) {
    zones = {{0, 0, 0}, {10, 0, 0}};
    SetUpAndStart();
    // A held direction makes the later check meaningful: inputX can only read 0 if the end of the
    // match cleared it.
    playerInput->SetAxis(1, 0);
    engine::LogCapture log;
    Contact(1, 0, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Level time: "));

    EXPECT_TRUE(controller->gameEnded());
    EXPECT_EQ(Rec(0).place, 2);
    EXPECT_TRUE(Rec(0).killedByTail);
    EXPECT_EQ(Rec(1).place, 1);
    // The exact list fixes the order too: the kill is announced before the end, and the end is
    // announced once.
    EXPECT_EQ(ui->calls, (std::vector<std::string>{"kill 1>0 tail", "end loss"}));
    EXPECT_EQ(playerInput->inputX, 0.0f) << "input cleared at the end";
    EXPECT_EQ(gameEnd.listenerCount(), 0u);

    // The bot plays on during the end delay; the results come after gameEndDelay.
    auto& bot = Agent(1);
    EXPECT_EQ(static_cast<FakeBrain*>(bot.brain)->stops, 0);
    EXPECT_TRUE(bot.gameObject().GetComponent<MoveableBody>()->GetAlwaysMove());
    // Copied by value on purpose, so that later movement of the bot shows up against it.
    const glm::vec3 before = bot.transform().position();
    // The pair of waits brackets the end delay: no request after 1.9 s, one by 2.1 s. The further
    // 3 s show that the timer does not fire again.
    pool.Seconds(1.9f);
    EXPECT_NE(bot.transform().position(), before);
    EXPECT_EQ(ResultsRequests(), 0);
    pool.Seconds(0.2f);
    EXPECT_EQ(ResultsRequests(), 1);
    pool.Seconds(3.0f);
    EXPECT_EQ(ResultsRequests(), 1);
}

TEST_F(MatchFlow, LastBotDyingIsAWinAndTheCameraStopsFollowing) {
    SetUpAndStart();
    // With three units the first death leaves the player and one bot, so the match and the camera
    // must carry on.
    Contact(0, 2, 1);
    EXPECT_FALSE(controller->gameEnded());
    EXPECT_TRUE(camera->enabled());
    Contact(0, 1, 0);

    EXPECT_TRUE(controller->gameEnded());
    EXPECT_EQ(Rec(0).place, 1);
    EXPECT_EQ(Rec(0).kills, 2);
    EXPECT_EQ(ui->Count("end win"), 1);
    // Unlike the surviving bot after a loss, a winning player is stopped at once, and the camera
    // lets go of it.
    EXPECT_FALSE(Player()->gameObject().GetComponent<MoveableBody>()->GetAlwaysMove());
    EXPECT_EQ(camera->GetTarget(), nullptr);
    EXPECT_FALSE(camera->enabled());
    pool.Seconds(2.1f);
    EXPECT_EQ(ResultsRequests(), 1);
}

TEST_F(MatchFlow, ClockEndRanksThreeSurvivorsAndIsNeverAWin) {
    SetUpAndStart();
    // ChangePower adds to the starting power of 1, hence the totals noted beside each call.
    Player()->ChangePower(29); // 30
    Agent(1).ChangePower(11);  // 12
    Agent(2).ChangePower(6);   // 7
    // The clock starts at 120 s, so one second is left here; the next wait carries it just past
    // zero.
    pool.Seconds(119.0f);
    EXPECT_FALSE(controller->gameEnded());
    pool.Seconds(1.02f);

    ASSERT_TRUE(controller->gameEnded());
    EXPECT_EQ(Rec(0).place, 1);
    EXPECT_EQ(Rec(1).place, 2);
    EXPECT_EQ(Rec(2).place, 3);
    // The player ranks first with 30 and still gets a loss, because running out the clock does not
    // count as winning. The timeout is announced before the end.
    EXPECT_EQ(ui->calls, (std::vector<std::string>{"timeout", "end loss"}));
    for (int id = 1; id <= 2; ++id) {
        // Here the bots are stopped, in contrast to a player's death, after which the remaining
        // bot swims on.
        EXPECT_EQ(static_cast<FakeBrain*>(Agent(id).brain)->stops, 1);
        EXPECT_FALSE(Agent(id).gameObject().GetComponent<MoveableBody>()->GetAlwaysMove());
    }
    EXPECT_GE(clock.GetCurrentTime(), 0.0f);
}

TEST_F(MatchFlow, ASecondEndConditionIsIgnored) {
    zones = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}};
    SetUpAndStart();
    Contact(1, 0, 1); // the player loses: the match ends
    ASSERT_EQ(ui->Count("end loss"), 1);
    // Contacts are still resolved after the end, so the ranking gets completed while the outcome
    // stays as it was.
    Contact(1, 2, 1); // a bot then becomes the last one alive
    EXPECT_EQ(Rec(1).place, 1) << "the survivor is still ranked";
    pool.Seconds(121.0f); // and the clock would run out
    // Wins and losses are summed so that a second ending of either kind would fail the test.
    EXPECT_EQ(ui->Count("end loss") + ui->Count("end win"), 1);
    EXPECT_EQ(ui->Count("timeout"), 0);
    EXPECT_EQ(ResultsRequests(), 1);
}

TEST_F(MatchFlow, ClockStaysWhenItIsSwitchedOff) {
    Build();
    // Set after Build, which creates the controller. The 130 s wait outlasts the 120 s clock, so
    // an ending could only come from the clock being driven.
    controller->updateDMTimer = false;
    pool.Ticks(1);
    ui->Init();
    ui->Show();
    pool.Seconds(130.0f);
    EXPECT_FALSE(controller->gameEnded());
}

TEST_F(MatchFlow, ResultsScreenHidesTheLevel) {
    SetUpAndStart();
    ASSERT_NE(controller->gameLevel(), nullptr);
    // Raised by hand in place of the results screen. The level is deactivated, not destroyed, so
    // gameLevel() can still be read afterwards.
    resultsShown.Invoke();
    EXPECT_FALSE(controller->gameLevel()->gameObject().activeSelf());
}

TEST_F(MatchFlow, LevelWithoutWorldFallsBackToTheFirstWorld) {
    // Without a profile the controller plays level 1, which lies before the only world. The
    // fallback still points to pool id 1, so a player is spawned.
    balance.worlds = {{5, 9, 1}};
    engine::LogCapture log;
    Build();
    pool.Ticks(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DMGameController: no world for level 1, using the first world"));
    EXPECT_NE(controller->player(), nullptr);
}

TEST_F(MatchFlow, MissingLevelTemplateIsLoggedAndTheMatchStillRuns) {
    // The world is found but its pool id 42 has no template, so there is no level and no player.
    // Starting and ticking must cope with a null player.
    balance.worlds = {{1, 9, 42}};
    engine::LogCapture log;
    Build();
    pool.Ticks(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DMGameController: no level template with pool id 42"));
    EXPECT_EQ(controller->player(), nullptr);
    ui->Init();
    ui->Show();
    pool.Ticks(5);
    EXPECT_TRUE(controller->gameStarted());
}

} // namespace
} // namespace matchtest

namespace matchtest {
namespace {

TEST_F(MatchFlow, LevelTimeRunsOnTheGameClock) {
    zones = {{0, 0, 0}, {10, 0, 0}};
    SetUpAndStart();
    // Ten seconds of game ticks take far less wall-clock time.
    pool.Seconds(10.0f);
    Contact(1, 0, 0);
    ASSERT_TRUE(controller->gameEnded());
    // Ten seconds plus the one tick that resolves the contact give the expected 10.02.
    EXPECT_NEAR(controller->sessionTimer->GetLevelTime(), 10.02f, 0.05f);
}

TEST_F(MatchFlow, BehindTheResultsScreenNoContactIsResolved) {
    SetUpAndStart();
    Contact(0, 2, 1);
    // One kill has gone through, which proves that contacts work before the results event and
    // makes the unchanged count afterwards significant.
    ASSERT_EQ(pool.assets.dmController.GetAgents().size(), 2u);
    resultsShown.Invoke();
    Contact(0, 1, 1);
    EXPECT_EQ(pool.assets.dmController.GetAgents().size(), 2u);
    EXPECT_EQ(Rec(0).kills, 1);
}

TEST_F(MatchFlow, TheRegistryForgetsAControllerThatIsGone) {
    SetUpAndStart();
    ASSERT_EQ(pool.assets.dmController.gameController(), controller);
    pool.world.Destroy(controller->gameObject());
    // The tick lets the destruction take effect. The registry belongs to the assets, which outlive
    // the scene, so a pointer kept there would dangle.
    pool.Ticks(1);
    EXPECT_EQ(pool.assets.dmController.gameController(), nullptr);
}

} // namespace
} // namespace matchtest
