#pragma once
// Creates many toys at once on concentric rings around the unit, makes each a tail toy at once and
// adds the ring points to the recorded way, so the new toys coil round the duck, then stream out.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class ObjectTemplate;
class Transform;
} // namespace engine

namespace Talvik::PondRush {

class DMScaleByPower;
class DeathMatchAgent;
class SnakeHead;
class ToysController;

class HexaSpawner : public engine::Component {
public:
    int maxSpawnCount = 90;
    // Used when a spawn asks for -1.
    int spawnCount = 100;
    float hexRadius = 1.0f;
    const engine::ObjectTemplate* toyTemplate = nullptr;
    // Centre of the rings (the unit's position at water level, set before each spawn).
    glm::vec3 rootPosition{0.0f};
    // Parent of the new toys.
    engine::Transform* rootTransform = nullptr;
    int startHexaRing = 3;
    ToysController* toysController = nullptr;

    // The unit's companions; looked up on the unit's own object at creation when not wired.
    SnakeHead* snakeHead = nullptr;
    DeathMatchAgent* dmAgent = nullptr;
    DMScaleByPower* dmScaleByPower = nullptr;

    // count -1 means spawnCount; never more than maxSpawnCount.
    void Spawn(int count);
    void SpawnCurrentHexaRing();
    // Points of ring ringIndex (6 x ringIndex of them, at most maxCount), relative to the centre.
    static std::vector<glm::vec3> SpawnRing(int ringIndex, float hexR, int maxCount);
    // The same into points (cleared first), which keeps its room from ring to ring.
    static void SpawnRing(int ringIndex, float hexR, int maxCount, std::vector<glm::vec3>& points);
    static std::vector<glm::vec3> SpawnHexaRing(int ringIndex, float hexR, int maxCount);
    void SetRoot(engine::Transform* root) { rootTransform = root; }
    void SetOffset(const glm::vec3& position) { rootPosition = position; }

protected:
    void OnCreate() override;

private:
    int _currentHexaRing = 0;
    int _countRemaining = 0;
    std::vector<glm::vec3> _ringPoints;
};

} // namespace Talvik::PondRush
