#pragma once

namespace Talvik::PondRush {

// A bot brain's current intent.
enum class BranState { ChaseEnemy = 0, ChaseCoin = 1, ChaseToy = 2, Wander = 3, None = 4 };

} // namespace Talvik::PondRush
