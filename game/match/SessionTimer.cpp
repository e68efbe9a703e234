#include "game/match/SessionTimer.h"

#include "engine/scene/World.h"

namespace Talvik::PondRush {

void SessionTimer::LevelStart() { _timeInSeconds = static_cast<float>(world().realtimeSinceStartup()); }

void SessionTimer::LevelEnd() { _levelTime = static_cast<float>(world().realtimeSinceStartup()) - _timeInSeconds; }

} // namespace Talvik::PondRush
