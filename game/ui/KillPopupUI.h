#pragma once
// A short pop-up with an optional name line: visible for hideDelay seconds, then fades out over another
// hideDelay seconds and switches its object off. A new Show during either phase starts over.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {
class TextLabel;
}

namespace Talvik {
class TimerBehaviour;
}

namespace Talvik::PondRush {

class ScreenText;

class KillPopupUI : public engine::Cloneable<KillPopupUI> {
public:
    engine::TextLabel* nameLabel = nullptr; // optional
    TimerBehaviour* timer = nullptr;
    float hideDelay = 1.0f;
    // The appearance: the pop-up grows from appearScale to 1 over appearDuration; the disappearance fades
    // these texts out.
    std::vector<ScreenText*> texts;
    float appearDuration = 0.2f;
    float appearScale = 0.6f;

    void Show(const std::string& unitName, const glm::vec4& nickColor);
    void StartHide();

    enum class Phase { Hidden, Shown, Hiding };
    Phase phase() const { return _phase; }

protected:
    void OnDisable() override { KillTweens(); }

private:
    void SetOpacity(float opacity);
    void KillTweens();

    Phase _phase = Phase::Hidden;
    float _opacity = 1.0f;
};

} // namespace Talvik::PondRush
