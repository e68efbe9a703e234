#include "game/ui/DeathMatchUI.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/match/DMGameController.h"
#include "game/match/DeathMatchAgent.h"
#include "game/ui/DeathMatchUIController.h"
#include "game/ui/GameMessagesManager.h"

namespace Talvik::PondRush {

void DeathMatchUI::Init() {
    if (controller != nullptr) controller->SetUI(this);
    _agentUIs.clear();
}

void DeathMatchUI::Show() {
    gameObject().SetActive(true);
    if (gameController != nullptr) gameController->OnLevelStart();
}

void DeathMatchUI::RegisterAgent(DeathMatchAgent& agent) {
    if (!_agentUIs.insert(agent.GetAgentId()).second) return;
    OnAgentPowerChange(agent);
}

void DeathMatchUI::UnregisterAgent(DeathMatchAgent& agent) { _agentUIs.erase(agent.GetAgentId()); }

void DeathMatchUI::OnAgentPowerChange(DeathMatchAgent& agent) {
    if (agent.GetAgentId() == -1) engine::Log::Error("No agent with id -1");
}

void DeathMatchUI::OnKill(int, int, bool) {}

void DeathMatchUI::OnLevelEnd(bool playerWin) {
    if (userInputUI != nullptr) userInputUI->SetActive(false);
    if (playerWin) OnPlayerWin();
}

void DeathMatchUI::OnPlayerWin() {}

void DeathMatchUI::OnGameTimerEnd() {
    if (timeOutPopoup != nullptr) timeOutPopoup->SetActive(true);
}

void DeathMatchUI::ShowLevelCompletedUI() {
    if (gameMessagesManager != nullptr) gameMessagesManager->ShowLevelCompletedUI();
}

} // namespace Talvik::PondRush
