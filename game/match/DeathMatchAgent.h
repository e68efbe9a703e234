#pragma once
// A unit's identity in the match: registration, power, head-on contacts of its mover, winning and
// losing. Sits on the unit's root object next to its power, mover, tail and brain.
#include "engine/core/WeakRef.h"
#include "engine/physics/IControllerHitListener.h"
#include "engine/scene/Component.h"
#include "game/match/AgentIds.h"
#include "game/match/DeathMatchController.h"
#include "game/pickups/CoinsController.h"
#include "game/pickups/PowerupType.h"
#include "game/units/ToysController.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class CharacterMover;
class GameObject;
class Transform;
}

namespace Talvik {
class TimerBehaviour;
}

namespace Talvik::PondRush {

class AgentBrain;
class DeathMatchAgentAnimator;
class DeathMatchAgentMaterial;
class DeathMatchAgentPower;
class DeathMatchGameStatistics;
class PowerupsController;
class SnakeHead;
class UnitDeathEffect;
class UnitMagnetController;

class DeathMatchAgent : public engine::Component,
                        public IDeathMatchControllerListener,
                        public ToysController::ICollector,
                        public CoinsController::ICoinsCollector,
                        public engine::IControllerHitListener {
public:
    CoinsController* coinsController = nullptr;
    ToysController* toysController = nullptr;
    DeathMatchController* deathMatchController = nullptr;
    DeathMatchAgentPower* power = nullptr;
    engine::CharacterMover* characterMover = nullptr;
    DeathMatchAgentAnimator* animator = nullptr;
    engine::Transform* uiPosition = nullptr;
    AgentBrain* brain = nullptr; // bots only
    TimerBehaviour* deathTimer = nullptr;
    DeathMatchGameStatistics* gameStatistics = nullptr;
    PowerupsController* powerupsController = nullptr;
    UnitMagnetController* magnetController = nullptr; // may be absent
    SnakeHead* snakeHead = nullptr;
    DeathMatchAgentMaterial* agentMaterial = nullptr; // label colour, set when the unit is dressed
    UnitDeathEffect* deathEffect = nullptr; // may be absent
    float deathTime = 2.0f;

    // Registration; called by the units spawner right after it instantiated the unit.
    void OnStart() override;

    void ActivateBrain(float delay, float stupidTime);
    void StopBrain();

    int GetAgentId() const { return _agentId; }
    void SetAgentId(int id);
    const std::string& GetAgentName() const { return _name; }
    void SetAgentName(std::string name) { _name = std::move(name); }
    bool IsPlayer() const { return _agentId == kPlayerAgentId; }
    bool IsDead() const { return _dead; }

    int GetPower() const;
    void ChangePower(int delta);

    void OnWin();
    void OnLose(bool headToHead);

    void OnPowerupById(int id, bool useVibro);
    void OnPowerup(PowerupType type, int value);
    void ShowPowerupEffect(PowerupType type);

    glm::vec3 GetUIPosition() const;
    // The label colour; white until the unit is dressed.
    glm::vec4 GetAgentUIColor() const;

    // The mover ran into a collider: the head-on rule.
    void OnControllerHit(const engine::ControllerHit& hit) override;
    void OnMoverHit(engine::GameObject& hitObject);

    void OnUnitPowerChange(DeathMatchAgent& agent) override;
    void OnToyCollected(engine::Transform& toy, engine::Transform& collector) override;
    void OnCoinCollected(engine::Transform& coin, engine::Transform* collector) override;
    engine::GameObject& GetSceneObject() const override { return gameObject(); }

protected:
    void OnDestroy() override;

private:
    void PlayKillFeedback();

    int _agentId = -1;
    std::string _name;
    engine::WeakRef<TimerBehaviour> _wakeTimer;
    bool _registered = false;
    bool _dead = false;
};

} // namespace Talvik::PondRush
