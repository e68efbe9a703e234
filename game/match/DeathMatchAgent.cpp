/*
 * Carries one unit from registration through contacts to its death. OnStart enters it with the
 * match controller, which hands out its id, and with the coin and toy lists. A contact only queues
 * a result on that controller, whose UpdateCollisions later calls OnLose on the loser and then
 * OnWin on the winner. OnLose takes the unit out of those lists again and starts the timer that
 * destroys it. The dead flag, set once there, blocks waking and further contacts.
 */
#include "game/match/DeathMatchAgent.h"

#include "engine/physics/CharacterMover.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/TimerBehaviour.h"
#include "game/match/AgentBrain.h"
#include "game/match/DeathMatchAgentAnimator.h"
#include "game/match/DeathMatchAgentPower.h"
#include "game/match/DeathMatchGameStatistics.h"
#include "game/match/UnitDeathEffect.h"
#include "game/pickups/PowerupsController.h"
#include "game/pickups/UnitMagnetController.h"
#include "game/services/SoundManager.h"
#include "game/services/Vibrator.h"
#include "game/skins/DeathMatchAgentMaterial.h"
#include "game/units/SnakeHead.h"

namespace Talvik::PondRush {

void DeathMatchAgent::OnStart() {
    // The units spawner calls this right after instantiating; the engine's own first-tick call is then a no-op.
    if (_registered) return;
    _registered = true;
    if (deathMatchController != nullptr) {
        // The id arrives inside this call through SetAgentId, which also passes it to the brain;
        // until then it is -1 and contacts are ignored.
        deathMatchController->RegisterAgent(*this);
        deathMatchController->RegisterListener(this);
    }
    if (coinsController != nullptr) coinsController->RegisterCoinCollector(this);
    if (toysController != nullptr) toysController->RegisterCollector(*this);
    if (power != nullptr) power->OnPowerChange();
    // The brain stays off until the timer in ActivateBrain fires.
    if (brain != nullptr) brain->SetEnabled(false);
}

void DeathMatchAgent::ActivateBrain(float delay, float stupidTime) {
    if (brain == nullptr || _dead) return;
    // Zero or less leaves the brain's own setting as it is.
    if (stupidTime > 0.0f) brain->SetStupidTime(stupidTime);
    // A timer of its own: sharing one with the brain's thinking or the death delay would let either
    // replace the other's callback.
    if (!_wakeTimer) _wakeTimer.Reset(&gameObject().AddComponent<TimerBehaviour>());
    // The brain may be destroyed or the unit may lose during the delay, so the callback checks
    // both again before it touches the raw pointer.
    engine::WeakRef<engine::Component> brainRef(brain);
    _wakeTimer->StartTimer(delay, [this, brainRef] {
        if (brainRef && !_dead) brain->SetEnabled(true);
    });
}

void DeathMatchAgent::StopBrain() {
    if (brain != nullptr) brain->Stop();
}

void DeathMatchAgent::SetAgentId(int id) {
    _agentId = id;
    if (brain != nullptr) brain->SetAgentId(id);
}

// A unit without a power component counts as 1, the same floor ChangePower keeps, so contacts can
// still be compared.
int DeathMatchAgent::GetPower() const { return power != nullptr ? power->GetPower() : 1; }

// The new value is stored and applied to the unit first, so listeners, labels and statistics that
// ask for the power while being told read the new number.
void DeathMatchAgent::ChangePower(int delta) {
    if (power == nullptr) return;
    power->ChangePower(delta);
    power->OnPowerChange();
    if (deathMatchController != nullptr) deathMatchController->OnAgentPowerChange(*this);
    if (brain != nullptr) brain->SetAgentPower(power->GetPower());
    if (gameStatistics != nullptr) gameStatistics->OnPowerChange(*this);
}

// OnWin and OnLose both come here, for the player only, so the player's own death sounds and
// vibrates like a kill.
void DeathMatchAgent::PlayKillFeedback() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundAtPosition(transform().position(), SoundEffectType::unit_death, true);
    Vibrator::Vibrate(Vibrator::VibrationType::EnemyKill);
}

void DeathMatchAgent::OnWin() {
    if (animator != nullptr) animator->OnWin();
    if (gameStatistics != nullptr) gameStatistics->OnWin(*this);
    if (IsPlayer()) PlayKillFeedback();
}

