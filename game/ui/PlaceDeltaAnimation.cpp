/*
 * Show resets the label's pose and opacity, then at once or after the timer's delay activates the
 * object and calls SetDelta. That starts three animations side by side: scale, fade and movement.
 * The movement ends in Hide, and the deactivation brings OnDisable, which stops whatever is left.
 */
#include "game/ui/PlaceDeltaAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "game/core/TimerBehaviour.h"

#include <string>

namespace Talvik {

void PlaceDeltaAnimation::Show(int delta, float delay, const glm::vec3& position) {
    // Tweens of an earlier run would go on writing the scale, position and opacity reset below.
    StopTweens();
    if (root != nullptr) {
        root->transform().SetLocalScale(startScale);
        root->SetAnchoredPosition(glm::vec2(position.x, position.y));
    }
    if (canvasGroup != nullptr) canvasGroup->alpha = startOpacity;
    auto start = [this, delta] {
        gameObject().SetActive(true);
        SetDelta(delta);
    };
    if (timer != nullptr && delay > 0.0f) timer->StartTimer(delay, start);
    else start();
}

void PlaceDeltaAnimation::SetDelta(int delta) {
    StopTweens();
    if (deltaText != nullptr) deltaText->SetText(std::to_string(delta));
    if (root == nullptr) return;
    engine::TweenManager& tweens = world().Get<engine::TweenManager>();
    _scaleT = engine::tweens::Scale(root->transform(), targetScale, 0.25f).SetEase(engine::Ease::InOutSine);
    if (canvasGroup != nullptr) {
        _fadeS = tweens.CreateSequence().SetLink(Life());
        // 0.25 s in, 1 s held and 0.75 s out make 2 s, as long as the two 1 s moves, so the label
        // has faded out when Hide runs.
        _fadeS.Append(engine::tweens::Fade(*canvasGroup, 1.0f, 0.25f))
            .AppendInterval(1.0f)
            .Append(engine::tweens::Fade(*canvasGroup, 0.0f, 0.75f));
    }
    // Both heights count from this start, not from each other: with offsets 100 and 125, a label
    // at 300 rises to 400 and then to 425.
    const float y = root->anchoredPosition().y;
    _moveS = tweens.CreateSequence().SetLink(Life());
    _moveS.Append(engine::tweens::AnchoredPositionY(*root, y + targetY, 1.0f).SetEase(engine::Ease::InOutQuad))
        .Append(engine::tweens::AnchoredPositionY(*root, y + secondTargetY, 1.0f).SetEase(engine::Ease::InOutSine))
        .OnComplete([this] { Hide(); });
}

void PlaceDeltaAnimation::Hide() { gameObject().SetActive(false); }

void PlaceDeltaAnimation::OnDisable() { StopTweens(); }

void PlaceDeltaAnimation::StopTweens() {
    _scaleT.Kill();
    _fadeS.Kill();
    _moveS.Kill();
    // Drops a delayed start that is still waiting.
    if (timer != nullptr) timer->StopTimer();
}

} // namespace Talvik
