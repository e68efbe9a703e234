#pragma once
// Places math gates at authored points, each chosen by weight among several templates; a point is
// free again once its gate is gone.
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class ObjectTemplate;
class Transform;
}

namespace Talvik::PondRush {

struct WeightedTemplate {
    int weight = 1;
    const engine::ObjectTemplate* objectTemplate = nullptr;
};

class MathPowerupsSpawner : public engine::Component {
public:
    // Parent of the gates; the spawn positions are relative to it.
    engine::Transform* objectsRoot = nullptr;
    // Gates made by a Spawn(0).
    int objectsCount = 5;
    std::vector<WeightedTemplate> templates;
    std::vector<glm::vec3> spawnPositions;
    bool spawnOnStart = true;

    // Creates up to `count` gates (0: objectsCount) at free points; stops when none is left.
    void Spawn(int count);
    // A gate left its point.
    void OnPowerupDestroy(int pointIndex);

    const std::vector<int>& FreeIndexes() const { return _freeIndexes; }
    // The entry a draw r in [0, total weight) picks: r <= weight wins, else r -= weight and go on.
    static std::size_t ChooseByWeight(const std::vector<WeightedTemplate>& templates, int r);

protected:
    void OnStart() override;

private:
    const WeightedTemplate* ChooseTemplate();

    std::vector<int> _freeIndexes;
    bool _inited = false;
    int _totalWeight = 0;
};

// Added to each gate when it is made: tells the spawner when the gate goes away.
class MathPowerupsSpawnerChild : public engine::Component {
public:
    void SetOwner(MathPowerupsSpawner* value, int index);
    int PointIndex() const { return _pointIndex; }

protected:
    void OnDestroy() override;

private:
    engine::WeakRef<MathPowerupsSpawner> _owner;
    int _pointIndex = -1;
};

} // namespace Talvik::PondRush
