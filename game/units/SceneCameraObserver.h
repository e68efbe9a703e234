#pragma once
// Switches the camera rig between an overview of the level and the player's unit: the level view jumps,
// the player view glides in (and turns the rig), and a timed switch to the player follows a scene fade.
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/core/ScriptableEvent.h"

#include <glm/glm.hpp>

namespace Talvik {
class TimerBehaviour;
}

namespace Talvik::PondRush {

class SmoothFollow;
class SmoothRotate;

class SceneCameraObserver : public engine::Component, public ScriptableEvent::IListener {
public:
    SmoothFollow* camSmoothFollow = nullptr; // required
    // The rig's turner; the player view turns it to playerEulers (may be absent).
    SmoothRotate* camSmoothRotate = nullptr;
    glm::vec3 levelOffset{0.0f};
    float focusSmoothTime = 0.6f;
    glm::vec3 playerOffset{0.0f};
    glm::vec3 playerEulers{0.0f};
    float followSmoothTime = 0.3f;
    float switchTime = 1.0f;
    TimerBehaviour* timer = nullptr;
    ScriptableEvent* onSceneFadeOut = nullptr; // required

    void FocusOnLevel(engine::Transform* level);
    void SetPlayer(engine::Transform* player) { _player.Reset(player != nullptr ? &player->gameObject() : nullptr); }
    engine::Transform* GetPlayer() const { return _player ? &_player->transform() : nullptr; }
    // Glides to the player with the focus smoothing; skipped (and logged) while no player is known.
    void FocusOnPlayer();
    // Keeps following with the tighter match smoothing.
    void FollowPlayer();
    // A screen that takes the camera over (the skins close-up) first lands a timed switch under way,
    // so the view it gives back is the player view; a switch asked for while the camera is taken
    // waits for GiveBack, so it cannot pull the camera away from under the screen.
    void TakeOver();
    void GiveBack();
    bool IsSwitchPending() const { return _switchPending; }
    void OnEvent(ScriptableEvent& e) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::WeakRef<engine::GameObject> _player;
    bool _switchPending = false;
    bool _taken = false;
    bool _switchDeferred = false;
    // The timer while it counts down to this observer's switch.
    engine::WeakRef<TimerBehaviour> _switchTimer;
};

} // namespace Talvik::PondRush
