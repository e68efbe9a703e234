/*
 * Registers the world's two scenes and builds the playable one by creating its objects and joining
 * them with pointers and callbacks. State that outlives a reload, such as the profile, settings
 * and shared events, sits in GameAssets and SceneHooks, which the scene's callbacks reach by
 * reference. Creation order matters: the camera, screens and timers exist before the match
 * controller takes their addresses, and the cover comes last. A match's report is filled in three
 * steps: the start callback notes level and time, the first end callback adds the result, and the
 * payment callback adds the coins and passes it to the hook.
 */
#include "app/Scenes.h"

#include <cmath>

#include "app/CameraRig.h"
#include "app/GameAssets.h"
#include "app/MatchFxBuilder.h"
#include "app/LevelLook.h"
#include "app/LobbyBuilder.h"
#include "app/SettingsBuilder.h"
#include "app/UnitUpgradeBuilder.h"
#include "app/BoosterHudBuilder.h"
#include "app/MatchScreenBuilder.h"
#include "app/ScreensBuilder.h"
#include "app/SkinsScreenBuilder.h"
#include "game/ui/UnitSkinsUI.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "game/core/MonoEventsCaller.h"
#include "game/core/TimerBehaviour.h"
#include "game/match/AgentIds.h"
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
#include "game/ui/ApplicationLoader.h"
#include "game/ui/DeathMatchCompletedUI.h"
#include "game/ui/DeathMatchUI.h"
#include "game/ui/LobbyAutopilot.h"
#include "game/ui/OfflineCoinsDialog.h"
#include "game/ui/UnitLevelBadge.h"
#include "game/ui/UnitUprgadeUI.h"
#include "game/ui/LanguageSelectUI.h"
#include "game/ui/LobbyUI.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/SpriteButton.h"
#include "game/ui/ModalScreensController.h"
#include "game/ui/ResultsAutopilot.h"
#include "game/ui/SceneFaderUI.h"
#include "game/units/InputReset.h"
#include "game/units/JoystickGameStarter.h"
#include "game/units/JoystickHandler.h"
#include "game/units/SmoothFollow.h"

namespace pond {
namespace {

// Keeps the report of the running match; lives on the game object so it goes with the scene.
class MatchReportHolder final : public engine::Component {
public:
    // Callbacks keep this member's address and fill it in stages, so it must stay where it is
    // while the scene lives.
    MatchReport report;
};

// Holds a scene load back until the physics tick phase equals the one remembered (at most one full
// period of fixed-delta frames), so a run's matches do not depend on how long the screens between
// them took.
class ReloadAligner final : public engine::Component {
public:
    // The load being held back. It may be empty, in which case a finished wait does nothing.
    std::function<void()> load;

    // Has to run before Request; otherwise the wait compares with the initial 0.0 and not with the
    // phase a match ended in.
    void Remember() { _phase = Phase(); }
    // Checks at once, so a phase that already matches loads within this call and costs no frame. A
    // repeated request restarts the frame count.
    void Request() {
        _waiting = true;
        _frames = 0;
        Check();
    }

protected:
    void OnFrame() override {
        if (_waiting) Check();
    }

private:
    // How far game time has run past the last physics time: with time 1.05 and fixedTime 1.04 the
    // phase is 0.01.
    double Phase() const { return time().time - time().fixedTime; }
    void Check() {
        constexpr int kMaxFrames = 12;
        // The tolerance absorbs rounding in the subtraction. The counter moves only on a mismatch:
        // twelve mismatching checks wait, the one made by Request included, and the thirteenth
        // loads anyway, so a phase that never comes back cannot block the game.
        if (std::abs(Phase() - _phase) > 1e-6 && _frames++ < kMaxFrames) return;
        // Cleared before the call, so a later frame does not load again and a request made from
        // inside load is not wiped out.
        _waiting = false;
        if (load) load();
    }

