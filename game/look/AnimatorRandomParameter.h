#pragma once
// Sets a float parameter of this object's animation controller to a random value in [0, 1]
// (lets one controller pick among idle variants).
#include "engine/scene/Component.h"

#include <string>

namespace Talvik::Animations {

class IAnimationController;

class AnimatorRandomParameter : public engine::Component {
public:
    std::string parameterName = "random";

    void UpdateParameter();

protected:
    void OnStart() override;

private:
    IAnimationController* _animator = nullptr;
};

} // namespace Talvik::Animations
