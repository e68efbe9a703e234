#include "game/ui/MatchSettlement.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/match/AgentIds.h"
#include "game/match/DeathMatchGameStatistics.h"
#include "game/profile/LeaderboardPlaceDelta.h"
#include "game/profile/PlayerData.h"
#include "game/services/AnalyticsManager.h"

#include <algorithm>
#include <limits>

namespace Talvik::PondRush {

MatchSettlement MatchSettlement::Settle(PlayerData& playerData, const DeathMatchGameStatistics& statistics,
                                        const LeaderboardPlaceDelta& placeDelta, engine::Random& random) {
    MatchSettlement s;
    // One commit for the whole settlement, the unpaid coins included: a crash leaves the match either
    // not counted at all or counted with its coins owed. It is the match's one sync: the payment and
    // whatever the lobby commits until the next match are cheap commits a power cut may undo, and an
    // undone payment leaves the coins owed, paid at the next start.
    PlayerData::CommitGroup group(playerData);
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
    playerData.SetPendingReward(s.rewardCoins);
    playerData.FinalizeDurably();
    return s;
}

void MatchSettlement::PayReward(PlayerData& playerData, int multiplier) const {
    const long long coins = static_cast<long long>(rewardCoins) * (multiplier < 1 ? 1 : multiplier);
    PayCoins(playerData, static_cast<int>(std::min<long long>(coins, std::numeric_limits<int>::max())));
}

void MatchSettlement::PayCoins(PlayerData& playerData, int coins) const {
    // The payment and the end of the debt in one commit, so coins are never paid twice or not at all.
    PlayerData::CommitGroup group(playerData);
    playerData.AddCoins(coins, true);
    playerData.SetPendingReward(0);
    playerData.Finalize(true);
}

} // namespace Talvik::PondRush
