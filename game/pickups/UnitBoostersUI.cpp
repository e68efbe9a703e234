/*
 * Starts timer icons on booster events and manages the row of slots they stand in. Creation turns
 * the icons' authored positions into slots and hides the icons; a booster event then finds the
 * icon by type, seats it in the first free slot and starts its countdown. The slot stays taken
 * until the timer's callback reports that the fade is over, also when the match end stops it.
 */
#include "game/pickups/UnitBoostersUI.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RequiredRefs.h"
#include "engine/scene/Transform.h"
#include "game/pickups/UnitBoosterTimer.h"

#include <cmath>
#include <string>

namespace Talvik::PondRush {

void UnitBoostersUI::OnCreate() {
    _positions.clear();
    for (UnitBoosterTimer* timer : unitBoosterTimers) {
        if (timer == nullptr) {
            engine::Log::Error("UnitBoostersUI: an empty entry in the timer icons is skipped");
            continue;
        }
        _positions.push_back({nullptr, timer->transform().localPosition()});
        timer->gameObject().SetActive(false);
    }
    engine::CheckRequired(*this, "UnitBoostersUI",
                          {{"playerBoosterEvent", playerBoosterEvent}, {"gameEndEvent", gameEndEvent}});
}

void UnitBoostersUI::OnEnable() {
    playerBoosterEvent->Subscribe(this);
    gameEndEvent->Subscribe(this);
}

void UnitBoostersUI::OnDisable() {
    playerBoosterEvent->Unsubscribe(this);
    gameEndEvent->Unsubscribe(this);
}

void UnitBoostersUI::OnEvent(ScriptableEvent& e) {
    if (&e == playerBoosterEvent)
        OnBoosterStart(e.IntParameter, e.FloatParameter);
    else if (&e == gameEndEvent)
        StopAll();
}

void UnitBoostersUI::OnBoosterStart(int powerupType, float duration) {
    UnitBoosterTimer* timer = nullptr;
    for (UnitBoosterTimer* t : unitBoosterTimers)
        if (t != nullptr && static_cast<int>(t->GetPowerupType()) == powerupType) {
            timer = t;
            break;
        }
    // Math gates and other instant pick-ups have no icon.
    if (timer == nullptr) return;
    // A timer that could never count down would keep its icon up for the rest of the match.
    if (!std::isfinite(duration) || duration <= 0.0f) {
        engine::Log::Warning("UnitBoostersUI: booster " + std::to_string(powerupType) + " with duration " +
                     std::to_string(duration) + " shows no timer");
        return;
    }
    // A counting or fading icon is still active and keeps its slot, so a repeat only restarts its
    // timer. If slots 0 and 1 are taken and the icon in 0 finishes, the other stays put and the
    // next newcomer takes slot 0.
    if (!timer->gameObject().activeSelf()) {
        for (TimerPosition& slot : _positions)
            if (slot.owner == nullptr) {
                slot.owner = timer;
                timer->transform().SetLocalPosition(slot.position);
                break;
            }
    }
    timer->StartTimer(duration, [this](PowerupType type) { ReleaseSlot(type); });
}

void UnitBoostersUI::ReleaseSlot(PowerupType type) {
    // Matching by type is enough, since OnBoosterStart only ever seats the first icon of a type.
    for (TimerPosition& slot : _positions)
        if (slot.owner != nullptr && slot.owner->GetPowerupType() == type) {
            slot.owner = nullptr;
            return;
        }
}

// StopTimer begins the fade; the owners are cleared later, through ReleaseSlot.
void UnitBoostersUI::StopAll() {
    for (TimerPosition& slot : _positions)
        if (slot.owner != nullptr) slot.owner->StopTimer();
}

} // namespace Talvik::PondRush
