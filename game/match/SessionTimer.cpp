/*
 * Marks the game clock at LevelStart and stores the seconds elapsed since then at LevelEnd.
 */
#include "game/match/SessionTimer.h"

#include "engine/core/Time.h"

namespace Talvik::PondRush {

void SessionTimer::LevelStart() { _timeInSeconds = static_cast<float>(time().time); }

void SessionTimer::LevelEnd() { _levelTime = static_cast<float>(time().time) - _timeInSeconds; }

} // namespace Talvik::PondRush
