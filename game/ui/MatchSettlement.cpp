#include "game/ui/MatchSettlement.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/match/AgentIds.h"
#include "game/match/DeathMatchGameStatistics.h"
#include "game/profile/LeaderboardPlaceDelta.h"
#include "game/profile/PlayerData.h"
#include "game/services/AnalyticsManager.h"

#include <algorithm>

namespace Talvik::PondRush {

MatchSettlement MatchSettlement::Settle(PlayerData& playerData, const DeathMatchGameStatistics& statistics,
                                        const LeaderboardPlaceDelta& placeDelta, engine::Random& random) {
    MatchSettlement s;
    const auto& stats = statistics.GetBattleStats();
    auto it = stats.find(kPlayerAgentId);
    if (it == stats.end()) {
        // No record for the player: settle as a loss at the bottom rather than lose the match.
        engine::Log::Error("MatchSettlement: the statistics hold no record of the player; counted as a loss");
        // Below everyone recorded, and never a winning place.
        s.place = std::max(4, static_cast<int>(stats.size()) + 1);
    } else {
        s.place = it->second.place;
        s.rewardCoins = it->second.power;
        s.killedByTail = it->second.killedByTail;
    }
    s.winCounterBefore = playerData.CurrentWin();
    s.win = s.place >= 1 && s.place <= 3;
    if (s.win) {
        engine::Log::Info(engine::Format("LevelWin {0}; place = {1}", {s.winCounterBefore, s.place}));
        AnalyticsManager::OnLevelComplete(playerData, s.place);
        playerData.OnWin();
    } else {
        engine::Log::Info(engine::Format("LevelFailed {0}; place = {1}", {s.winCounterBefore, s.place}));
        playerData.OnLose();
        AnalyticsManager::OnLevelFailed(playerData, s.place, s.killedByTail);
    }
    // Every match advances the level, won or lost.
    playerData.SetCurrentLevelIndex(playerData.CurrentLevel() + 1);
    s.leaderboardPlaceBefore = playerData.CurrentPlace();
    s.leaderboardPlaceDelta = placeDelta.GetPlaceDelta(s.leaderboardPlaceBefore, s.place, random);
    playerData.SetCurrentPlace(s.leaderboardPlaceBefore - s.leaderboardPlaceDelta);
    s.leaderboardPlaceAfter = playerData.CurrentPlace();
    return s;
}

void MatchSettlement::PayReward(PlayerData& playerData, int multiplier) const {
    playerData.AddCoins(rewardCoins * (multiplier < 1 ? 1 : multiplier), true);
}

} // namespace Talvik::PondRush
