#pragma once
// Steers a bot as a joystick would: picks a target (a free toy, else a pick-up, else a point on the
// water), heads for it through the bot's own input axes, and re-decides on a period, when the target
// is taken, when any unit's power changes, on arrival and when it seems stuck.
#include "engine/core/WeakRef.h"
#include "game/bots/BranState.h"
#include "game/match/AgentBrain.h"
#include "game/units/InputControls.h"

#include <glm/glm.hpp>

#include <memory>

namespace Talvik {
class TimerBehaviour;
}

namespace Talvik::PondRush {

class ActionDMFindCoin;
class ActionDMFindEnemy;
class ActionDMFindToy;
class ActionDMWander;
class MoveableBody;

class DMBotBrain : public AgentBrain {
public:
    float thinkPeriod = 0.5f;
    Talvik::TimerBehaviour* thinkTimer = nullptr; // required; the finders and the wander are optional
    ActionDMFindCoin* findCoin = nullptr;
    ActionDMFindEnemy* findEnemy = nullptr;
    ActionDMFindToy* findToy = nullptr;
    ActionDMWander* wander = nullptr;
    // Compared with the squared horizontal distance.
    float targetArriveDistance = 0.2f;
    float targetCloseCheckDSqr = 9.0f;
    MoveableBody* moveableBody = nullptr;
    // Fraction of the way from the current to the wanted direction covered per physics tick.
    float inputDumping = 0.1f;
    // When set, the brain writes these axes instead of owning its own (the autopilot steers the
    // player's unit through the player's axes, exactly as the joystick would).
    InputControls* outputControls = nullptr;

    DMBotBrain();
    DMBotBrain(const DMBotBrain& other);
    ~DMBotBrain() override;

    void SetStupidTime(float value) override;
    void Stop() override;
    void CheckCollectableTarget(engine::Transform& target) override;
    void OnCoinCollected(engine::Transform& coin) { CheckCollectableTarget(coin); }
    void OnToyCollected(engine::Transform& toy) { CheckCollectableTarget(toy); }
    void OnUnitPowerChange() override;
    void SetAgentId(int id) override { _agentId = id; }
    void SetAgentPower(int power) override { _agentPower = power; }

    void Think();

    // Read by tests and the debug view.
    BranState brainState() const { return _brainState; }
    engine::Transform* currentTarget() const;
    bool isStupid() const { return _isStupid; }
    float stupidTime() const { return _stupidTime; }
    const glm::vec3& targetInput() const { return _targetInput; }
    const glm::vec3& currentInput() const { return _currentInput; }
    InputControls& inputControls() { return outputControls != nullptr ? *outputControls : *_inputControls; }
    int agentId() const { return _agentId; }
    int agentPower() const { return _agentPower; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnPhysics() override;

private:
    void CheckTarget();
    void ReThink();
    void SetTarget(engine::Transform* target);
    void ClearTarget();

    engine::WeakRef<engine::GameObject> _currentTarget;
    int _agentId = -1;
    int _agentPower = 0;
    std::unique_ptr<InputControls> _inputControls;
    glm::vec3 _targetInput{0.0f};
    glm::vec3 _currentInput{0.0f};
    float _lastDist = 0.0f;
    float _stupidTime = 0.0f;
    bool _isStupid = false;
    BranState _brainState = BranState::None;
};

} // namespace Talvik::PondRush
