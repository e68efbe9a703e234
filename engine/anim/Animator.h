#pragma once
// An animation controller on a scene object: named parameters (triggers, booleans, integers,
// floats) drive transitions between states; each state plays a clip, a short authored description
// of tweens on the object (scale, position, rotation, opacity...). Clips and state machines are
// authored as data (`AnimatorController`), so designers change them without code. Ticked by frame.
#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace engine {

class AnimatorController; // shared, authored: states, transitions, clips

class Animator : public Cloneable<Animator> {
public:
    Animator() = default;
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

    struct Impl;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
