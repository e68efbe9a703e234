#include "game/match/GameLevelMono.h"

namespace Talvik::PondRush {

void GameLevelMono::OnCreate() {}

} // namespace Talvik::PondRush
