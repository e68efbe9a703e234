#pragma once
// Swims a unit in the water plane from its input axes: smooth turning toward the input, a speed ramp
// when swimming starts and when it stops, and (in always-move mode) forward swimming without input.
#include "engine/scene/Component.h"
#include "game/units/InputControls.h"

#include <glm/glm.hpp>

namespace engine {
class CharacterMover;
}

namespace Talvik::PondRush {

class MoveableBody : public engine::Component {
public:
    // Optional: a bot's brain hands the mover its own axes; without any the unit stands still.
    InputControls* inputControls = nullptr;
    float movementSpeed = 1.0f;
    float rotationSpeedFactor = 1.0f;
    engine::CharacterMover* characterMover = nullptr; // required
    bool alwaysMove = false;
    float startMoveTime = 0.5f;
    float stopMoveTime = 1.0f;

    float GetMaxSpeed() const { return movementSpeed; }
    void SetMaxSpeed(float speed) { movementSpeed = speed; }
    void SetSpeedBonus(float bonus) { _speedBonus = bonus; }
    float GetSpeedBonus() const { return _speedBonus; }
    void SetAlwaysMove(bool value) { alwaysMove = value; }
    bool GetAlwaysMove() const { return alwaysMove; }
    void SetInputControls(InputControls* controls) { inputControls = controls; }

    // Runtime state, read by tests and the camera.
    float turnSmoothTime() const { return _turnSmoothTime; }
    bool isStopping() const { return _isStop; }
    bool isStarting() const { return _startMove; }
    float currentAccelTime() const { return _currentAccelTime; }
    const glm::vec3& lastMovement() const { return _lastMovement; }
    // The step handed to the character mover on the last physics tick (zero when it did not move).
    const glm::vec3& lastStep() const { return _lastStep; }

protected:
    void OnCreate() override;
    void OnPhysics() override;

private:
    float _turnSmoothTime = 0.1f;
    float _turnSmoothVelocity = 0.0f;
    float _speedBonus = 0.0f;
    bool _isStop = false;
    bool _startMove = false;
    float _currentAccelTime = 0.0f;
    glm::vec3 _lastMovement{0.0f};
    glm::vec3 _lastStep{0.0f};
};

} // namespace Talvik::PondRush
