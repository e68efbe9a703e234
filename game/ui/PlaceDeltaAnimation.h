#pragma once
// The floating label over the leaderboard that shows how many places the player moved: it grows in,
// rises in two steps and fades out.
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

namespace engine {
class CanvasGroup;
class RectTransform;
class UiText;
}

namespace Talvik {

class TimerBehaviour;

class PlaceDeltaAnimation : public engine::Component {
public:
    engine::RectTransform* root = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::UiText* deltaText = nullptr;
    float targetY = 100.0f;
    float secondTargetY = 125.0f;
    float startOpacity = 0.4f;
    glm::vec3 startScale{0.4f};
    glm::vec3 targetScale{1.0f};
    TimerBehaviour* timer = nullptr;

    void Show(int delta, float delay, const glm::vec3& position);
    void Hide();
    void SetDelta(int delta);

protected:
    void OnDisable() override;

private:
    void StopTweens();

    engine::Tween _scaleT;
    engine::Tween _fadeS;
    engine::Tween _moveS;
};

} // namespace Talvik
