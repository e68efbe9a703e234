#include "game/services/AnalyticsManager.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/profile/PlayerData.h"

#include <string>

namespace Talvik {

void AnalyticsManager::OnLevelStart(const engine::World& world, const PlayerData& playerData) {
    _timeInSeconds = static_cast<float>(world.realtimeSinceStartup());
    const std::string level = std::to_string(playerData.CurrentLevel());
    engine::Log::Info((playerData.CurrentAttempt() < 2 ? "LOGGER: level_start: " : "LOGGER: restart: ") + level);
}

} // namespace Talvik
