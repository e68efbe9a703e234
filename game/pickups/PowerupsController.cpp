/*
 * Turns a collected powerup id into an effect on the unit and, for timed types, ends it again. A
 * pick-up by id looks up its record, settles the duration from the overrides, starts the type if
 * its timer is not running and then lifts the timer. OnFrame counts the timers down and calls
 * StopPowerup when one runs out. The direct path by type shares StartPowerup but leaves the timers
 * alone. Effect objects are switched through SetEffectActive, except at creation and on death,
 * when the whole list is hidden.
 */
#include "game/pickups/PowerupsController.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Rounding.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/core/ScriptableEvent.h"
#include "game/match/DeathMatchAgent.h"
#include "game/pickups/UnitMagnetController.h"
#include "game/services/Vibrator.h"
#include "game/units/HexaSpawner.h"
#include "game/units/MoveableBody.h"

namespace Talvik::PondRush {

void PowerupsController::OnCreate() {
    _agent = gameObject().GetComponent<DeathMatchAgent>();
    _powerups.fill(PowerupTimer{});
    for (const PowerupEffect& e : effects) {
        if (e.gameObject == nullptr) continue;
        e.gameObject->SetActive(false);
        // Switched on at the first pick-up of its kind, mid-match: its particles get their room now.
        engine::ParticleSystem::ReserveAllUnder(*e.gameObject);
    }
    // The magnet starts switched off, so it works only once a Magnet pick-up enables it.
    if (magnetController != nullptr) magnetController->Disable();
}

void PowerupsController::OnPowerupById(int id, bool useVibro) {
    const PowerupData* data = settings != nullptr ? settings->GetPowerupById(id) : nullptr;
    if (data == nullptr) {
        engine::Log::Warning(engine::Format("PowerupsController: no powerup with id {0} on '{1}', pick-up ignored",
                                            {id, gameObject().name()}));
        return;
    }
    const PowerupType type = data->powerupType;
    float duration = data->duration;
    // The lasting override replaces the record's duration, while the single-use one can only raise
    // the result. With a record of 5 s and a lasting override of 8 s, a single-use 12 gives 12 and
    // a single-use 6 leaves 8.
    if (auto it = _durationOverride.find(type); it != _durationOverride.end()) duration = it->second;
    if (auto it = _singleDurationOverride.find(type); it != _singleDurationOverride.end()) {
        if (duration < it->second) duration = it->second;
        // Spent even when it did not lengthen anything.
        _singleDurationOverride.erase(it);
    }

    PowerupTimer* timer = TimerOf(type);
    // This check has to come before StartPowerup, so that a type without a timer starts nothing
    // that OnFrame could not end.
    if (timer == nullptr) {
        engine::Log::Warning(engine::Format("PowerupsController: powerup {0} on '{1}' has no known type, pick-up ignored",
                                            {id, gameObject().name()}));
        return;
    }
    // A running type is never started again: a second pick-up only lifts its remaining time.
    if (timer->currentTime <= 0.0f) StartPowerup(*data);
    // Takes the longer of the two times instead of adding them: with 4 s left, a 10 s pick-up
    // gives 10 and a 3 s one leaves 4. It must follow the start check above, which reads the old
    // time.
    if (duration > timer->currentTime) timer->currentTime = duration;

    if (useVibro)
        Vibrator::Vibrate(type == PowerupType::MathMultiply ? Vibrator::VibrationType::TakeX2
                                                            : Vibrator::VibrationType::PowerupFound);

    // Invoke takes no arguments, so both parameters must be set before it.
    if (playerBoosterEvent != nullptr) {
        playerBoosterEvent->FloatParameter = duration;
        playerBoosterEvent->IntParameter = static_cast<int>(type);
        playerBoosterEvent->Invoke();
    }
}

// Goes straight to StartPowerup with a temporary record, so the effect is applied even while the
// type's timer is running.
void PowerupsController::OnPowerupByType(PowerupType powerupType, int value) {
    if (powerupType != PowerupType::MathPlus && powerupType != PowerupType::MathMultiply) return;
    PowerupData data;
    data.powerupType = powerupType;
    data.power = static_cast<float>(value);
    StartPowerup(data);
}

// Each type has one entry per map, so a second override of the same kind replaces the first, even
// if it is shorter.
void PowerupsController::AddDurationOverride(PowerupType powerupType, float newDuration, bool singleUse) {
    (singleUse ? _singleDurationOverride : _durationOverride)[powerupType] = newDuration;
}

// Starts no timer: the object stays on until a running timer of the type ends or OnUnitDead hides
// it.
void PowerupsController::ShowPowerupEffect(PowerupType powerupType) { SetEffectActive(powerupType, true); }

void PowerupsController::OnUnitDead() {
    for (const PowerupEffect& e : effects)
        if (e.gameObject != nullptr) e.gameObject->SetActive(false);
}

static_assert(static_cast<int>(PowerupType::MathMultiply) + 1 == kPowerupTypeCount, "one timer per powerup type");

PowerupTimer* PowerupsController::TimerOf(PowerupType type) {
    // A negative value turns into a huge unsigned number, so this single comparison rejects values
    // on both sides of the range.
    const auto index = static_cast<std::size_t>(static_cast<int>(type));
    return index < kTypeCount ? &_powerups[index] : nullptr;
}

const PowerupTimer* PowerupsController::TimerOf(PowerupType type) const {
    const auto index = static_cast<std::size_t>(static_cast<int>(type));
    return index < kTypeCount ? &_powerups[index] : nullptr;
}

float PowerupsController::GetRemainingTime(PowerupType powerupType) const {
    const PowerupTimer* timer = TimerOf(powerupType);
    return timer == nullptr ? 0.0f : timer->currentTime;
}

void PowerupsController::OnFrame() {
    const float dt = time().deltaTime;
    for (std::size_t i = 0; i < kTypeCount; ++i) {
        PowerupTimer& timer = _powerups[i];
        // Skips stopped types, so StopPowerup runs once per expiry: 0.3 s left and a 0.5 s frame
        // give -0.2, which stops the type now and is passed over on the next frame.
        if (timer.currentTime <= 0.0f) continue;
        timer.currentTime -= dt;
        // The negative remainder is kept: it reads as not running.
        if (timer.currentTime <= 0.0f) StopPowerup(static_cast<PowerupType>(i), timer);
    }
}

// Applies the type's effect and shows its object. Setting the timer is left to the caller; a
// missing body, magnet or agent only drops its own part of the effect.
void PowerupsController::StartPowerup(const PowerupData& data) {
    switch (data.powerupType) {
    case PowerupType::Speed:
        if (moveableBody != nullptr) moveableBody->SetSpeedBonus(data.power);
        break;
    case PowerupType::Magnet:
        if (magnetController != nullptr)
            magnetController->Enable();
        else
            engine::Log::Warning("PowerupsController: '" + gameObject().name() + "' has no magnet to switch on");
        break;
    case PowerupType::MathPlus: ChangePowerAndSpawn(engine::TruncateToInt(data.power)); break;
    case PowerupType::MathMinus:
        // Truncated first and negated after, so a power of 3.7 takes away 3.
        if (_agent != nullptr) _agent->ChangePower(-engine::TruncateToInt(data.power));
        break;
    case PowerupType::MathMultiply: ChangePowerAndSpawn(_agent != nullptr ? _agent->GetPower() : 0); break;
    }
    SetEffectActive(data.powerupType, true);
}

void PowerupsController::ChangePowerAndSpawn(int amount) {
    if (_agent != nullptr) _agent->ChangePower(amount);
    // Only a positive count places toys: the ring spawner reads negative counts as "its default amount".
    if (hexaSpawner == nullptr || amount <= 0) return;
    // The ring is centred on the unit's x and z at height 0, whatever height the unit is at. The
    // offset must be set before Spawn, which is given only the count.
    glm::vec3 centre = transform().position();
    centre.y = 0.0f;
    hexaSpawner->SetOffset(centre);
    hexaSpawner->Spawn(amount);
}

// Undoes what StartPowerup switched on for the boosters. The math types have nothing to undo:
// their power change is permanent and only the effect object is hidden.
void PowerupsController::StopPowerup(PowerupType powerupType, PowerupTimer& timer) {
    switch (powerupType) {
    case PowerupType::Magnet:
        if (magnetController != nullptr) magnetController->Disable();
        break;
    case PowerupType::Speed:
        timer.currentTime = 0.0f;
        if (moveableBody != nullptr) moveableBody->SetSpeedBonus(0.0f);
        break;
    default: break;
    }
    SetEffectActive(powerupType, false);
}

// Stops at the first entry of the type even if its object is null, so a later entry of the same
// type is never switched here.
void PowerupsController::SetEffectActive(PowerupType powerupType, bool active) {
    for (const PowerupEffect& e : effects) {
        if (e.powerupType != powerupType) continue;
        if (e.gameObject != nullptr) e.gameObject->SetActive(active);
        return;
    }
}

} // namespace Talvik::PondRush
