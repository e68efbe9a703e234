#include "app/Scenes.h"

#include "app/CameraRig.h"
#include "app/GameAssets.h"
#include "app/LevelLook.h"
#include "app/BoosterHudBuilder.h"
#include "app/MatchScreenBuilder.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "game/core/MonoEventsCaller.h"
#include "game/core/TimerBehaviour.h"
#include "game/match/DMGameController.h"
#include "game/match/DeathMatchAgent.h"
#include "game/match/GameLevelMono.h"
#include "game/match/SessionTimer.h"
#include "game/pickups/Coin.h"
#include "game/pickups/FxManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RateUsManager.h"
#include "game/services/TargetFrameRate.h"
#include "game/ui/DeathMatchUI.h"
#include "game/units/InputReset.h"
#include "game/units/JoystickGameStarter.h"
#include "game/units/JoystickHandler.h"
#include "game/units/SmoothFollow.h"

namespace pond {
namespace {

// Loads the game scene on its first frame.
class LaunchLoader final : public engine::Component {
public:
    Talvik::AdsManager* adsManager = nullptr;

protected:
    void OnStart() override {
        if (adsManager != nullptr) adsManager->Initialize();
        Talvik::AnalyticsManager::OnGameStart();
        world().LoadScene("Main");
    }
};

// Stands in for the screen stack: the lobby until the joystick is touched, then the match screen,
// then the results (settled at once), then a reload of the game scene.
class AppScreens final : public engine::Component, public Talvik::IScreensController {
public:
    GameAssets* assets = nullptr;
    SceneHooks* hooks = nullptr;
    PR::DeathMatchUI* matchScreen = nullptr;
    PR::DMGameController* game = nullptr;
    Talvik::TimerBehaviour* reloadTimer = nullptr;
    MatchReport* report = nullptr;

    void ShowScreen(Talvik::ScreenType type) override {
        if (type == Talvik::ScreenType::Gameplay && !_matchShown) {
            _matchShown = true;
            _startTime = time().time;
            if (matchScreen != nullptr) matchScreen->Show();
        } else if (type == Talvik::ScreenType::LevelCompleted && !_settled) {
            _settled = true;
            ShowResults();
        }
    }

protected:
    void OnCreate() override { assets->messages.SetLobbyController(this); }
    void OnStart() override {
        Talvik::AnalyticsManager::OnMainMenuShow();
        // A review prepared after the last win is asked for back in the lobby.
        if (hooks->rateUs != nullptr && hooks->rateUs->CanShowReviewDialog()) hooks->rateUs->ShowReviewForm();
    }
    void OnDestroy() override {
        if (assets->messages.screensController() == this) assets->messages.SetLobbyController(nullptr);
    }

private:
    void ShowResults() {
        report->settlement = PR::MatchSettlement::Settle(assets->playerData, assets->statistics, assets->placeDelta,
                                                         world().random());
        if (report->settlement.win && hooks->rateUs != nullptr && hooks->rateUs->CanShowDialogByCurrentWin())
            hooks->rateUs->PrepareForShowDialog();
        assets->resultsShownEvent.Invoke();
        report->settlement.PayReward(assets->playerData);
        Talvik::AnalyticsManager::SoftGained("level_reward", report->settlement.rewardCoins,
                                             assets->playerData.SoftGainedCount());
        if (hooks->onMatchSettled) hooks->onMatchSettled(*report);
        reloadTimer->StartTimer(hooks->reloadDelay, [this] { world().LoadScene("Main"); });
    }

