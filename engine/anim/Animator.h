#pragma once
// An animation controller on a scene object: named parameters (triggers, booleans, integers,
// floats) drive transitions between states; each state plays a clip, a short authored description
// of tweens on the object (scale, position, rotation, opacity...). Clips and state machines are
// authored as data (`AnimatorController`), so designers change them without code. Ticked by frame.
// Enabling it starts over in the entry state with every parameter at its default; a trigger stays
// set until a transition uses it. Each frame the state plays on, then at most one transition is taken
// (transitions from any state first, then the state's own, in authored order) and the new state starts
// at its beginning. A clip that has ended stops writing, so other code may move the object again.
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Animator : public Cloneable<Animator> {
public:
    Animator();
    Animator(const Animator& other);
    ~Animator() override;

    std::shared_ptr<const AnimatorController> controller;
    float speed = 1.0f;
    // Plays in unscaled time (menus that run while the game clock is paused).
    bool unscaledTime = false;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    // Back to the entry state with parameters at their defaults.
    void Reset();
    // Has a controller and is active: parameters set now will be acted on.
    bool IsReady() const;
    // Name of the state being played ("" without a controller).
    const std::string& CurrentState() const;
    // How far the state has played, in lengths of its clip (1 = played once; 0 without a clip).
    float NormalizedTime() const;
    // Plays `seconds` now (times the speed), as a frame would: warm-ups, tests.
    void Update(float seconds);
    // Lets clip tracks named `property` (anything but position, scale and rotation) drive a float of
    // the object. Bind before the animator first runs, so the rest value is read. Unbound, "opacity"
    // drives the object's CanvasGroup, or else its UI graphic's alpha.
    void BindFloat(const std::string& property, std::function<float()> get, std::function<void(float)> set);

    struct Impl;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void EnterState(int index);
    void BindOpacity();
    // Writes the state's clip at the state's time.
    void Sample();
    bool Holds(const AnimatorController::Condition& condition) const;

    std::unique_ptr<Impl> _impl;
};

} // namespace engine
