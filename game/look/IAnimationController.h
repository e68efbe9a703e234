#pragma once
// What the decorative motion needs of an object's animation controller: its playback speed, a reset
// with an immediate advance (to desynchronise copies), and float parameters.
#include <string>

namespace Talvik::Animations {

class IAnimationController {
public:
    virtual ~IAnimationController() = default;
    virtual void SetSpeed(float speed) = 0;
    // Back to the first frame of the default state.
    virtual void Rebind() = 0;
    // Advances the controller at once by the given seconds.
    virtual void Update(float seconds) = 0;
    virtual void SetFloat(const std::string& name, float value) = 0;
};

} // namespace Talvik::Animations
