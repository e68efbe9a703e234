#include "game/ui/DeathMatchUI.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Unseen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"
#include "game/match/AgentIds.h"
#include "game/match/DMGameController.h"
#include "game/match/DeathMatchAgent.h"
#include "game/ui/DeathMatchAgentUI.h"
#include "game/ui/DeathMatchUIController.h"
#include "game/ui/GameMessagesManager.h"
#include "game/ui/KillPopupUI.h"

namespace Talvik::PondRush {

void DeathMatchUI::OnCreate() {
    _unseen = engine::IsUnseen(world());
    if (initOnCreate) Init();
}

void DeathMatchUI::Init() {
    SingleScreen::Init();
    if (controller != nullptr) controller->SetUI(this);
    // Labels left from an earlier run of the screen would never be updated again.
    for (auto& [id, label] : _agentUIs)
        if (label != nullptr) world().Destroy(label->gameObject());
    _agentUIs.clear();
    _mainCamera = mainCamera != nullptr ? mainCamera : engine::Camera::Main(world());
    if (_mainCamera == nullptr) engine::Log::Error("DeathMatchUI: no camera; unit labels stay where they are");
    if (debugPanelRoot != nullptr) debugPanelRoot->SetActive(false);
}

void DeathMatchUI::Show() {
    SingleScreen::Show();
    if (agentsUIRoot != nullptr) agentsUIRoot->gameObject().SetActive(true);
    for (auto& [id, label] : _agentUIs) label->UpdateMaterial();
    if (gameController != nullptr) gameController->OnLevelStart();
}

void DeathMatchUI::Hide() { SingleScreen::Hide(); }

DeathMatchAgentUI* DeathMatchUI::GetAgentUI(int agentId) const {
    auto it = _agentUIs.find(agentId);
    return it != _agentUIs.end() ? it->second : nullptr;
}

void DeathMatchUI::RegisterAgent(DeathMatchAgent& agent) {
    const int id = agent.GetAgentId();
    if (_agentUIs.count(id) != 0) return;
    if (agentUITemplate == nullptr || !agentUITemplate->valid()) {
        if (!_missingTemplateLogged) engine::Log::Error("DeathMatchUI: no unit label template; units get no labels");
        _missingTemplateLogged = true;
        return;
    }
    engine::GameObject& object =
        agentUITemplate->Instantiate(world(), agentsUIRoot != nullptr ? agentsUIRoot : &transform());
    auto* label = object.GetComponent<DeathMatchAgentUI>();
    if (label == nullptr) {
        engine::Log::Error("DeathMatchUI: the unit label template has no DeathMatchAgentUI");
        world().Destroy(object);
        return;
    }
    label->CacheCamera(_mainCamera);
    label->SetAgent(agent);
    _agentUIs[id] = label;
    OnAgentPowerChange(agent);
}

void DeathMatchUI::UnregisterAgent(DeathMatchAgent& agent) {
    auto it = _agentUIs.find(agent.GetAgentId());
    if (it == _agentUIs.end()) return;
    world().Destroy(it->second->gameObject());
    _agentUIs.erase(it);
}

void DeathMatchUI::OnAgentPowerChange(DeathMatchAgent& agent) {
    const int id = agent.GetAgentId();
    if (id == -1) {
        engine::Log::Error(engine::Format("No agent with id {0}", {id}));
        return;
    }
    if (DeathMatchAgentUI* label = GetAgentUI(id)) label->UpdatePower(agent.GetPower());
}

void DeathMatchUI::OnKill(int winnerId, int loserId, bool headToHead) {
    if (loserId != kPlayerAgentId && winnerId == kPlayerAgentId) {
        if (winPopup != nullptr) {
            const DeathMatchAgentUI* victim = GetAgentUI(loserId);
            winPopup->Show(victim != nullptr ? victim->GetNick() : std::string(),
                           victim != nullptr ? victim->GetUIColor() : glm::vec4(1.0f));
        }
        // One kind banner at a time, and a banner shown again starts its lifetime over: switching it
        // off and on restarts whatever hides it.
        engine::GameObject* kind = headToHead ? headToHeadPopup : tailKillPopup;
        engine::GameObject* other = headToHead ? tailKillPopup : headToHeadPopup;
        if (other != nullptr) other->SetActive(false);
        if (kind != nullptr) {
            kind->SetActive(false);
            kind->SetActive(true);
        }
    } else if (loserId == kPlayerAgentId) {
        if (losePopup != nullptr) {
            const DeathMatchAgentUI* killer = GetAgentUI(winnerId);
            losePopup->Show(killer != nullptr ? killer->GetNick() : std::string(),
                            killer != nullptr ? killer->GetUIColor() : glm::vec4(1.0f));
        }
    }
}

void DeathMatchUI::OnLevelEnd(bool playerWin) {
    if (userInputUI != nullptr) userInputUI->SetActive(false);
    // The end banners and the results belong on top: the unit labels make way for them.
    if (agentsUIRoot != nullptr) agentsUIRoot->gameObject().SetActive(false);
    if (playerWin) OnPlayerWin();
}

void DeathMatchUI::OnPlayerWin() {
    if (winPopup != nullptr) winPopup->gameObject().SetActive(false);
    if (gameWinPopup != nullptr) gameWinPopup->Show("", glm::vec4(1.0f));
}

void DeathMatchUI::OnGameTimerEnd() {
    if (timeOutPopoup != nullptr) timeOutPopoup->SetActive(true);
}

void DeathMatchUI::ShowLevelCompletedUI() {
    if (gameMessagesManager != nullptr) gameMessagesManager->ShowLevelCompletedUI();
}

void DeathMatchUI::OnFrame() {
    if (controller == nullptr) return;
    const auto& agents = controller->GetAgents();
    for (auto& [id, label] : _agentUIs) {
        auto it = agents.find(id);
        if (it == agents.end() || it->second == nullptr) {
            // A label must leave with its agent; say so once rather than every frame.
            if (!_missingAgentLogged)
                engine::Log::Error(engine::Format("DeathMatchUI: label {0} has no agent", {id}));
            _missingAgentLogged = true;
            continue;
        }
        // Where nothing draws the labels, following the units on screen is wasted work.
        if (!_unseen) label->UpdatePosition(it->second->GetUIPosition());
    }
    if (!_unseen) SeparateLabels();
}

void DeathMatchUI::SeparateLabels() {
    // Labels of units close together would print over each other: each label, in agent order (the
    // player's first, so it never moves), steps clear of the ones already placed, above them when it
    // sits higher, else below. Two passes settle the few that a step pushes onto a third.
    constexpr float kGap = 2.0f;
    for (int pass = 0; pass < 2; ++pass) {
        for (auto i = _agentUIs.begin(); i != _agentUIs.end(); ++i) {
            for (auto j = _agentUIs.begin(); j != i; ++j) {
                DeathMatchAgentUI& a = *i->second;
                const DeathMatchAgentUI& b = *j->second;
                const glm::vec2 aMin = a.BoxMin(), aMax = a.BoxMax(), bMin = b.BoxMin(), bMax = b.BoxMax();
                const bool overlap = aMin.x < bMax.x && bMin.x < aMax.x && aMin.y < bMax.y && bMin.y < aMax.y;
                if (!overlap) continue;
                if (a.screenPosition().y >= b.screenPosition().y)
                    a.Nudge(bMax.y - aMin.y + kGap);
                else
                    a.Nudge(bMin.y - aMax.y - kGap);
            }
        }
    }
}

} // namespace Talvik::PondRush
