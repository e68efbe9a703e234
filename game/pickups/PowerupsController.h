#pragma once
// Applies collected pick-ups to one unit: timed boosters (speed, magnet) that never stack, and math
// effects on the unit's power. Sits on the unit's root object beside the agent.
#include "engine/scene/Component.h"
#include "game/pickups/PowerupType.h"
#include "game/pickups/PowerupsSettings.h"

#include <array>
#include <map>
#include <vector>

namespace engine {
class GameObject;
}

namespace Talvik {
class ScriptableEvent;
}

namespace Talvik::PondRush {

class DeathMatchAgent;
class HexaSpawner;
class MoveableBody;
class UnitMagnetController;

// A scene object under the unit shown while its type runs.
struct PowerupEffect {
    engine::GameObject* gameObject = nullptr;
    PowerupType powerupType = PowerupType::Speed;
};

struct PowerupTimer {
    // Seconds left; 0 or less means the type is not running.
    float currentTime = 0.0f;
};

class PowerupsController : public engine::Component {
public:
    const PowerupsSettings* settings = nullptr;
    // At most one per type is used: the first whose type matches.
    std::vector<PowerupEffect> effects;
    // Optional: without it math effects change the power only.
    HexaSpawner* hexaSpawner = nullptr;
    MoveableBody* moveableBody = nullptr;
    // Required on every unit that can collect a magnet booster.
    UnitMagnetController* magnetController = nullptr;
    // Optional (set on the player's unit): every collection by id is announced here with the
    // effective duration in FloatParameter and the type number in IntParameter.
    ScriptableEvent* playerBoosterEvent = nullptr;

    // Collects the table record `id`. An id missing from the table is logged and ignored.
    void OnPowerupById(int id, bool useVibro);
    // Applies MathPlus or MathMultiply directly (no timer, overrides, vibration or event); other types are ignored.
    void OnPowerupByType(PowerupType powerupType, int value);
    // Replaces the duration of the type for this unit: for the rest of its life, or for the next collection only.
    void AddDurationOverride(PowerupType powerupType, float newDuration, bool singleUse);
    void ShowPowerupEffect(PowerupType powerupType);
    // Hides every effect object; timers, speed bonus and magnet are left to the agent's own shut-down.
    void OnUnitDead();

    // Seconds left on the type's timer (0 when it never ran); positive means running.
    float GetRemainingTime(PowerupType powerupType) const;
    bool IsRunning(PowerupType powerupType) const { return GetRemainingTime(powerupType) > 0.0f; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void StartPowerup(const PowerupData& data);
    void ChangePowerAndSpawn(int amount);
    void StopPowerup(PowerupType powerupType, PowerupTimer& timer);
    void SetEffectActive(PowerupType powerupType, bool active);

    static constexpr std::size_t kTypeCount = kPowerupTypeCount;
    // The timer of a type, nullptr for a value outside the enumeration.
    PowerupTimer* TimerOf(PowerupType type);
    const PowerupTimer* TimerOf(PowerupType type) const;

    DeathMatchAgent* _agent = nullptr;
    // One timer per type, by type number: every frame ticks them in that order.
    std::array<PowerupTimer, kTypeCount> _powerups{};
    std::map<PowerupType, float> _durationOverride;
    std::map<PowerupType, float> _singleDurationOverride;
};

} // namespace Talvik::PondRush
