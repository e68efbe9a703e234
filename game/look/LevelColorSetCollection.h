#pragma once
// The colour sets to walk through, in order or at random; the position lives as long as the collection.
#include "game/look/LevelColorSet.h"

#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace Talvik::PondRush {

class LevelColorSetCollection {
public:
    std::string name = "LevelColorSetCollection";
    std::vector<LevelColorSet> colors;
    bool randomOrder = false;

    // The set at the current position, then moves on; nullptr (logged) when the collection is empty.
    const LevelColorSet* GetColorSet(engine::Random& random);
    // The set at index clamped into the list; nullptr when the collection is empty.
    const LevelColorSet* GetColorSetByIndex(int index) const;

    int currentIndex() const { return _currentIndex; }

private:
    int _currentIndex = 0;
};

} // namespace Talvik::PondRush
