#pragma once
// Moves an object's local height from where it is to a goal over a duration with out-back easing
// (toys rising from the water).
#include "engine/scene/Component.h"

namespace Talvik::PondRush {

class LocalHeightTween : public engine::Component {
public:
    float goal = 0.0f;
    float duration = 0.5f;

    // Restarts from the current local height.
    void Play(float goalHeight, float seconds);
    bool playing() const { return _playing; }

    static float EaseOutBack(float t);

protected:
    void OnFrame() override;

private:
    float _from = 0.0f;
    float _elapsed = 0.0f;
    bool _playing = false;
};

} // namespace Talvik::PondRush
