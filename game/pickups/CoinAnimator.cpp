#include "game/pickups/CoinAnimator.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace Talvik::PondRush {

namespace {
constexpr float kBack = 1.70158f;
constexpr float kSmallScale = 0.2f;
const glm::vec3 kWinBounceScale{1.25f, 1.5f, 1.25f};
constexpr float kLabelWinScale = 1.5f;
} // namespace

float CoinAnimator::Evaluate(Ease ease, float t) {
    switch (ease) {
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InCirc: return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    case Ease::InOutBack: {
        const float c = kBack * 1.525f;
        if (t < 0.5f) {
            const float u = 2.0f * t;
            return u * u * ((c + 1.0f) * u - c) / 2.0f;
        }
        const float u = 2.0f * t - 2.0f;
        return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
    }
    }
    return t;
}

const CoinAnimatorSettings& CoinAnimator::Settings() const {
    static const CoinAnimatorSettings defaults;
    return settings != nullptr ? *settings : defaults;
}

void CoinAnimator::OnCreate() {
    if (particles != nullptr) particles->SetActive(false);
    // Room for every animation this coin plays, taken when it is made rather than when collected.
    _tweens.reserve(4);
    _seq.steps.reserve(2);
}

void CoinAnimator::Appear() {
    if (targetTransform == nullptr) return;
    KillBodyTweens();
    targetTransform->SetLocalScale(kSmallScale);
    _tweens.push_back({targetTransform, Property::Scale, glm::vec3(1.0f), Settings().AppearDuration(), Ease::OutBack});
}

void CoinAnimator::Win(int unitPower, bool destroyOnFinish) {
    const float duration = Settings().DisappearDuration();
    KillBodyTweens();
    if (targetTransform != nullptr) targetTransform->SetLocalScale(1.0f);
    PlaySequence({{targetTransform, Property::Scale, kWinBounceScale, duration / 2.0f, Ease::OutBack},
                  {targetTransform, Property::Scale, glm::vec3(kSmallScale), duration / 2.0f, Ease::InCirc}},
                 destroyOnFinish);
    if (valueTransform != nullptr) {
        const float y = Settings().GetTargetY(unitPower);
        _tweens.push_back({valueTransform, Property::LocalY, glm::vec3(y), duration, Ease::InOutBack});
        _tweens.push_back({valueTransform, Property::Scale, glm::vec3(kLabelWinScale), duration, Ease::InOutBack});
    }
}

void CoinAnimator::Disappear(bool destroyOnFinish) {
    KillBodyTweens();
    if (targetTransform != nullptr) targetTransform->SetLocalScale(1.0f);
    PlaySequence({{targetTransform, Property::Scale, glm::vec3(kSmallScale), Settings().DisappearDuration() / 4.0f,
                   Ease::InCirc}},
                 destroyOnFinish);
}

void CoinAnimator::PlaySequence(std::initializer_list<Tween> steps, bool destroyOnFinish) {
    _seq.steps.assign(steps);
    _seq.current = 0;
    _seq.playing = true;
    _seq.onComplete = nullptr;
    if (destroyOnFinish) _seq.onComplete = [this] { world().Destroy(gameObject()); };
}

bool CoinAnimator::Advance(Tween& tween, float dt, float& rest) {
    if (!tween.begun) {
        tween.begun = true;
        if (tween.target != nullptr)
            tween.from = tween.property == Property::Scale ? tween.target->localScale()
                                                           : glm::vec3(tween.target->localPosition().y);
    }
    tween.elapsed += dt;
    const float t = tween.duration > 0.0f ? std::min(tween.elapsed / tween.duration, 1.0f) : 1.0f;
    rest = std::max(0.0f, tween.elapsed - tween.duration);
    if (tween.target != nullptr) {
        const glm::vec3 value = tween.from + (tween.to - tween.from) * Evaluate(tween.ease, t);
        if (tween.property == Property::Scale) {
            tween.target->SetLocalScale(value);
        } else {
            glm::vec3 p = tween.target->localPosition();
            p.y = value.y;
            tween.target->SetLocalPosition(p);
        }
    }
    return t >= 1.0f;
}

void CoinAnimator::OnFrame() {
    const float dt = time().deltaTime;
    float rest = 0.0f;
    _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(), [&](Tween& tw) { return Advance(tw, dt, rest); }),
                  _tweens.end());
    if (!_seq.playing) return;
    float left = dt;
    while (_seq.current < _seq.steps.size()) {
        if (!Advance(_seq.steps[_seq.current], left, rest)) return;
        left = rest;
        ++_seq.current;
    }
    _seq.playing = false;
    if (auto done = std::move(_seq.onComplete)) {
        _seq.onComplete = nullptr;
        done();
    }
}

void CoinAnimator::KillBodyTweens() {
    _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(),
                                 [&](const Tween& tw) { return tw.target == targetTransform; }),
                  _tweens.end());
    _seq = Sequence{};
}

void CoinAnimator::KillAll() {
    _tweens.clear();
    _seq = Sequence{};
}

// Nothing may keep running on an object that is going away.
void CoinAnimator::OnDisable() { KillAll(); }

} // namespace Talvik::PondRush
