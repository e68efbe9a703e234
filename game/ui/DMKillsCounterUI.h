#pragma once
// The player's kill counter: on every kill by the player it pulses and, at the top of the pulse, shows
// the new count from the statistics (the kill is counted after the channel is raised).
#include "engine/scene/Component.h"
#include "game/core/ScriptableEvent.h"

#include <glm/glm.hpp>

namespace engine {
class TextLabel;
class Transform;
}

namespace Talvik::PondRush {

class DeathMatchGameStatistics;

class DMKillsCounterUI : public engine::Cloneable<DMKillsCounterUI>, public ScriptableEvent::IListener {
public:
    DeathMatchGameStatistics* stats = nullptr;
    engine::TextLabel* skullsCounter = nullptr;
    engine::Transform* root = nullptr;
    ScriptableEvent* playerKill = nullptr;
    glm::vec3 targetScale{1.0f};
    float duration = 0.25f;

    void OnPlayerKill();
    void OnEvent(ScriptableEvent& e) override;

    bool pulsing() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void KillTween();
    void ShowCount();
};

} // namespace Talvik::PondRush
