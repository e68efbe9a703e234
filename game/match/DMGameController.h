#pragma once
// Owns the life of one death match: level set-up on the scene's first tick, the start when the match
// screen shows, the collision work every physics tick, the three ends, and the results request.
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/core/ScriptableEvent.h"
#include "game/profile/IPlayerDataListener.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}

namespace Talvik {
class PlayerData;
class PlayerLevelups;
class TimerBehaviour;
}

namespace Talvik::PondRush {

class DeathMatchController;
class DeathMatchTimer;
class DeathMatchUI;
class DMSkinsController;
class GameBalance;
class GameLevelMono;
class InputReset;
class SessionTimer;
class SmoothFollow;
class TemplatesList;
class ToysController;

// How a match ended; the end callbacks receive it.
enum class MatchEndReason {
    PlayerKilled,
    LastAlive,
    Clock,
};
const char* MatchEndReasonName(MatchEndReason reason); // "player_killed", "last_alive", "clock"

// Bot wake-up settings for the current level.
class IBotsDifficulty {
public:
    virtual ~IBotsDifficulty() = default;
    virtual float GetBotsActivationTime() const = 0;
    virtual float GetBotsStupidTime() const = 0;
    virtual bool GetUseBotsBoostersOnStart() const = 0;
};

class DMGameController : public engine::Component, public ScriptableEvent::IListener, public IPlayerDataListener {
public:
    PlayerData* playerData = nullptr;
    DeathMatchUI* gameUI = nullptr;
    SmoothFollow* playerCamera = nullptr;
    // The rig of the main camera; gets the player as target at set-up.
    SmoothFollow* mainCameraRig = nullptr;
    PlayerLevelups* playerLevelups = nullptr;
    InputReset* inputReset = nullptr;
    DeathMatchController* dmController = nullptr;
    IBotsDifficulty* botsDifficulty = nullptr;
    SessionTimer* sessionTimer = nullptr;
    DeathMatchTimer* dmTimer = nullptr;
    TimerBehaviour* gameEndTimer = nullptr;
    DMSkinsController* dmSkinsController = nullptr;
    engine::Transform* gameLevelRoot = nullptr;
    GameBalance* gameBalance = nullptr;
    TemplatesList* poolsList = nullptr;
    ToysController* toysController = nullptr;
    std::vector<std::function<void()>> gameStartCallbacks;
    // Invoked once per match, at its end, with how it ended.
    std::vector<std::function<void(MatchEndReason)>> gameEndCallbacks;
    ScriptableEvent* gameEndEvent = nullptr;
    ScriptableEvent* onGameCompleteUIEnable = nullptr;
    TimerBehaviour* additionalSpawnTimer = nullptr;
    // The camera rigs that follow the player once the match runs (scene observer, power distance).
    std::function<void(engine::GameObject& player)> followPlayer;
    // The lobby's view once the level and the player are set up (before the match starts).
    std::function<void(engine::GameObject& player)> lobbyView;
    // Gives each toy lying on the water at set-up its one random turn.
    std::function<void(engine::Transform& toy)> turnIdleToy;

    float gameEndDelay = 2.0f;
    int rvSizeReward = 25;
    int additionalSpawnPeriod = 3;
    int additionalSpawnCount = 10;
    bool spawnMath = true;
    bool spawnUnits = true;
    bool spawnToys = true;
    bool activateBots = true;
    bool alwaysMove = true;
    bool updateDMTimer = true;
    bool useBoosterOnStart = true;

    void OnLevelStart();
    void SetBonusSize() { _bonusSize = rvSizeReward; }
    int GetRVSizeReward() const { return rvSizeReward; }
    void OnAgentKill(int agentId);
    void OnEvent(ScriptableEvent& e) override;
    void OnPlayerDataChanged(PlayerData& data, PlayerDataType dataType) override;

    bool gameStarted() const { return _gameStarted; }
    bool gameEnded() const { return _gameEnded; }
    int bonusSize() const { return _bonusSize; }
    engine::GameObject* player() const { return _player.Get(); }
    GameLevelMono* gameLevel() const { return _gameLevelMono; }

protected:
    // Checks the required references (the match's registry, screen, clocks, timers, balance, level
    // templates, events, camera rig and input reset): any missing one is logged and switches the
    // controller off. The profile, the upgrade table, the skins, the toy registry, the bots' difficulty,
    // the level root and the main camera rig are optional.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysics() override;

private:
    void SetUpLevel();
    // Every required reference was set at creation; the public entry points do nothing otherwise.
    bool _wired = false;
    void GiveStartPowerAndBoosters();
    void EndByTimer();
    void OnLevelEnd(bool playerWin, MatchEndReason reason);
    void AdditionalSpawn();

    engine::WeakRef<engine::GameObject> _player;
    bool _gameStarted = false;
    bool _gameEnded = false;
    bool _levelHidden = false;
    GameLevelMono* _gameLevelMono = nullptr;
    int _bonusSize = 0;
};

} // namespace Talvik::PondRush
