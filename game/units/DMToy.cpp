/*
 * A toy is free while _ownerId is negative and owned otherwise, and the handlers here move it
 * between the two states. A touch on a free toy is passed to the registry; a touch on an owned one
 * by another unit is reported to the match controller as a tail contact. Being collected sets the
 * owner, extends the tail and takes over the owner's colours, and the owner's death undoes the
 * owner and the look.
 */
#include "game/units/DMToy.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/match/DeathMatchAgent.h"
#include "game/match/DeathMatchController.h"
#include "game/pickups/FxManager.h"
#include "game/services/SoundManager.h"
#include "game/skins/DeathMatchAgentMaterial.h"
#include "game/skins/UnitMaterialData.h"
#include "game/units/SnakeHead.h"
#include "game/units/ToysController.h"

namespace Talvik::PondRush {

void DMToy::OnCreate() {
    if (trigger != nullptr) trigger->SetEnabled(false);
    SetLook(neutralMaterial, neutralBeakMaterial);
    // A toy a ring spawn already put into a tail must not also count as free.
    if (_ownerId < 0 && toysController != nullptr) toysController->RegisterToy(transform());
}

void DMToy::OnDestroy() {
    // The registry checks no toy's life in its sweeps: a toy going away says so.
    if (toysController != nullptr) toysController->ForgetToy(transform(), _ownerId);
}

void DMToy::OnTrigger(engine::Component& other) {
    auto* agent = other.gameObject().GetComponent<DeathMatchAgent>();
    if (agent == nullptr) {
        engine::Log::Info("DMToy: trigger contact with " + other.gameObject().name());
        return;
    }
    if (_ownerId >= 0) {
        // A unit touching its own tail is ignored.
        if (agent->GetAgentId() != _ownerId && dmController != nullptr)
            dmController->OnTailCollision(_ownerId, agent->GetAgentId(), 0);
        return;
    }
    // The owner is not set here: that happens in OnCollectedBy.
    if (toysController != nullptr) toysController->CollectToy(transform(), other.transform());
}

void DMToy::EnableTrail(bool enable) {
    if (trailObject != nullptr) trailObject->SetActive(enable);
}

void DMToy::OnCollectedBy(engine::GameObject& collector) {
    auto* agent = collector.GetComponent<DeathMatchAgent>();
    if (agent == nullptr) {
        engine::Log::Error("DMToy: collected by " + collector.name() + ", which is not an agent");
        return;
    }
    OnCollectedBy(*agent);
}

void DMToy::OnCollectedBy(DeathMatchAgent& collectorAgent) {
    DeathMatchAgent* agent = &collectorAgent;
    engine::GameObject& collector = agent->gameObject();
    // Power and owner change before the tail grows, so code reached through GrowTail already sees
    // the toy as owned.
    agent->ChangePower(+1);
    _ownerId = agent->GetAgentId();
    if (agent->IsPlayer()) {
        // Read before GrowTail is given the transform, so sound and effect play where the toy was
        // picked up.
        const glm::vec3 position = transform().position();
        SoundManager* sound = soundManager != nullptr ? soundManager : SoundManager::Instance();
        if (sound != nullptr) sound->PlaySoundAtPosition(position, SoundEffectType::lost_toy_found, false);
        FxManager* fx = fxManager != nullptr ? fxManager : FxManager::Instance();
        if (fx != nullptr) fx->SpawnEffect(FxType::DuckyTake, position);
    }
    SnakeHead* head = agent->snakeHead != nullptr ? agent->snakeHead : collector.GetComponent<SnakeHead>();
    if (head != nullptr) head->GrowTail(transform());
    TakeOwnerLook(collector, agent);
}

// Leaves power, feedback and GrowTail alone. A collector without an agent sets no owner, but its
// material component can still change the look.
void DMToy::OnStartInsert(engine::GameObject& collector) {
    auto* agent = collector.GetComponent<DeathMatchAgent>();
    if (agent != nullptr) _ownerId = agent->GetAgentId();
    TakeOwnerLook(collector, agent);
}

void DMToy::OnHeadIsDead() {
    // Cleared before registering, so IsFree already holds when the registry receives the toy.
    _ownerId = -1;
    if (toysController != nullptr) toysController->RegisterToy(transform());
    engine::Transform& t = transform();
    t.SetLocalScale(1.0f);
    const glm::vec3 local = t.localPosition();
    t.SetLocalPosition(glm::vec3(local.x, 0.0f, local.z));
    SetLook(neutralMaterial, neutralBeakMaterial);
}

void DMToy::TakeOwnerLook(engine::GameObject& collector, const DeathMatchAgent* agent) {
    // The agent's wired material comes first, and the component search is only the fallback; with
    // neither, the toy keeps its current look.
    auto* material = agent != nullptr && agent->agentMaterial != nullptr
                         ? agent->agentMaterial
                         : collector.GetComponent<DeathMatchAgentMaterial>();
    if (material == nullptr) return;
    const UnitMaterialData* data = material->GetMaterialData();
    // Without material data the body stays as it is, while the beak still switches to the owned
    // look.
    SetLook(data != nullptr ? data->meshMaterial : _bodyMaterial, normalBeakMaterial);
}

void DMToy::SetLook(engine::Material* body, engine::Material* beak) {
    _bodyMaterial = body;
    _beakMaterial = beak;
    if (toyBody != nullptr) toyBody->SetSharedMaterial(body);
    if (toyBeak != nullptr) toyBeak->SetSharedMaterial(beak);
}

} // namespace Talvik::PondRush
