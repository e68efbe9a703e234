#pragma once
// Root component of every level template: hands out the level's spawners and look.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <functional>

namespace Talvik {
class EventByTime;
}

namespace Talvik::PondRush {

class AreaSpawner;
class DeathMatchUnitsSpawner;
class DMSkinsController;
class MaterialsCollection;
class MathPowerupsSpawner;

class GameLevelMono : public engine::Component {
public:
    DeathMatchUnitsSpawner* agentsSpawner = nullptr;
    AreaSpawner* toysSpawner = nullptr; // may be absent
    AreaSpawner* powerupsSpawner = nullptr;
    MathPowerupsSpawner* mathSpawner = nullptr; // may be absent
    DMSkinsController* dmSkinsController = nullptr;
    MaterialsCollection* materialsCollection = nullptr;
    // The math spawner's initial spawn and its periodic top-up (an EventByTime on its object).
    std::function<void(int count)> spawnMath;
    EventByTime* mathTopUp = nullptr;
    // The level environment's sky colour; white when the level has no environment.
    std::function<glm::vec4()> skyColor;

    DeathMatchUnitsSpawner* GetAgentsSpawner() const { return agentsSpawner; }
    AreaSpawner* GetToysSpawner() const { return toysSpawner; }
    AreaSpawner* GetPowerupsSpawner() const { return powerupsSpawner; }
    MathPowerupsSpawner* GetMathSpawner() const { return mathSpawner; }
    bool HasMathSpawner() const { return mathSpawner != nullptr || static_cast<bool>(spawnMath); }
    glm::vec4 GetSkyColor() const { return skyColor ? skyColor() : glm::vec4(1.0f); }

protected:
    void OnCreate() override;
};

} // namespace Talvik::PondRush