    bool _matchShown = false;
    bool _settled = false;
    double _startTime = 0.0;
};

// Keeps the report of the running match; lives on the game object so it goes with the scene.
class MatchReportHolder final : public engine::Component {
public:
    MatchReport report;
};

void BuildMainScene(engine::World& world, GameAssets& a, SceneHooks& hooks) {
    // A fresh game scene starts with empty registries.
    engine::GameObject& awake = world.CreateObject("RegistriesReset");
    auto& caller = awake.AddComponent<Talvik::MonoEventsCaller>();
    caller.onAwake = [&a] {
        a.registries().Awake();
        a.playerInput.SetAxis(0.0f, 0.0f);
    };

    const CameraRig cameraRig = BuildCameraRig(world, a);
    engine::Camera& camera = *cameraRig.camera;

    engine::GameObject& fxObject = world.CreateObject("FxManager");
    auto& fx = fxObject.AddComponent<PR::FxManager>();
    fx.settings = &a.fx;
    fx.mainCamera = &camera;

    engine::GameObject& levelRoot = world.CreateObject("LevelRoot");

    PR::DeathMatchUI& ui = BuildMatchScreen(world, a, camera, a.matchScreen);
    BuildBoosterHud(world, a, camera, a.boosterHud);

    if (a.applyFrameRateSetting) world.CreateObject("TargetFrameRate").AddComponent<Talvik::TargetFrameRate>().store = &a.store;

    engine::GameObject& gameObject = world.CreateObject("Game");
    auto& holder = gameObject.AddComponent<MatchReportHolder>();
    auto& session = gameObject.AddComponent<PR::SessionTimer>();
    auto& endTimer = gameObject.AddComponent<Talvik::TimerBehaviour>();
    auto& spawnTimer = gameObject.AddComponent<Talvik::TimerBehaviour>();
    auto& reloadTimer = gameObject.AddComponent<Talvik::TimerBehaviour>();
    auto& inputReset = gameObject.AddComponent<PR::InputReset>();
    inputReset.inputControls = &a.playerInput;
    if (!a.autopilot) {
        auto& joystick = gameObject.AddComponent<PR::JoystickHandler>();
        joystick.joystick = &a.joystick;
        joystick.inputControls = &a.playerInput;
    }
    auto& starter = gameObject.AddComponent<PR::JoystickGameStarter>();
    starter.messagesManager = &a.messages;
    starter.inputControls = &a.playerInput;

    auto& game = gameObject.AddComponent<PR::DMGameController>();
    game.playerData = &a.playerData;
    game.gameUI = &ui;
    game.playerCamera = cameraRig.follow;
    game.mainCameraRig = cameraRig.follow;
    game.followPlayer = [cameraRig](engine::GameObject& player) { cameraRig.FollowPlayer(player); };
    game.playerLevelups = &a.playerLevelups;
    game.inputReset = &inputReset;
    game.dmController = &a.dmController;
    game.botsDifficulty = &a.botsDifficulty;
    game.sessionTimer = &session;
    game.dmTimer = &a.dmTimer;
    game.gameEndTimer = &endTimer;
    game.dmSkinsController = &a.skinsController;
    game.gameLevelRoot = &levelRoot.transform();
    game.gameBalance = &a.balance;
    game.poolsList = &a.pools;
    game.toysController = &a.toys;
    game.gameEndEvent = &a.gameEndEvent;
    game.onGameCompleteUIEnable = &a.resultsShownEvent;
    game.additionalSpawnTimer = &spawnTimer;
    game.turnIdleToy = TurnIdleToy;
    ui.gameController = &game;

    // The report: what level, and how the match ended (the controller calls this once per end).
    MatchReport* report = &holder.report;
    game.gameStartCallbacks.push_back([report, &a, &game, &world] {
        report->levelNumber = a.playerData.CurrentWin();
        if (auto w = a.balance.GetWorldByLevelIndex(report->levelNumber)) report->poolId = w->poolId;
        report->units = static_cast<int>(a.dmController.GetAgents().size());
        report->durationSeconds = world.time().time;
        (void)game;
    });
    game.gameEndCallbacks.push_back([report, &a, &world] {
        ++report->endCount;
        if (report->endCount > 1) return;
        report->durationSeconds = world.time().time - report->durationSeconds;
        const auto& agents = a.dmController.GetAgents();
        auto player = agents.find(0);
        if (a.dmTimer.GetCurrentTime() <= 0.0f)
            report->end = "clock";
        else if (player == agents.end())
            report->end = "player_killed";
        else
            report->end = "last_alive";
        const auto& stats = a.statistics.GetBattleStats();
        auto it = stats.find(0);
        if (it != stats.end()) {
            report->power = it->second.power;
            report->kills = it->second.kills;
        }
    });

    auto& screens = gameObject.AddComponent<AppScreens>();
    screens.assets = &a;
    screens.hooks = &hooks;
    screens.matchScreen = &ui;
    screens.game = &game;
    screens.reloadTimer = &reloadTimer;
    screens.report = report;
}

} // namespace

void RegisterScenes(engine::World& world, GameAssets& assets, SceneHooks& hooks) {
    world.RegisterScene("ApplicationLaunch", [&assets](engine::World& w) {
        w.CreateObject("Launch").AddComponent<LaunchLoader>().adsManager = assets.adsManager;
    });
    world.RegisterScene("Main", [&assets, &hooks](engine::World& w) { BuildMainScene(w, assets, hooks); });
}

} // namespace pond
