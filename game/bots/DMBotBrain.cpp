/*
 * Steers a bot by choosing a target and turning the direction to it into input axes. Think picks
 * the target, toys before coins before wandering, and rearms a timer that calls it again. Each
 * frame CheckTarget refreshes the wanted direction or drops a target that is reached or no longer
 * getting closer; each physics step eases the actual axes towards that direction.
 */
#include "game/bots/DMBotBrain.h"

#include "engine/core/Time.h"
#include "engine/math/Smooth.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RequiredRefs.h"
#include "game/bots/ActionDMFindCoin.h"
#include "game/bots/ActionDMFindToy.h"
#include "game/bots/ActionDMWander.h"
#include "game/core/TimerBehaviour.h"
#include "game/units/MoveableBody.h"

#include <cmath>

namespace Talvik::PondRush {

DMBotBrain::DMBotBrain() : _inputControls(std::make_unique<InputControls>()) {}

// A copy steers its own unit: it gets fresh axes and no target.
DMBotBrain::DMBotBrain(const DMBotBrain& other)
    : AgentBrain(other), thinkPeriod(other.thinkPeriod), thinkTimer(other.thinkTimer), findCoin(other.findCoin),
      findEnemy(other.findEnemy), findToy(other.findToy), wander(other.wander),
      targetArriveDistance(other.targetArriveDistance), targetCloseCheckDSqr(other.targetCloseCheckDSqr),
      moveableBody(other.moveableBody), inputDumping(other.inputDumping), outputControls(other.outputControls),
      _inputControls(std::make_unique<InputControls>()) {}

DMBotBrain::~DMBotBrain() = default;

void DMBotBrain::OnCreate() {
    if (!engine::CheckRequired(*this, "DMBotBrain", {{"thinkTimer", thinkTimer}})) return;
    // The body is given the brain's own axes only when no outputControls were supplied.
    if (moveableBody != nullptr && outputControls == nullptr) moveableBody->SetInputControls(_inputControls.get());
    _brainState = BranState::None;
}

// The weak reference gives null once the target object is destroyed, and OnFrame then thinks
// again.
engine::Transform* DMBotBrain::currentTarget() const {
    engine::GameObject* o = _currentTarget.Get();
    return o != nullptr ? &o->transform() : nullptr;
}

void DMBotBrain::SetTarget(engine::Transform* target) {
    _currentTarget.Reset(target != nullptr ? &target->gameObject() : nullptr);
}

void DMBotBrain::ClearTarget() { _currentTarget.Reset(); }

void DMBotBrain::SetStupidTime(float value) {
    // Zero or less is ignored, so it cannot cut short a stupid time already running.
    if (value <= 0.0f) return;
    _stupidTime = value;
    _isStupid = true;
}

void DMBotBrain::Stop() {
    _brainState = BranState::None;
    inputControls().SetAxis(0.0f, 0.0f);
    ClearTarget();
    SetEnabled(false);
    _targetInput = glm::vec3(0.0f);
    _currentInput = glm::vec3(0.0f);
}

void DMBotBrain::CheckCollectableTarget(engine::Transform& target) {
    // An item this bot was not after does not interrupt its chase.
    if (currentTarget() != &target) return;
    ClearTarget();
    Think();
}

void DMBotBrain::OnUnitPowerChange() {
    ClearTarget();
    Think();
}

void DMBotBrain::OnFrame() {
    if (_isStupid) {
        _stupidTime -= time().deltaTime;
        if (_stupidTime <= 0.0f) _isStupid = false;
    }
    CheckTarget();
    if (currentTarget() == nullptr) Think();
}

void DMBotBrain::OnPhysics() {
    // Each step covers the inputDumping share of what is left: at 0.1 the turn is gradual, at 1
    // immediate.
    _currentInput = engine::Slerp(_currentInput, _targetInput, inputDumping);
    inputControls().SetAxis(_currentInput.x, _currentInput.z);
}

void DMBotBrain::CheckTarget() {
    engine::Transform* target = currentTarget();
    if (target == nullptr) return;
    glm::vec3 d = target->position() - transform().position();
    d.y = 0.0f;
    const float s = glm::dot(d, d);
    // Inside this range (9 is 3 units) the bot must keep closing in. After a first reading of 8, a
    // reading of 8.5 or 7.95 drops the target, while 7.5 keeps it.
    if (s < targetCloseCheckDSqr) {
        if (_lastDist <= 0.0f) {
            // The first close reading is kept; later readings are compared with it.
            _lastDist = s;
        } else if (s > _lastDist || std::abs(s - _lastDist) < 0.1f) {
            ReThink();
        }
    }
    // Tested before dividing, so with a positive threshold a distance of 0 does not reach the
    // division below.
    if (s <= targetArriveDistance)
        ReThink();
    else
        _targetInput = d / std::sqrt(s);
}

void DMBotBrain::ReThink() {
    // Think keeps a live chase target, so it has to be cleared first for a new choice to be made.
    ClearTarget();
    thinkTimer->StopTimer();
    _brainState = BranState::None;
    Think();
}

void DMBotBrain::Think() {
    if (!wired()) return;
    // Zero marks that no close reading was taken, so the next one becomes the new baseline.
    _lastDist = 0.0f;
    // A toy or coin being chased is kept until it is lost, but a wandering bot looks again at each
    // think. While stupid, no new toy or coin is chosen.
    if (!_isStupid && (_brainState == BranState::Wander || currentTarget() == nullptr)) {
        engine::Transform* toy = findToy != nullptr ? findToy->FindTarget() : nullptr;
        if (toy != nullptr) {
            SetTarget(toy);
            _brainState = BranState::ChaseToy;
        } else if (engine::Transform* coin = findCoin != nullptr ? findCoin->FindTarget() : nullptr) {
            SetTarget(coin);
            _brainState = BranState::ChaseCoin;
        }
    }
    // A wandering bot that found nothing still has its point and keeps heading there; a new one is
    // chosen only when none is set.
    if (currentTarget() == nullptr) {
        SetTarget(wander != nullptr ? wander->FindTarget() : &transform());
        _brainState = BranState::Wander;
    }
    thinkTimer->StartTimer(thinkPeriod, [this] { Think(); });
}

} // namespace Talvik::PondRush