void DeathMatchAgent::OnLose(bool headToHead) {
    // A second call does nothing, so the kill is counted and the death timer started just once.
    if (_dead) return;
    _dead = true;
    if (IsPlayer()) PlayKillFeedback();
    if (gameStatistics != nullptr) gameStatistics->OnLose(*this, headToHead);
    if (deathMatchController != nullptr) {
        deathMatchController->RemoveListener(this);
        // Removal from the registry makes UpdateCollisions skip queued results that still name
        // this unit: after 1 beats 2, a waiting "2 beats 3" is dropped. It also reports the kill
        // to the game controller, before the winner's OnWin runs. The id itself is kept, so
        // IsPlayer still answers correctly.
        deathMatchController->RemoveAgent(*this);
    }
    if (coinsController != nullptr) coinsController->UnregisterCoinCollector(this);
    if (toysController != nullptr) toysController->UnregisterCollector(*this);
    if (snakeHead != nullptr) snakeHead->ReleaseTail();
    // The body stays in the scene for the death delay, so its collider is switched off now.
    if (characterMover != nullptr) characterMover->SetColliderEnabled(false);
    if (brain != nullptr) brain->SetEnabled(false);
    if (animator != nullptr) animator->OnLose();
    if (deathEffect != nullptr) deathEffect->ShowEffect();

    // Without an authored timer the unit still goes away after its death delay.
    if (deathTimer == nullptr) deathTimer = &gameObject().AddComponent<TimerBehaviour>();
    // Destruction waits deathTime, 2 by default, which leaves room for the lose animation and the
    // death effect.
    deathTimer->StartTimer(deathTime, [this] { world().Destroy(gameObject()); });

    if (powerupsController != nullptr) powerupsController->OnUnitDead();
}

void DeathMatchAgent::OnPowerupById(int id, bool useVibro) {
    if (IsPlayer())
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlaySoundAtPosition(transform().position(), SoundEffectType::lost_toy_found, true);
    // Vibration needs both the caller's wish and the player; a bot's pickup never asks for it.
    if (powerupsController != nullptr) powerupsController->OnPowerupById(id, useVibro && IsPlayer());
}

void DeathMatchAgent::OnPowerup(PowerupType type, int value) {
    if (powerupsController != nullptr) powerupsController->OnPowerupByType(type, value);
}

void DeathMatchAgent::ShowPowerupEffect(PowerupType type) {
    if (powerupsController != nullptr) powerupsController->ShowPowerupEffect(type);
}

glm::vec3 DeathMatchAgent::GetUIPosition() const {
    return uiPosition != nullptr ? uiPosition->position() : transform().position();
}

glm::vec4 DeathMatchAgent::GetAgentUIColor() const {
    // If no material was assigned, the unit's own object is searched on each call.
    const DeathMatchAgentMaterial* material =
        agentMaterial != nullptr ? agentMaterial : gameObject().GetComponent<DeathMatchAgentMaterial>();
    return material != nullptr ? material->GetAgentUIColor() : glm::vec4(1.0f);
}

void DeathMatchAgent::OnControllerHit(const engine::ControllerHit& hit) {
    if (hit.collider == nullptr) return;
    OnMoverHit(hit.gameObject());
}

// Both movers may report one contact. With powers 3 and 5 each report names the 5 as winner, and
// the controller drops the identical second entry. With 5 against 5 the reports contradict each
// other and both are queued; the first one resolved removes its loser, so the other is skipped.
void DeathMatchAgent::OnMoverHit(engine::GameObject& hitObject) {
    if (_dead || _agentId < 0 || deathMatchController == nullptr) return;
    // All units share one tag that nothing else the mover can run into carries.
    if (!hitObject.CompareTag(gameObject().tag())) return;
    DeathMatchAgent* other = hitObject.GetComponent<DeathMatchAgent>();
    if (other == nullptr || other == this || other->GetAgentId() < 0) return;
    // A tie goes to the unit whose mover reported the contact.
    if (GetPower() < other->GetPower())
        deathMatchController->OnTailCollision(other->GetAgentId(), _agentId, 1);
    else
        deathMatchController->OnTailCollision(_agentId, other->GetAgentId(), 1);
}

// Runs for a change in any registered unit, this one included, since the unit is itself on the
// listener list.
void DeathMatchAgent::OnUnitPowerChange(DeathMatchAgent&) {
    if (brain != nullptr) brain->OnUnitPowerChange();
}

// Who collected the toy doesn't matter: it is gone as a target for this brain and magnet either
// way.
void DeathMatchAgent::OnToyCollected(engine::Transform& toy, engine::Transform&) {
    if (brain != nullptr) brain->CheckCollectableTarget(toy);
    if (magnetController != nullptr) magnetController->FreeTarget(&toy);
}

void DeathMatchAgent::OnCoinCollected(engine::Transform& coin, engine::Transform*) {
    if (brain != nullptr) brain->CheckCollectableTarget(coin);
    if (magnetController != nullptr) magnetController->FreeTarget(&coin);
}

void DeathMatchAgent::OnDestroy() {
    // Destroyed alive (the scene went away): leave the listener lists so nobody calls a dead unit.
    if (!_registered || _dead) return;
    if (deathMatchController != nullptr) deathMatchController->RemoveListener(this);
    if (coinsController != nullptr) coinsController->UnregisterCoinCollector(this);
    if (toysController != nullptr) toysController->UnregisterCollector(*this);
}

} // namespace Talvik::PondRush
