#pragma once
// One unit's label on the match screen: the nick over the power number on a back plate coloured with the
// unit's colour. It follows the unit on screen and, while the unit is out of the frame, sits on the
// frame's border in the unit's direction with the nick hidden.
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {
class Camera;
class TextLabel;
}

namespace Talvik::PondRush {

class DeathMatchAgent;
class DeathMatchAgentMaterial;

class DeathMatchAgentUI : public engine::Cloneable<DeathMatchAgentUI> {
public:
    struct AgentUISettings {
        int powerCap = 0;
        float backWidth = 0.0f;
    };
    // The label whose plate is the back plate (normally the power number's): width by power, colour by unit.
    engine::TextLabel* back = nullptr;
    engine::TextLabel* powerLabel = nullptr;
    engine::TextLabel* nickLabel = nullptr;
    glm::ivec2 screenFrame{0, 0};
    glm::ivec2 positionOffset{0, 1};
    // Pixels between the power number and the nick above it.
    float nickOffset = 24.0f;
    // Seconds the power number takes to count to a new value; 0 shows it at once.
    float powerCountDuration = 0.3f;
    std::vector<AgentUISettings> backSettings;

    void SetAgent(DeathMatchAgent& agent);
    void UpdatePower(int power);
    void UpdatePosition(const glm::vec3& worldPoint);
    void UpdateMaterial();
    glm::vec4 GetUIColor() const;
    const std::string& GetNick() const { return _nick; }
    int AgentId() const { return _agentID; }
    void CacheCamera(engine::Camera* camera) { _cachedCamera = camera; }

    // Where the label sits, pixels from the bottom-left (z: the unit's depth while in view, else 0).
    const glm::vec3& screenPosition() const { return _screenPosition; }
    // The screen box the label covers: its plate, and the nick above it while that shows.
    glm::vec2 BoxMin() const;
    glm::vec2 BoxMax() const;
    // Moves the placed label up (positive) or down by dy pixels, for this frame.
    void Nudge(float dy);
    bool nickShown() const { return _nickShown; }
    int targetPower() const { return _targetPower; }
    // The number the power label shows right now (it counts towards the target).
    int shownPower() const { return _shownPower; }

    // The line through a and b evaluated at x, and at y. In doubles: points just in front of the camera
    // plane project very far out, where floats would lose the line's direction.
    static double GetY(double x, const glm::dvec2& a, const glm::dvec2& b);
    static double GetX(double y, const glm::dvec2& a, const glm::dvec2& b);

protected:
    void OnFrame() override;

private:
    void Place(const glm::vec3& position);
    void ShowPower(int value);

    int _agentID = -1;
    std::string _nick;
    engine::WeakRef<DeathMatchAgentMaterial> _agentMaterial;
    glm::ivec2 _screenSize{0, 0};
    engine::Camera* _cachedCamera = nullptr;

    glm::vec3 _screenPosition{0.0f};
    bool _nickShown = true;
    int _targetPower = 0;
    int _shownPower = 0;
    int _countFrom = 0;
    float _countElapsed = 0.0f;
    bool _counting = false;
    bool _hasPower = false;
};

} // namespace Talvik::PondRush
