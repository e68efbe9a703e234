/*
 * Turns a requested number of toys into rings of new tail toys, filled from the inside out. Spawn
 * sets the ring number and the remaining count, then runs SpawnCurrentHexaRing until nothing
 * remains; each run works out one ring's points, creates a toy per point and advances both values.
 * rootPosition has to be set first, since the rings are centred on it.
 */
#include "game/units/HexaSpawner.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Transform.h"
#include "game/match/DeathMatchAgent.h"
#include "game/units/DMScaleByPower.h"
#include "game/units/DMToy.h"
#include "game/units/SnakeHead.h"
#include "game/units/ToysController.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace Talvik::PondRush {

void HexaSpawner::OnCreate() {
    if (snakeHead == nullptr) snakeHead = gameObject().GetComponent<SnakeHead>();
    if (dmAgent == nullptr) dmAgent = gameObject().GetComponent<DeathMatchAgent>();
    if (dmScaleByPower == nullptr) dmScaleByPower = gameObject().GetComponent<DMScaleByPower>();
    // No ring holds more than one spawn's worth.
    _ringPoints.reserve(static_cast<std::size_t>(std::max(maxSpawnCount, 0)));
}

void HexaSpawner::Spawn(int count) {
    if (count == -1) count = spawnCount;
    _currentHexaRing = startHexaRing;
    // With the defaults, -1 becomes 100 and is cut to 90: rings 3, 4 and 5 take 18, 24 and 30
    // toys, and the remaining 18 go on ring 6, which has 36 places.
    _countRemaining = std::min(count, maxSpawnCount);
    if (_countRemaining <= 0) return;
    if (toyTemplate == nullptr || !toyTemplate->valid()) {
        engine::Log::Error("HexaSpawner: no toy template on " + gameObject().name());
        _countRemaining = 0;
        return;
    }
    while (_countRemaining > 0) SpawnCurrentHexaRing();
}

void HexaSpawner::SpawnCurrentHexaRing() {
    const float scale = dmScaleByPower != nullptr ? dmScaleByPower->GetTailScale() : 1.0f;
    SpawnRing(_currentHexaRing, scale * hexRadius, _countRemaining, _ringPoints);
    const std::vector<glm::vec3>& points = _ringPoints;
    const int agentId = dmAgent != nullptr ? dmAgent->GetAgentId() : -1;
    for (const glm::vec3& point : points) {
        if (toyTemplate == nullptr) break;
        // The toy is created at the centre; its ring point goes only to InsertTail.
        engine::GameObject& toy =
            toyTemplate->Instantiate(world(), rootPosition, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), rootTransform);
        if (toysController != nullptr) toysController->InsertToy(agentId, toy.transform());
        if (auto* dmToy = toy.GetComponent<DMToy>()) dmToy->OnStartInsert(gameObject());
        if (snakeHead != nullptr) snakeHead->InsertTail(toy.transform(), rootPosition + point);
    }
    ++_currentHexaRing;
    _countRemaining -= static_cast<int>(points.size());
}

std::vector<glm::vec3> HexaSpawner::SpawnRing(int ringIndex, float hexR, int maxCount) {
    std::vector<glm::vec3> points;
    SpawnRing(ringIndex, hexR, maxCount, points);
    return points;
}

void HexaSpawner::SpawnRing(int ringIndex, float hexR, int maxCount, std::vector<glm::vec3>& points) {
    points.clear();
    if (maxCount <= 0 || ringIndex <= 0) return;
    const int count = std::min(6 * ringIndex, maxCount);
    points.reserve(static_cast<std::size_t>(count));
    const float radius = static_cast<float>(ringIndex) * hexR;
    // A sixth of a turn split by ringIndex: ring 3 gets 18 points 20 degrees apart. The radius
    // grows as the step shrinks, so spacing is alike on every ring. A ring cut by maxCount stays
    // open: 18 points on ring 6 cover 0 to 170 degrees.
    const float step = (glm::pi<float>() / 3.0f) / static_cast<float>(ringIndex);
    for (int i = 0; i < count; ++i) {
        const float angle = static_cast<float>(i) * step;
        points.emplace_back(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
    }
}

std::vector<glm::vec3> HexaSpawner::SpawnHexaRing(int ringIndex, float hexR, int maxCount) {
    std::vector<glm::vec3> points;
    if (maxCount <= 0 || ringIndex <= 0) return points;
    points.reserve(static_cast<std::size_t>(std::min(6 * ringIndex, maxCount)));
    const float radius = static_cast<float>(ringIndex) * hexR;
    auto corner = [&](int k) {
        const float angle = static_cast<float>(k % 6) * glm::pi<float>() / 3.0f;
        return glm::vec3(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
    };
    for (int k = 0; k < 6; ++k) {
        const glm::vec3 from = corner(k);
        const glm::vec3 to = corner(k + 1);
        // The far corner is left out because the next side starts with it: on ring 2 each side
        // gives its first corner and its midpoint.
        for (int j = 0; j < ringIndex; ++j) {
            if (static_cast<int>(points.size()) >= maxCount) return points;
            points.push_back(from + (static_cast<float>(j) / static_cast<float>(ringIndex)) * (to - from));
        }
    }
    return points;
}

} // namespace Talvik::PondRush
