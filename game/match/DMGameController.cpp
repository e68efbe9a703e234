/*
 * Runs a match from building the level to showing the results. SetUpLevel creates the level, its
 * units and toys and points the cameras at the player; OnLevelStart is a separate, later step that
 * starts the clocks, the bots and the boosters. The match then ends either in OnFrame, when the
 * clock reaches zero, or in OnAgentKill, when the player dies or is the last one left. Both routes
 * set _gameEnded and meet in OnLevelEnd, which stops the spawning and brings up the results after
 * a delay.
 */
#include "game/match/DMGameController.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/RequiredRefs.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/EventByTime.h"
#include "game/core/TimerBehaviour.h"
#include "game/match/AgentIds.h"
#include "game/match/DeathMatchAgent.h"
#include "game/match/DeathMatchController.h"
#include "game/match/DeathMatchTimer.h"
#include "game/match/GameBalance.h"
#include "game/match/GameLevelMono.h"
#include "game/match/MatchSpawnRoom.h"
#include "game/match/SessionTimer.h"
#include "game/pickups/AreaSpawner.h"
#include "game/pickups/DeathMatchUnitsSpawner.h"
#include "game/pickups/FxManager.h"
#include "game/pickups/TemplatesList.h"
#include "game/profile/PlayerData.h"
#include "game/profile/PlayerLevelups.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/Vibrator.h"
#include "game/skins/DMSkinsController.h"
#include "game/ui/DeathMatchUI.h"
#include "game/units/HexaSpawner.h"
#include "game/units/InputReset.h"
#include "game/units/MoveableBody.h"
#include "game/units/SmoothFollow.h"
#include "game/units/ToysController.h"

#include <vector>

