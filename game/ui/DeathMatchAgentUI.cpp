/*
 * Keeps one agent's power number and nickname at the right place on the screen. SetAgent fills in
 * the first values, later updates come through UpdatePower, UpdateMaterial and UpdatePosition, and
 * OnFrame moves the shown number towards its target. UpdatePosition projects a world point through
 * the camera; if the image falls outside the frame, it is drawn along the line to the screen
 * centre until it meets the frame's edge. Place stores the result and moves both labels, and the
 * box methods and Nudge work from that stored position.
 */
#include "game/ui/DeathMatchAgentUI.h"

#include "engine/core/Time.h"
#include "engine/core/Log.h"
#include "engine/core/Rounding.h"
#include "engine/render/Camera.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/match/DeathMatchAgent.h"
#include "game/skins/DeathMatchAgentMaterial.h"

#include <algorithm>
#include <string>

namespace Talvik::PondRush {
namespace {
constexpr float kMinDepth = 1e-3f;
}

// The y at x on the straight line through a and b. The two points must differ in x, or this
// divides by zero; UpdatePosition handles that case before calling.
double DeathMatchAgentUI::GetY(double x, const glm::dvec2& a, const glm::dvec2& b) {
    return (x - a.x) * (b.y - a.y) / (b.x - a.x) + a.y;
}

// The same line solved for x, so here the points must differ in y.
double DeathMatchAgentUI::GetX(double y, const glm::dvec2& a, const glm::dvec2& b) {
    return (y - a.y) * (b.x - a.x) / (b.y - a.y) + a.x;
}

void DeathMatchAgentUI::SetAgent(DeathMatchAgent& agent) {
    if (_cachedCamera != nullptr) _screenSize = {_cachedCamera->pixelWidth, _cachedCamera->pixelHeight};
    _agentID = agent.GetAgentId();
    UpdatePower(agent.GetPower());
    // The material wired on the agent wins; the component lookup is only the fallback.
    _agentMaterial.Reset(agent.agentMaterial != nullptr ? agent.agentMaterial
                                                        : agent.gameObject().GetComponent<DeathMatchAgentMaterial>());
    UpdatePosition(agent.GetUIPosition());
    _nick = agent.GetAgentName();
    if (nickLabel != nullptr) nickLabel->text = _nick;
}

void DeathMatchAgentUI::UpdatePower(int power) {
    if (!_hasPower || powerCountDuration <= 0.0f) {
        // The first value is shown as it is: counting up from nothing would only flicker.
        _hasPower = true;
        _counting = false;
        ShowPower(power);
    } else if (power != _targetPower) {
        // Counting starts from the number on screen, not from the old target, so a change in
        // mid-count does not jump. If a count from 10 to 20 has reached 15 when 30 arrives, it
        // goes on from 15 to 30.
        _countFrom = _shownPower;
        _countElapsed = 0.0f;
        _counting = true;
    }
    // Stored only after the comparison above, which needs the previous target. Repeating the same
    // power therefore leaves a running count undisturbed.
    _targetPower = power;
    // The first cap that is large enough decides the plate's width, so the entries must be in
    // ascending order. With caps 100 and 1000, a power of 250 takes the second. A power above the
    // last cap leaves the width as it was.
    for (const AgentUISettings& s : backSettings) {
        if (s.powerCap >= power) {
            if (back != nullptr) back->backSize.x = s.backWidth;
            break;
        }
    }
}

void DeathMatchAgentUI::ShowPower(int value) {
    _shownPower = value;
    if (powerLabel != nullptr) powerLabel->text = std::to_string(value);
}

void DeathMatchAgentUI::OnFrame() {
    if (!_counting) return;
    _countElapsed += time().deltaTime;
    // The clamp keeps a long frame from overshooting the target. Counting from 10 to 20, a k of
    // 0.3 shows 13.
    const float k = std::clamp(_countElapsed / powerCountDuration, 0.0f, 1.0f);
    const float value = static_cast<float>(_countFrom) + static_cast<float>(_targetPower - _countFrom) * k;
    // The last step shows the integer target itself, so float rounding cannot leave a large number
    // slightly off.
    ShowPower(k >= 1.0f ? _targetPower : engine::RoundToInt(value));
    if (k >= 1.0f) _counting = false;
}

void DeathMatchAgentUI::UpdateMaterial() {
    const DeathMatchAgentMaterial* material = _agentMaterial.Get();
    if (material == nullptr) return;
    const glm::vec4 color = material->GetAgentUIColor();
    if (back != nullptr) back->backColor = color;
    // Only the red, green and blue follow the agent's colour; the label keeps its own alpha.
    if (nickLabel != nullptr) nickLabel->color = glm::vec4(glm::vec3(color), nickLabel->color.w);
}

glm::vec4 DeathMatchAgentUI::GetUIColor() const {
    const DeathMatchAgentMaterial* material = _agentMaterial.Get();
    return material != nullptr ? material->GetAgentUIColor() : glm::vec4(1.0f);
}

void DeathMatchAgentUI::UpdatePosition(const glm::vec3& worldPoint) {
    if (_cachedCamera == nullptr) return;
    const engine::Camera& camera = *_cachedCamera;
    // Follow the output size: a resized window would otherwise pin labels to a stale frame.
    _screenSize = {camera.pixelWidth, camera.pixelHeight};

    const glm::vec3 forward = camera.transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 cameraPosition = camera.transform().position();
    glm::vec3 p = worldPoint;
    const glm::vec3 d = p - cameraPosition;
    // Signed depth of the point along the view direction, zero or negative when it is not in
    // front. At -10 the correction below adds 10.1 along forward, which leaves the point 0.1 in
    // front.
    const float along = glm::dot(forward, d);
    if (along <= 0.0f) {
        // Beside or behind the camera: bring the point just in front of the camera plane, keeping its
        // sideways offset, so it projects towards the right edge instead of mirrored through the centre.
        p = cameraPosition + d - forward * (1.01f * along);
        // Exactly in the camera plane the point has no image at all: nudge it to a sliver in front.
        if (along == 0.0f) p += forward * kMinDepth;
    }
    const glm::vec3 s = camera.WorldToScreenPoint(p);

    const float w = static_cast<float>(_screenSize.x), h = static_cast<float>(_screenSize.y);
    const float left = static_cast<float>(screenFrame.x), right = w - static_cast<float>(screenFrame.x);
    // Screen y grows upwards here, so the bottom limit is the smaller number.
    const float bottom = static_cast<float>(screenFrame.y), top = h - static_cast<float>(screenFrame.y);

    if (s.x >= left && s.x <= right && s.y >= bottom && s.y <= top) {
        _nickShown = true;
        if (nickLabel != nullptr) nickLabel->visible = true;
        // The vertical offset is added after the frame test, so it plays no part in deciding
        // whether the point is inside.
        Place({s.x, s.y + static_cast<float>(positionOffset.y), s.z});
        return;
    }

    _nickShown = false;
    if (nickLabel != nullptr) nickLabel->visible = false;
    // The line from the point to the centre is crossed with one vertical and one horizontal edge,
    // and the clamp below settles which one counts. On a 1000 by 800 screen with a margin of 50,
    // the point (1500, 600) meets the right edge at y 490 and the top edge at x 2250. Clamping
    // 2250 to 950 gives (950, 490).
    const glm::dvec2 centre(w * 0.5, h * 0.5), point(s.x, s.y);
    const double edgeY = point.y < centre.y ? bottom : top;
    double xAtEdge, yAtEdge;
    if (point.x == centre.x) {
        // Straight above or below the centre: the line meets the horizontal edge at the centre's x.
        xAtEdge = centre.x;
        yAtEdge = edgeY;
    } else {
        const double edgeX = point.x < centre.x ? left : right;
        yAtEdge = GetY(edgeX, point, centre);
        // Level with the centre the line never meets a horizontal edge: the vertical one decides.
        xAtEdge = point.y == centre.y ? edgeX : GetX(edgeY, point, centre);
    }
    // The inner max keeps the upper limit from dropping below the lower one when the screen is
    // smaller than its two margins together; std::clamp requires that order.
    Place({static_cast<float>(std::clamp(xAtEdge, static_cast<double>(left), static_cast<double>(std::max(left, right)))),
           static_cast<float>(std::clamp(yAtEdge, static_cast<double>(bottom), static_cast<double>(std::max(bottom, top)))),
           0.0f});
}

glm::vec2 DeathMatchAgentUI::BoxMin() const {
    const glm::vec2 plate = back != nullptr ? back->backSize : glm::vec2(0.0f);
    return glm::vec2(_screenPosition) - plate * 0.5f;
}

glm::vec2 DeathMatchAgentUI::BoxMax() const {
    const glm::vec2 plate = back != nullptr ? back->backSize : glm::vec2(0.0f);
    glm::vec2 top = glm::vec2(_screenPosition) + plate * 0.5f;
    // A visible nickname can raise the top of the box. With y 100, a plate 40 high, an offset of
    // 30 and a label size of 20, the top is 150 rather than 120. The nickname's width is not
    // counted.
    if (_nickShown && nickLabel != nullptr && !nickLabel->text.empty())
        top.y = std::max(top.y, _screenPosition.y + nickOffset + nickLabel->size);
    return top;
}

// Going through Place moves the labels along with the stored position. The shift lasts until the
// next UpdatePosition, which computes the place afresh.
void DeathMatchAgentUI::Nudge(float dy) { Place(_screenPosition + glm::vec3(0.0f, dy, 0.0f)); }

void DeathMatchAgentUI::Place(const glm::vec3& position) {
    _screenPosition = position;
    if (powerLabel != nullptr) powerLabel->screenPosition = glm::vec2(position);
    if (nickLabel != nullptr) nickLabel->screenPosition = glm::vec2(position.x, position.y + nickOffset);
}

} // namespace Talvik::PondRush
