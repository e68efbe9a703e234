#include "game/look/LevelColorSetCollection.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>

namespace Talvik::PondRush {

const LevelColorSet* LevelColorSetCollection::GetColorSet(engine::Random& random) {
    const int count = static_cast<int>(colors.size());
    int i = _currentIndex;
    if (i < 0 || i >= count) {
        engine::Log::Error(engine::Format("{0} not initialized!", {name}));
        if (count == 0) return nullptr;
        // The list shrank under the position: carry on from its start rather than read past its end.
        i = 0;
    }
    _currentIndex = randomOrder ? random.Range(0, count) : (i + 1) % count;
    return &colors[static_cast<std::size_t>(i)];
}

const LevelColorSet* LevelColorSetCollection::GetColorSetByIndex(int index) const {
    if (colors.empty()) return nullptr;
    const int i = std::clamp(index, 0, static_cast<int>(colors.size()) - 1);
    return &colors[static_cast<std::size_t>(i)];
}

} // namespace Talvik::PondRush
