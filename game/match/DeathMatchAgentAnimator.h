#pragma once
// Win and lose triggers on the current body's animation controller.
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class GameObject;
}

namespace Talvik::PondRush {

// The named parameters of a body's animation controller.
class IAnimationParameters {
public:
    virtual ~IAnimationParameters() = default;
    virtual void SetTrigger(const std::string& name) = 0;
    virtual void SetBool(const std::string& name, bool value) = 0;
};

class DeathMatchAgentAnimator : public engine::Component {
public:
    IAnimationParameters* animator = nullptr;
    std::string triggerWin = "win";
    std::string triggerLose = "lose";
    std::string booleanUpClose = "up_close";

    // The body's animation controller becomes the target (a skin changed the body).
    void SetBody(engine::GameObject& body);
    void OnWin();
    void OnLose();
    void OnUpclose(bool value);
};

} // namespace Talvik::PondRush
