#pragma once
// A staggered appear and disappear of a group of UI elements: each element's animation controller is
// told "Appear" (its object switched on first) or "Disappear" once its own delay has passed, random or
// in list order.
#include "engine/scene/Component.h"
#include "game/ui/ITriggerAnimator.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Random;
}

namespace Talvik {

class RandomObjectsAnimator : public engine::Component {
public:
    struct AppearAnimator {
        ITriggerAnimator* animator = nullptr;
        // Seconds left; negative once played.
        float delay = -1.0f;
    };

    float minAppearDelay = 0.0f;
    float appearDelay = 0.5f;
    float disappearDelay = 0.25f;
    bool appearOnEnable = false;
    bool random = true;
    std::vector<AppearAnimator> appearList;
    // Delays are drawn from this generator; it is the screens' own, so a cascade never changes the
    // match's random sequence. Without one the delays are the largest allowed.
    engine::Random* randomSource = nullptr;

    void Appear();
    void Disappear();
    void AddAnimator(ITriggerAnimator* animator);
    // The object's animation controller (a component that is one); nothing without one.
    void AddObject(engine::GameObject& object);
    void ResetAnimators() { appearList.clear(); }

    const std::string& currentTrigger() const { return _currentTrigger; }
    int appearCount() const { return _appearCount; }
    bool idle() const { return _appearCount == 0; }

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void Step(float elapsed);
    float Draw(float min, float max);

    std::string _currentTrigger;
    int _appearCount = 0;
};

} // namespace Talvik
