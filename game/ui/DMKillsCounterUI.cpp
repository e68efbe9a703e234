/*
 * Listens to the kill channel while enabled and answers an event whose parameter is true with a
 * tween sequence: grow to targetScale, write the count, shrink back to normal size. The sequence
 * carries this component as its target, which is how KillTween and pulsing find it again.
 */
#include "game/ui/DMKillsCounterUI.h"

#include "engine/render/TextLabel.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "game/match/AgentIds.h"
#include "game/match/DeathMatchGameStatistics.h"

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
    // A kill during a running pulse starts over from normal size; otherwise the new pulse would
    // begin from a half-grown scale.
    KillTween();
    if (root != nullptr) {
        engine::tweens::KillTweens(*root);
        root->SetLocalScale(glm::vec3(1.0f));
    }
    // A zero duration runs the whole pulse at once.
    if (duration <= 0.0f) {
        ShowCount();
        return;
    }
    // The pulse is this component's: killing it leaves other tweens on the root alone.
    engine::Tween pulse = world().Get<engine::TweenManager>().CreateSequence().SetTarget(this).SetLink(Life());
    // Without a root the interval takes the place of the scaling, so the count still appears after
    // the same wait: at 0.25 s of 0.5 s with the default duration.
    if (root != nullptr) pulse.Append(engine::tweens::Scale(*root, targetScale, duration).SetEase(engine::Ease::InBack));
    else pulse.AppendInterval(duration);
    pulse.AppendCallback([this] { ShowCount(); });
    if (root != nullptr) pulse.Append(engine::tweens::Scale(*root, glm::vec3(1.0f), duration).SetEase(engine::Ease::OutBack));
    else pulse.AppendInterval(duration);
}

bool DMKillsCounterUI::pulsing() const {
    const auto* tweens = world().Find<engine::TweenManager>();
    return tweens != nullptr && tweens->IsTweening(this);
}

void DMKillsCounterUI::KillTween() {
    if (auto* tweens = world().Find<engine::TweenManager>()) tweens->KillTweensOf(this);
}

void DMKillsCounterUI::ShowCount() {
    if (skullsCounter == nullptr || stats == nullptr) return;
    const auto& all = stats->GetBattleStats();
    // A player with no entry in the statistics yet reads as 0 kills.
    auto it = all.find(kPlayerAgentId);
    skullsCounter->text = std::to_string(it != all.end() ? it->second.kills : 0);
}

} // namespace Talvik::PondRush
