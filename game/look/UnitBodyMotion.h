#pragma once
// A unit body's win and lose motion, made procedurally until bodies carry authored animation
// controllers: "win" is a hop with a full turn, "lose" tips the body over and sinks it. It answers
// the named parameters an animation controller would, so the agent's animator drives it unchanged.
#include "engine/scene/Component.h"
#include "game/match/DeathMatchAgentAnimator.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace Talvik::Animations {

class UnitBodyMotion : public engine::Cloneable<UnitBodyMotion>, public PondRush::IAnimationParameters {
public:
    float hopHeight = 0.6f;
    float hopTime = 0.6f;
    float loseTime = 0.5f;
    float loseTilt = 80.0f; // degrees about the body's forward axis
    float loseSink = 0.35f;

    void SetTrigger(const std::string& name) override;
    void SetBool(const std::string& name, bool value) override;

    enum class Motion { None, Win, Lose };
    Motion motion() const { return _motion; }
    bool upClose() const { return _upClose; }

protected:
    void OnFrame() override;
    void OnDisable() override;

private:
    void Begin(Motion motion);
    void Rest();

    Motion _motion = Motion::None;
    float _elapsed = 0.0f;
    bool _hasRest = false;
    bool _upClose = false;
    glm::vec3 _restPosition{0.0f};
    glm::quat _restRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace Talvik::Animations
