/*
 * Plays a pick-up's animations as tweens on two separate transforms, the body and the value label.
 * The pop-in is a lone tween, while a win or a disappearance puts the body's steps into one
 * sequence, whose completion can destroy the object. Each new animation first kills the body's
 * tweens and the sequence, so the latest call wins, and disabling the component ends everything.
 */
#include "game/pickups/CoinAnimator.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"

namespace Talvik::PondRush {

namespace {
constexpr float kSmallScale = 0.2f;
const glm::vec3 kWinBounceScale{1.25f, 1.5f, 1.25f};
constexpr float kLabelWinScale = 1.5f;
} // namespace

const CoinAnimatorSettings& CoinAnimator::Settings() const {
    static const CoinAnimatorSettings defaults;
    return settings != nullptr ? *settings : defaults;
}

void CoinAnimator::OnCreate() {
    if (particles != nullptr) particles->SetActive(false);
}

// The pop-in and the label's rise run outside the sequence, so both transforms are asked as well;
// IsSequencePlaying alone would miss them.
bool CoinAnimator::IsAnimating() const {
    return _seq.IsActive() || (targetTransform != nullptr && engine::tweens::IsTweening(*targetTransform)) ||
           (valueTransform != nullptr && engine::tweens::IsTweening(*valueTransform));
}

void CoinAnimator::Appear() {
    if (targetTransform == nullptr) return;
    KillBodyTweens();
    targetTransform->SetLocalScale(kSmallScale);
    engine::tweens::Scale(*targetTransform, 1.0f, Settings().AppearDuration()).SetEase(engine::Ease::OutBack);
}

void CoinAnimator::Win(int unitPower, bool destroyOnFinish) {
    const float duration = Settings().DisappearDuration();
    KillBodyTweens();
    engine::Tween bounce, shrink;
    if (targetTransform != nullptr) {
        // The pop-in may have been cut off half-way, so the bounce starts from full size.
        targetTransform->SetLocalScale(1.0f);
        bounce = engine::tweens::Scale(*targetTransform, kWinBounceScale, duration / 2.0f).SetEase(engine::Ease::OutBack);
        shrink = engine::tweens::Scale(*targetTransform, kSmallScale, duration / 2.0f).SetEase(engine::Ease::InCirc);
    }
    // With the default 0.75 seconds the body bounces for 0.375 and shrinks for 0.375, while the
    // label moves and grows for the whole 0.75.
    PlaySequence(bounce, shrink, duration, destroyOnFinish);
    if (valueTransform != nullptr) {
        const float y = Settings().GetTargetY(unitPower);
        engine::tweens::LocalMoveY(*valueTransform, y, duration).SetEase(engine::Ease::InOutBack);
        engine::tweens::Scale(*valueTransform, kLabelWinScale, duration).SetEase(engine::Ease::InOutBack);
    }
}

void CoinAnimator::Disappear(bool destroyOnFinish) {
    KillBodyTweens();
    // The default 0.75 seconds gives 0.1875 here; a pick-up without a body waits that long as an
    // empty interval.
    const float duration = Settings().DisappearDuration() / 4.0f;
    engine::Tween shrink;
    if (targetTransform != nullptr) {
        targetTransform->SetLocalScale(1.0f);
        shrink = engine::tweens::Scale(*targetTransform, kSmallScale, duration).SetEase(engine::Ease::InCirc);
    }
    PlaySequence(shrink, {}, duration, destroyOnFinish);
}

void CoinAnimator::PlaySequence(engine::Tween first, engine::Tween second, float length, bool destroyOnFinish) {
    _seq = world().Get<engine::TweenManager>().CreateSequence().SetLink(Life());
    // Without a body the timing still holds, so the object goes when it would have.
    if (first) _seq.Append(first);
    if (second) _seq.Append(second);
    if (!first && !second) _seq.AppendInterval(length);
    _destroyOnFinish = destroyOnFinish;
    if (destroyOnFinish) _seq.OnComplete([this] { world().Destroy(gameObject()); });
}

// The label's tweens are left alone here; OnDisable ends those itself.
void CoinAnimator::KillBodyTweens() {
    if (targetTransform != nullptr) engine::tweens::KillTweens(*targetTransform);
    _seq.Kill();
}

// Nothing may keep running on an object that is switched off or going away; but a pick-up cut off in
// its last animation still goes, since the end that would destroy it never comes.
void CoinAnimator::OnDisable() {
    // Read before KillBodyTweens, which ends the sequence and with it the sign that a destruction
    // was still due.
    const bool destroyPending = _destroyOnFinish && _seq.IsActive() && !_seq.IsComplete();
    _destroyOnFinish = false;
    KillBodyTweens();
    if (valueTransform != nullptr) engine::tweens::KillTweens(*valueTransform);
    if (destroyPending) world().Destroy(gameObject());
}

} // namespace Talvik::PondRush
