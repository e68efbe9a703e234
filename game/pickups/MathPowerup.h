#pragma once
// A math gate on the water: becomes one of several powerup records at random and shows its sign and
// amount ("+10", "-3", "x2") on its label.
#include "engine/core/BlockPool.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace engine {
class TextLabel;
}

namespace Talvik::PondRush {

class Coin;
class PowerupsSettings;
struct PowerupData;

class MathPowerup : public engine::Component {
public:
    // Powerup ids one of which the gate becomes (kept in the block pool: a gate spawned mid-match
    // copies its template's list without the heap).
    std::vector<int, engine::PoolAllocator<int>> ids;
    Coin* powerup = nullptr;
    engine::TextLabel* mathLabel = nullptr;
    const PowerupsSettings* settings = nullptr;

    // "{sign}{amount}": "+" plus, "-" minus, "x" multiply, nothing for other types; the amount truncated.
    static std::string LabelFor(const PowerupData& data);

protected:
    void OnStart() override;
};

} // namespace Talvik::PondRush
