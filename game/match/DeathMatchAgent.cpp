#include "game/match/DeathMatchAgent.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/match/AgentBrain.h"
#include "game/match/DeathMatchAgentPower.h"

namespace Talvik::PondRush {

void DeathMatchAgent::OnStart() {}
void DeathMatchAgent::ActivateBrain(float, float) {}
void DeathMatchAgent::StopBrain() {
    if (brain != nullptr) brain->Stop();
}
void DeathMatchAgent::SetAgentId(int id) {
    _agentId = id;
    if (brain != nullptr) brain->SetAgentId(id);
}
int DeathMatchAgent::GetPower() const { return power != nullptr ? power->GetPower() : 1; }
void DeathMatchAgent::ChangePower(int) {}
void DeathMatchAgent::OnWin() {}
void DeathMatchAgent::OnLose(bool) {}
void DeathMatchAgent::OnPowerupById(int, bool) {}
void DeathMatchAgent::OnPowerup(PowerupType, int) {}
void DeathMatchAgent::ShowPowerupEffect(PowerupType) {}
glm::vec3 DeathMatchAgent::GetUIPosition() const {
    return uiPosition != nullptr ? uiPosition->position() : transform().position();
}
glm::vec4 DeathMatchAgent::GetAgentUIColor() const { return glm::vec4(1.0f); }
void DeathMatchAgent::OnMoverHit(engine::GameObject&) {}
void DeathMatchAgent::OnUnitPowerChange(DeathMatchAgent&) {}
void DeathMatchAgent::OnToyCollected(engine::Transform&, engine::Transform&) {}
void DeathMatchAgent::OnCoinCollected(engine::Transform&, engine::Transform&) {}
void DeathMatchAgent::PlayKillFeedback() {}

} // namespace Talvik::PondRush