    double _phase = 0.0;
    int _frames = 0;
    bool _waiting = false;
};

// The callbacks made here keep references to the assets, the hooks and the world, so these must
// outlive the scene. Locals such as cameraRig are captured by copy, because they end with this
// function.
void BuildMainScene(engine::World& world, GameAssets& a, SceneHooks& hooks) {
    // A fresh game scene starts with empty registries.
    engine::GameObject& awake = world.CreateObject("RegistriesReset");
    auto& caller = awake.AddComponent<Talvik::MonoEventsCaller>();
    caller.onAwake = [&a] {
        a.registries().Awake();
        // The input object belongs to the assets and survives a reload; without this, steering
        // left over from the last match would carry into the new scene.
        a.playerInput.SetAxis(0.0f, 0.0f);
    };

    const CameraRig cameraRig = BuildCameraRig(world, a);
    engine::Camera& camera = *cameraRig.camera;

    engine::GameObject& fxObject = world.CreateObject("FxManager");
    auto& fx = fxObject.AddComponent<PR::FxManager>();
    fx.settings = &a.fx;
    fx.mainCamera = &camera;

    engine::GameObject& levelRoot = world.CreateObject("LevelRoot");

    const LobbyScreen lobbyScreen = BuildLobby(world, a, a.screens, hooks.rateUs);
    Talvik::LobbyUI& lobby = *lobbyScreen.screen;
    PR::DeathMatchUI& ui = BuildMatchScreen(world, a, camera, a.matchScreen);
    BuildBoosterHud(world, a, camera, a.boosterHud);
    const ResultsScreen results = BuildResultsScreen(world, a, a.screens, hooks.rateUs);
    AddMatchFx(world, a, camera);

    // Stays null when the run does not apply the setting, and BuildSettings is then handed that
    // null.
    Talvik::TargetFrameRate* frameRate = nullptr;
    if (a.applyFrameRateSetting) {
        frameRate = &world.CreateObject("TargetFrameRate").AddComponent<Talvik::TargetFrameRate>();
        frameRate->store = &a.store;
    }
    const SettingsScreen settings = BuildSettings(world, a, frameRate);
    const UnitUpgradeScreen unitUpgrade = BuildUnitUpgrade(world, a, a.screens, lobbyScreen.canvas);
    if (settings.languages != nullptr) {
        // Capturing lobby by reference is fine here: it refers to the component itself, not to a
        // local of this function.
        settings.languages->onLanguageChanged.push_back([&lobby] { lobby.RefreshTexts(); });
        if (unitUpgrade.screen != nullptr)
            settings.languages->onLanguageChanged.push_back([screen = unitUpgrade.screen, card = unitUpgrade.lobbyCard] {
                screen->UpdateLevel();
                if (card != nullptr) card->Refresh();
            });
    }
    if (lobbyScreen.settingsButton != nullptr) {
        Talvik::GameMessagesManager* messages = &a.messages;
        lobbyScreen.settingsButton->AddComponent<Talvik::SpriteButton>().OnPointerDownEvent = [messages] { messages->ShowSettings(); };
    }

    engine::GameObject& gameObject = world.CreateObject("Game");
    auto& holder = gameObject.AddComponent<MatchReportHolder>();
    auto& session = gameObject.AddComponent<PR::SessionTimer>();
    // Two timers of one type share this object, so the controller gets their addresses further
    // down; a lookup by type could not tell them apart.
    auto& endTimer = gameObject.AddComponent<Talvik::TimerBehaviour>();
    auto& spawnTimer = gameObject.AddComponent<Talvik::TimerBehaviour>();
    auto& inputReset = gameObject.AddComponent<PR::InputReset>();
    inputReset.inputControls = &a.playerInput;
    // With an autopilot no stick handler is added, so the stick cannot write into the shared
    // input.
    if (!a.autopilot) {
        auto& joystick = gameObject.AddComponent<PR::JoystickHandler>();
        joystick.joystick = &a.joystick;
        joystick.inputControls = &a.playerInput;
    }
    auto& starter = gameObject.AddComponent<PR::JoystickGameStarter>();
    starter.messagesManager = &a.messages;
    starter.inputControls = &a.playerInput;
    // Steering keys or a stick in the settings or at the review question do not start the match.
    Talvik::LobbyUI* lobbyUi = &lobby;
    // Evaluated anew at each call, with hooks held by reference, so changing holdMatchStart takes
    // effect in a scene already built. Dialogs that do not exist do not block the start.
    starter.canStart = [lobbyUi, &hooks] {
        return !hooks.holdMatchStart && lobbyUi->gameObject().activeInHierarchy() &&
               (lobbyUi->rateUsDialog == nullptr || !lobbyUi->rateUsDialog->activeInHierarchy()) &&
               (lobbyUi->offlineCoinsDialog == nullptr || !lobbyUi->offlineCoinsDialog->AwaitsClaim());
    };
    // After the requests of the frame (joystick start, results timer), before the match controller.
    Talvik::UnitSkinsUI* skinsScreen =
        BuildSkinsScreen(world, a, {cameraRig.rotate, cameraRig.follow, cameraRig.camera, cameraRig.observer});
    if (skinsScreen != nullptr) AddSkinsLobbyButton(world, a, lobby.gameObject());
    // The skins and upgrade screens may be null here; the controller's builder leaves such entries
    // out.
    AddScreensController(gameObject, a, {&lobby, &ui, results.screen, settings.screen, skinsScreen, unitUpgrade.screen});

    auto& game = gameObject.AddComponent<PR::DMGameController>();
    game.playerData = &a.playerData;
    game.gameUI = &ui;
    game.playerCamera = cameraRig.follow;
    game.mainCameraRig = cameraRig.follow;
    game.followPlayer = [cameraRig](engine::GameObject& player) { cameraRig.FollowPlayer(player); };
    engine::Transform* levelView = &levelRoot.transform();
    game.lobbyView = [cameraRig, levelView](engine::GameObject& player) { cameraRig.ShowLevel(*levelView, player); };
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
    // The results screen raises its onEnableEvent through this same object, which links it to the
    // controller without a pointer between them.
    game.onGameCompleteUIEnable = &a.resultsShownEvent;
    game.additionalSpawnTimer = &spawnTimer;
    game.turnIdleToy = TurnIdleToy;
    ui.gameController = &game;
    lobby.gameController = &game;
    if (a.autopilot && lobbyScreen.upgrades != nullptr) {
        Talvik::PlayerUprgadesUI* panel = lobbyScreen.upgrades;
        // Adds to the total rather than setting it: hooks outlives the scene, so the sum runs on
        // over reloads.
        lobby.onShown = [panel, lobbyUi, &hooks] { hooks.upgradeCoinsSpent += Talvik::RunLobbyAutopilot(*lobbyUi, *panel); };
    }

    // The report: what level, how the match ended (told by the controller), and what it paid.
    MatchReport* report = &holder.report;
    game.gameStartCallbacks.push_back([report, &a, &world, &hooks] {
        if (hooks.onMatchStarted) hooks.onMatchStarted();
        report->levelNumber = a.playerData.CurrentWin();
        // If no world belongs to this level, poolId keeps its 0.
        if (auto w = a.balance.GetWorldByLevelIndex(report->levelNumber)) report->poolId = w->poolId;
        report->units = static_cast<int>(a.dmController.GetAgents().size());
        // Holds the start time for now, and the end callback turns it into a length: a start at
        // 12.5 and an end at 72.5 give 60. Until then it is not a duration.
        report->durationSeconds = world.time().time;
    });
    game.gameEndCallbacks.push_back([report, &a, &world, &hooks](PR::MatchEndReason reason) {
        ++report->endCount;
        // Further ends are counted but must not touch the rest: a second subtraction at 72.5 would
        // turn the 60 seconds back into 12.5.
        if (report->endCount > 1) return;
        if (hooks.onMatchEnded) hooks.onMatchEnded();
        report->durationSeconds = world.time().time - report->durationSeconds;
        report->end = PR::MatchEndReasonName(reason);
        const auto& stats = a.statistics.GetBattleStats();
        auto it = stats.find(PR::kPlayerAgentId);
        // A player without statistics leaves power and kills at 0.
        if (it != stats.end()) {
            report->power = it->second.power;
            report->kills = it->second.kills;
        }
    });
    results.screen->onRewardPaid = [report, &hooks, screen = results.screen](const PR::MatchSettlement& settlement,
                                                                             int coinsPaid) {
        report->settlement = settlement;
        report->coinsPaid = coinsPaid;
        // The callback carries only the settlement and the coins, so the multiplier is read from
        // the screen, through a pointer copied out of the local results.
        report->multiplier = screen->rewardMultiplier();
        if (hooks.onMatchSettled) hooks.onMatchSettled(*report);
    };
    MainSceneParts parts{&lobby, skinsScreen, settings.screen, results.screen, &game, nullptr};
    if (a.autopilot) {
        auto& pilot = gameObject.AddComponent<Talvik::ResultsAutopilot>();
        parts.resultsAutopilot = &pilot;
        pilot.results = results.screen;
        pilot.reward = results.reward;
        pilot.minigame = results.minigame;
        pilot.adsManager = a.adsManager;
        pilot.wantsMultiplier = hooks.wantsMultiplier;
        // Zero counts as a given value and means no look time; only a negative one falls back to
        // the content's.
        pilot.lookTime = hooks.autopilotLookTime >= 0.0f ? hooks.autopilotLookTime : a.screens.autopilotLookTime;
    }

    // Last, so it covers everything; it starts covering and fades out on this fresh scene.
    Talvik::SceneFaderUI& fader = BuildSceneCover(world, a, a.screens);
    results.screen->sceneFaderUI = &fader;
    if (hooks.alignReloadToPhysics) {
        auto& aligner = gameObject.AddComponent<ReloadAligner>();
        // Takes over the fader's own load before the next line replaces it; in the other order the
        // aligner would end up requesting itself. A match then goes from onSettled to Remember,
        // and from the finished fade to Request and this load.
        aligner.load = std::move(fader.sceneTransitionEvent);
        fader.sceneTransitionEvent = [&aligner] { aligner.Request(); };
        results.screen->onSettled = [&aligner](const PR::MatchSettlement&) { aligner.Remember(); };
    }
    // Runs after the fader and aligner are wired. The parts are a local, so a receiver that wants
    // them later has to copy them.
    if (hooks.onMainSceneBuilt) hooks.onMainSceneBuilt(parts);
}

} // namespace

// The scene builders keep references to assets and hooks and run at each load, so both must live
// as long as the world may load scenes.
void RegisterScenes(engine::World& world, GameAssets& assets, SceneHooks& hooks) {
    // Set before a scene can load, since both the launch loader and the cover change scenes
    // through this object.
    assets.sceneChanger.world = &world;
    world.RegisterScene("ApplicationLaunch", [&assets](engine::World& w) {
        auto& loader = w.CreateObject("Launch").AddComponent<Talvik::ApplicationLoader>();
        loader.sceneChanger = &assets.sceneChanger;
        loader.adsManager = assets.adsManager;
    });
    world.RegisterScene("Main", [&assets, &hooks](engine::World& w) { BuildMainScene(w, assets, hooks); });
}

} // namespace pond
