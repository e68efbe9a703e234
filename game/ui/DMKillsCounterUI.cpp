#include "game/ui/DMKillsCounterUI.h"

#include "engine/core/Time.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Transform.h"
#include "game/match/DeathMatchGameStatistics.h"
#include "game/ui/Easing.h"

#include <algorithm>
#include <string>

namespace Talvik::PondRush {

void DMKillsCounterUI::OnEnable() {
    if (playerKill != nullptr) playerKill->Subscribe(this);
}

void DMKillsCounterUI::OnDisable() {
    if (playerKill != nullptr) playerKill->Unsubscribe(this);
    KillTween();
}

void DMKillsCounterUI::OnEvent(ScriptableEvent& e) {
    if (e.Parameter) OnPlayerKill();
}

void DMKillsCounterUI::OnPlayerKill() {
    KillTween();
    if (root != nullptr) root->SetLocalScale(glm::vec3(1.0f));
    _phase = Phase::Growing;
    _elapsed = 0.0f;
    // A zero duration runs the whole pulse at once.
    if (duration <= 0.0f) {
        ShowCount();
        KillTween();
    }
}

void DMKillsCounterUI::KillTween() {
    _phase = Phase::Idle;
    _elapsed = 0.0f;
}

void DMKillsCounterUI::ShowCount() {
    if (skullsCounter == nullptr || stats == nullptr) return;
    const auto& all = stats->GetBattleStats();
    auto it = all.find(0);
    skullsCounter->text = std::to_string(it != all.end() ? it->second.kills : 0);
}

void DMKillsCounterUI::OnFrame() {
    if (_phase == Phase::Idle) return;
    _elapsed += time().deltaTime;
    const float k = std::min(_elapsed / duration, 1.0f);
    const glm::vec3 one(1.0f);
    if (_phase == Phase::Growing) {
        if (root != nullptr) root->SetLocalScale(one + (targetScale - one) * Easing::InBack(k));
        if (k >= 1.0f) {
            ShowCount();
            _phase = Phase::Shrinking;
            _elapsed = 0.0f;
        }
    } else {
        if (root != nullptr) root->SetLocalScale(targetScale + (one - targetScale) * Easing::OutBack(k));
        if (k >= 1.0f) KillTween();
    }
}

} // namespace Talvik::PondRush
