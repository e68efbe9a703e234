#pragma once
// Creates objects at random points inside randomly chosen circular zones (toys at set-up and as
// top-ups, boosters at level start), optionally rising from the water.
#include "game/pickups/ToysSpawnerSettings.h"

#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class GameObject;
class ObjectTemplate;
class Transform;
} // namespace engine

namespace Talvik::PondRush {

class TemplatesList;

class AreaSpawner : public engine::Component {
public:
    static constexpr int kMaxObjectsPerSpawn = 1000;
    // How deep an animated object starts below its place, and how long it takes to rise.
    static constexpr float kRiseDepth = 2.0f;
    static constexpr float kRiseSeconds = 0.5f;

    engine::Transform* objectsRoot = nullptr;
    const engine::ObjectTemplate* objectTemplate = nullptr;
    // When set, every object is a random template of the list.
    const TemplatesList* templatesList = nullptr;
    bool spawnOnStart = true;
    ToysSpawnerSettings settings;
    // Zones in proportion to their radius; otherwise every zone once per shuffled cycle.
    bool useWeightedSearch = true;

    // count <= 0 means settings.toysCount.
    void Spawn(int count, bool animate);
    int GetObjectsCount() const { return settings.GetToysCount(); }

    int ChooseZoneIndex();

protected:
    void OnStart() override;

private:
    int WeightedZoneIndex();
    int ShuffledZoneIndex();
    void Rise(engine::GameObject& object);

    std::vector<int> _areaIndexes;
    std::vector<float> _weights;
};

} // namespace Talvik::PondRush
