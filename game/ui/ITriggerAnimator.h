#pragma once
// What screens and widgets need of an element's animation controller: named triggers ("Appear",
// "Disappear", "Bounce", "appear"). The controller's object is the element.
#include <string>

namespace engine {
class GameObject;
}

namespace Talvik {

class ITriggerAnimator {
public:
    virtual ~ITriggerAnimator() = default;
    virtual void SetTrigger(const std::string& name) = 0;
    // Parameters set now are acted on.
    virtual bool IsReady() const = 0;
    virtual engine::GameObject& animatedObject() const = 0;
};

} // namespace Talvik
