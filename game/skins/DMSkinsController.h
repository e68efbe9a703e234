#pragma once
// Dresses the units of a match: the player in the profile's skin and colour, every bot in a random
// skin and colour of its own, none equal to another's while the catalogues last.
#include <vector>

namespace engine {
class Random;
}

namespace Talvik {
class PlayerData;
}

namespace Talvik::PondRush {

class DeathMatchController;
class MaterialsCollection;
class SkinsCollection;

class DMSkinsController {
public:
    PlayerData* playerData = nullptr;
    DeathMatchController* agentsController = nullptr;
    const MaterialsCollection* materialsCollection = nullptr;
    const SkinsCollection* skinsCollection = nullptr;

    // Once per match, after the agents are spawned and registered with agentsController. With fewer
    // colours or skins than agents, the pools are refilled (logged) so every unit is still dressed.
    void ApplySkins(engine::Random& random);
    void SetMaterialsCollection(const MaterialsCollection* value) { materialsCollection = value; }

private:
    std::vector<int> _materialIndexes;
    std::vector<int> _skinIds;
};

} // namespace Talvik::PondRush