namespace Talvik::PondRush {

namespace {

// Start boosters: the powerup records with these ids are the speed and the magnet booster.
constexpr int kStartBoosterIds[] = {1, 2};
// The booster duration level the first boosters of a match last at least.
constexpr int kStartBoosterDurationLevel = 10;
// Spare storage per object of the level at its start, for what the match spawns later (toys from
// unit rings and top-ups, gates, coins, effects). Busy levels end a match with about three times the
// objects they started with, and toys (which gain the most) share most of their block sizes with
// other objects, so four spares per object keep every authored level inside it.
constexpr double kSpawnHeadroom = 4.0;

MoveableBody* MoverOf(engine::GameObject& unit) { return unit.GetComponent<MoveableBody>(); }

} // namespace

const char* MatchEndReasonName(MatchEndReason reason) {
    switch (reason) {
    case MatchEndReason::PlayerKilled:
        return "player_killed";
    case MatchEndReason::LastAlive:
        return "last_alive";
    case MatchEndReason::Clock:
        return "clock";
    }
    // Reached only by a value outside the named reasons, which is then reported as the clock.
    return "clock";
}

void DMGameController::OnCreate() {
    // Keeps the result of the reference check; OnLevelStart and OnAgentKill do nothing when it is
    // false.
    _wired = CheckRequired(*this, "DMGameController",
                           {{"gameUI", gameUI},
                            {"playerCamera", playerCamera},
                            {"inputReset", inputReset},
                            {"dmController", dmController},
                            {"sessionTimer", sessionTimer},
                            {"dmTimer", dmTimer},
                            {"gameEndTimer", gameEndTimer},
                            {"gameBalance", gameBalance},
                            {"poolsList", poolsList},
                            {"gameEndEvent", gameEndEvent},
                            {"onGameCompleteUIEnable", onGameCompleteUIEnable},
                            {"additionalSpawnTimer", additionalSpawnTimer}});
}

void DMGameController::OnEnable() { onGameCompleteUIEnable->Subscribe(this); }

void DMGameController::OnDisable() {
    onGameCompleteUIEnable->Unsubscribe(this);
    if (playerData != nullptr) playerData->RemoveListener(this);
}

// The identity check matters when another controller has registered in the meantime: clearing
// blindly would cut that one off.
void DMGameController::OnDestroy() {
    // The registry outlives the scene: it must not keep calling a controller that is gone.
    if (dmController != nullptr && dmController->gameController() == this) dmController->SetGameController(nullptr);
}

void DMGameController::OnStart() { SetUpLevel(); }

// The order carries the dependencies: the level must exist before its spawners can be asked for,
// the units before a camera can be given a target, and all of them before storage is reserved.
// Steps whose optional parts are missing are skipped, so a level that could not be found is logged
// and the rest of the setup still runs.
void DMGameController::SetUpLevel() {
    if (FxManager* fx = FxManager::Instance())
        fx->SetGameUITransform(&gameUI->transform());
    if (playerData != nullptr) {
        // Loaded before this controller is added as a listener, so on the first setup a change
        // raised by the loading does not reach it.
        playerData->LoadData();
        playerData->AddListener(this);
    }
    Vibrator::Init();

    // The level that belongs to the player's win counter.
    const int levelNumber = playerData != nullptr ? playerData->CurrentWin() : 1;
    std::optional<GameBalance::WorldBalance> world =
        gameBalance->GetWorldByLevelIndex(levelNumber);
    // With an empty worlds list, world stays unset and the branch below logs that instead.
    if (!world && !gameBalance->worlds.empty()) {
        // A damaged level counter must not leave the player without a pool.
        engine::Log::Error(engine::Format("DMGameController: no world for level {0}, using the first world", {levelNumber}));
        world = gameBalance->worlds.front();
    }
    const engine::ObjectTemplate* levelTemplate =
        world ? poolsList->GetTemplateWithId(world->poolId) : nullptr;
    if (!world) {
        engine::Log::Error(engine::Format("DMGameController: no world for level {0}", {levelNumber}));
    } else if (levelTemplate == nullptr) {
        engine::Log::Error(engine::Format("DMGameController: no level template with pool id {0}", {world->poolId}));
    } else {
        engine::GameObject& level = levelTemplate->Instantiate(this->world(), gameLevelRoot);
        // Sky colour, spawners and the top-up are all reached through this component, so a
        // template without it gives a level with no units or toys.
        _gameLevelMono = level.GetComponent<GameLevelMono>();
        if (_gameLevelMono == nullptr)
            engine::Log::Error("DMGameController: the level template has no GameLevelMono");
    }

    if (_gameLevelMono != nullptr)
        if (engine::Camera* camera = engine::Camera::Main(this->world()))
            camera->backgroundColor = _gameLevelMono->GetSkyColor();

    AreaSpawner* toysSpawner = _gameLevelMono != nullptr ? _gameLevelMono->GetToysSpawner() : nullptr;
    if (spawnUnits && _gameLevelMono != nullptr && _gameLevelMono->GetAgentsSpawner() != nullptr) {
        _gameLevelMono->GetAgentsSpawner()->Spawn(0);
        // Dress before the statistics copy each agent's label colour.
        if (dmSkinsController != nullptr) dmSkinsController->ApplySkins(this->world().random());
        dmController->OnAllAgentsCreated();
        // The player is found by id, not by type. If no agent has that id, the camera, upgrade and
        // lobby steps that need _player are passed over.
        auto it = dmController->GetAgents().find(kPlayerAgentId);
        if (it != dmController->GetAgents().end()) _player.Reset(&it->second->gameObject());
        if (_player) {
            playerCamera->SetTarget(&_player->transform());
            playerCamera->StickToTarget();
            if (playerLevelups != nullptr && playerData != nullptr)
                playerLevelups->ApplyLevelupsToUnit(*_player, playerData->GetUpgradesLevels(), false);
        }
        // Units with a HexaSpawner get the toys spawner's transform as their root, which is why
        // this waits until the agents exist.
        if (toysSpawner != nullptr)
            for (const auto& [id, agent] : dmController->GetAgents())
                if (HexaSpawner* hexa = agent->gameObject().GetComponent<HexaSpawner>())
                    hexa->SetRoot(&toysSpawner->transform());
    }

    if (spawnToys && toysSpawner != nullptr) {
        toysSpawner->Spawn(0, false);
        if (turnIdleToy && toysController != nullptr) {
            // In the order the toys were spawned: each turn draws from the match's random numbers.
            std::vector<engine::Transform*> idle;
            toysController->CopyIdleToysInOrder(idle);
            for (engine::Transform* toy : idle)
                if (toy != nullptr) turnIdleToy(*toy);
        }
    }
    if (spawnMath && _gameLevelMono != nullptr && _gameLevelMono->spawnMath) _gameLevelMono->spawnMath(0);

    // This rig is optional, unlike playerCamera, which is one of the required references.
    if (mainCameraRig != nullptr && _player) {
        mainCameraRig->SetTarget(&_player->transform());
        mainCameraRig->StickToTarget();
    }
    if (lobbyView && _player) lobbyView(*_player);
    // Setup alone does not run the clock: OnFrame also waits for _gameStarted, which OnLevelStart
    // sets.
    _gameEnded = false;
    // The level's objects are all here: the match's spawns (toy rings and top-ups, gates, coins,
    // effects) take their storage from what is reserved now.
    this->world().WarmForSpawns(kSpawnHeadroom);
    if (toysController != nullptr) toysController->ReserveForMatch();
}

void DMGameController::OnLevelStart() {
    if (!_wired) return;
    _gameEnded = false;
    _gameStarted = true;
    sessionTimer->LevelStart();
    dmTimer->StartTimer();
    if (playerData != nullptr) AnalyticsManager::OnLevelStart(world(), *playerData);
    // OnDestroy undoes this registration, since dmController can outlive this object.
    dmController->SetGameController(this);

    if (_player)
        if (MoveableBody* mover = MoverOf(*_player)) mover->SetAlwaysMove(alwaysMove);

    if (activateBots) {
        // Without a difficulty setting both times are zero, so the bots get no activation delay.
        const float delay = botsDifficulty != nullptr ? botsDifficulty->GetBotsActivationTime() : 0.0f;
        const float stupidTime = botsDifficulty != nullptr ? botsDifficulty->GetBotsStupidTime() : 0.0f;
        // The loop walks a copy of the pointers, so a change to the registry during activation
        // cannot invalidate its iterator. The registry holds the player's agent too, so
        // ActivateBrain is also called on that one.
        const std::vector<DeathMatchAgent*> agents = [&] {
            std::vector<DeathMatchAgent*> out;
            for (const auto& [id, agent] : dmController->GetAgents()) out.push_back(agent);
            return out;
        }();
        for (DeathMatchAgent* agent : agents) {
            agent->ActivateBrain(delay, stupidTime);
            if (MoveableBody* mover = MoverOf(agent->gameObject())) mover->SetAlwaysMove(alwaysMove);
        }
    }

    // These run before the start power is given, so a callback sees the player's unit without it.
    for (const auto& callback : gameStartCallbacks)
        if (callback) callback();

    if (spawnMath && _gameLevelMono != nullptr && _gameLevelMono->mathTopUp != nullptr)
        _gameLevelMono->mathTopUp->Activate();

    GiveStartPowerAndBoosters();
    // Reserves again after SetUpLevel did, because the callbacks, start power and boosters above
    // may have added objects or used up spare storage.
    world().WarmForSpawns(kSpawnHeadroom);
    if (toysController != nullptr) toysController->ReserveForMatch();
    ReserveRoomForMatchSpawns(*this);

    if (followPlayer && _player) followPlayer(*_player);

    // AdditionalSpawn starts this timer again after each wave, so one StopTimer in OnLevelEnd
    // breaks the whole chain.
    additionalSpawnTimer->StartTimer(static_cast<float>(additionalSpawnPeriod), [this] { AdditionalSpawn(); });
}

// Prepares the player's unit first and the bots last. The start power is always applied; the
// boosters depend on useBoosterOnStart, and those of the bots also on the difficulty setting, so
// bots never get them when the player does not.
void DMGameController::GiveStartPowerAndBoosters() {
    if (!_player) return;
    DeathMatchAgent* player = _player->GetComponent<DeathMatchAgent>();
    if (player == nullptr) return;

    // A _bonusSize of 5 and a levelPower of 3 give a single powerup of 8; without player data only
    // the bonus counts.
    int startToys = _bonusSize;
    if (playerData != nullptr) startToys += playerData->GetPlayerLevel(PlayerParameterType::StartPower).levelPower;
    // Applied for every match, also when there is nothing to add.
    player->OnPowerup(PowerupType::MathPlus, startToys);

    if (playerLevelups != nullptr) {
        // A one-entry list with the fixed level stands in for the player's own upgrades here. It
        // is applied before the boosters are handed out below, so that their duration is already
        // set when they begin.
        const int levels[] = {kStartBoosterDurationLevel};
        playerLevelups->ApplyLevelupsToUnit(*_player, levels, true);
    }

    if (!useBoosterOnStart) return;
    for (int id : kStartBoosterIds) player->OnPowerupById(id, false);
    if (botsDifficulty == nullptr || !botsDifficulty->GetUseBotsBoostersOnStart()) return;
    const int count = static_cast<int>(dmController->GetAgents().size());
    // Starts at 1 because id 0 is the player, served above: four agents with ids 0 to 3 give k =
    // 1, 2, 3.
    for (int k = 1; k < count; ++k) {
        auto it = dmController->GetAgents().find(k);
        if (it == dmController->GetAgents().end()) continue;
        for (int id : kStartBoosterIds) it->second->OnPowerupById(id, false);
    }
}

void DMGameController::OnFrame() {
    if (!_gameStarted || _gameEnded) return;
    // With updateDMTimer off the clock is not advanced here, but the check for zero below still
    // applies.
    if (updateDMTimer) dmTimer->OnUpdate(time().deltaTime);
    if (dmTimer->GetCurrentTime() <= 0.0f) EndByTimer();
}

// The gate is _levelHidden and not _gameEnded, so contacts are still resolved between the end of
// the match and the results screen. A kill in that interval reaches OnAgentKill, which then starts
// no second ending.
void DMGameController::OnPhysics() {
    // Behind the results screen the units stand frozen: nothing is swept or killed any more.
    if (_levelHidden) return;
    // Tail contacts found by the sweep are resolved in the same tick.
    if (toysController != nullptr) toysController->CheckCollisions();
    dmController->UpdateCollisions();
}

void DMGameController::EndByTimer() {
    dmController->OnGameEndByTimer();
    gameUI->OnGameTimerEnd();
    _gameEnded = true;
    // The clock can run out with many units still in play, so every registered agent has its brain
    // stopped and its constant movement switched off, the player's included.
    for (const auto& [id, agent] : dmController->GetAgents()) {
        agent->StopBrain();
        if (MoveableBody* mover = MoverOf(agent->gameObject())) mover->SetAlwaysMove(false);
    }
    // The clock end is never a win, whatever place the player gets.
    OnLevelEnd(false, MatchEndReason::Clock);
}

// Expects the killed agent to have left the registry already, so that remaining counts the
// survivors. A bot's death with 3 left changes nothing, and with 1 left it makes the player the
// winner; the player's own death ends the match at any count.
void DMGameController::OnAgentKill(int agentId) {
    if (!_wired) return;
    const std::size_t remaining = dmController->GetAgents().size();
    // Comes before the _gameEnded test, so dmController hears about its last agent even when the
    // match is already over.
    if (remaining == 1) dmController->OnLastAlive();
    if (_gameEnded) return;
    const bool playerDied = agentId == kPlayerAgentId;
    if (!playerDied && remaining > 1) return;
    // A surviving player would otherwise keep moving on its own after the win.
    if (!playerDied && _player)
        if (MoveableBody* mover = MoverOf(*_player)) mover->SetAlwaysMove(false);
    _gameEnded = true;
    // The camera is released on a win and on a death alike, so it no longer depends on a unit that
    // may be gone. The clock route does not do this and leaves the camera on its target.
    playerCamera->SetTarget(nullptr);
    playerCamera->SetEnabled(false);
    OnLevelEnd(!playerDied, playerDied ? MatchEndReason::PlayerKilled : MatchEndReason::LastAlive);
}

// The shared last step of both endings; callers set _gameEnded first, so a kill caused by one of
// the callbacks below does not end the match again.
void DMGameController::OnLevelEnd(bool playerWin, MatchEndReason reason) {
    // Stopped before anything else, because AdditionalSpawn does not look at _gameEnded and would
    // go on adding toys.
    additionalSpawnTimer->StopTimer();
    for (const auto& callback : gameEndCallbacks)
        if (callback) callback(reason);
    gameEndEvent->Invoke();
    if (_gameLevelMono != nullptr && _gameLevelMono->mathTopUp != nullptr) _gameLevelMono->mathTopUp->Deactivate();
    // The session is closed before its time is read, so the log and the analytics both get the
    // finished level's time.
    sessionTimer->LevelEnd();
    engine::Log::Info(engine::Format("Level time: {0}", {sessionTimer->GetLevelTime()}));
    AnalyticsManager::OnLevelTimeMeasured(sessionTimer->GetLevelTime());
    gameUI->OnLevelEnd(playerWin);
    inputReset->ResetControls();
    // The level stays visible during gameEndDelay; it is hidden later, in OnEvent.
    gameEndTimer->StartTimer(gameEndDelay, [this] { gameUI->ShowLevelCompletedUI(); });
}

void DMGameController::AdditionalSpawn() {
    AreaSpawner* toysSpawner = _gameLevelMono != nullptr ? _gameLevelMono->GetToysSpawner() : nullptr;
    // Returning here also leaves the timer unarmed, so without a toys spawner there are no further
    // waves.
    if (toysSpawner == nullptr) return;
    toysSpawner->Spawn(additionalSpawnCount, true);
    additionalSpawnTimer->StartTimer(static_cast<float>(additionalSpawnPeriod), [this] { AdditionalSpawn(); });
}

void DMGameController::OnPlayerDataChanged(PlayerData& data, PlayerDataType dataType) {
    // Other kinds of change are ignored. A level-up goes through the same call as in SetUpLevel,
    // so a unit already in the level picks up the upgrade without being spawned again.
    if (dataType != PlayerDataType::PlayerLevelup || !_player || playerLevelups == nullptr) return;
    playerLevelups->ApplyLevelupsToUnit(*_player, data.GetUpgradesLevels(), false);
}

void DMGameController::OnEvent(ScriptableEvent& e) {
    // The results screen is up: hide the level behind it.
    if (&e != onGameCompleteUIEnable) return;
    // Set before the level is switched off; from here on OnPhysics returns early, and nothing in
    // this class's methods sets it back.
    _levelHidden = true;
    if (_gameLevelMono != nullptr) _gameLevelMono->gameObject().SetActive(false);
}

} // namespace Talvik::PondRush
