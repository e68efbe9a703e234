#pragma once
// The player's booster timer icons on the match screen. Icons take free places in a fixed row of slots in
// the order their boosters started; a slot is given back only once its icon has finished disappearing.
// Listens to the player's booster channel (IntParameter: the powerup type, FloatParameter: the duration
// in seconds) and to the match-end channel, which sends every icon in a slot away.
#include "engine/scene/Component.h"
#include "game/core/ScriptableEvent.h"
#include "game/pickups/PowerupType.h"

#include <glm/glm.hpp>

#include <vector>

namespace Talvik::PondRush {

class UnitBoosterTimer;

class UnitBoostersUI : public engine::Component, public ScriptableEvent::IListener {
public:
    struct TimerPosition {
        UnitBoosterTimer* owner = nullptr;
        // The slot's place: the local position its icon had when the row was built (all icons share
        // one parent, so slots stay put when the screen is resized and the parent moves).
        glm::vec3 position{0.0f};
    };

    // At most one per type is used: the first with a matching type.
    std::vector<UnitBoosterTimer*> unitBoosterTimers;
    ScriptableEvent* playerBoosterEvent = nullptr; // required
    ScriptableEvent* gameEndEvent = nullptr;       // required

    void OnBoosterStart(int powerupType, float duration);
    void OnEvent(ScriptableEvent& e) override;

    const std::vector<TimerPosition>& positions() const { return _positions; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ReleaseSlot(PowerupType type);
    void StopAll();

    std::vector<TimerPosition> _positions;
};

} // namespace Talvik::PondRush
