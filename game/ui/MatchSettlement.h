#pragma once
// Settles a finished match into the profile the way the results screen does: win or loss (places 1
// to 3 win), the level counter, the leaderboard place; then, separately, pays the reward coins. Each
// of the two is one commit of the store; between them the unpaid coins are kept in the store, so a game
// that ends before paying pays them at its next start.
namespace engine {
class Random;
}

namespace Talvik {
class LeaderboardPlaceDelta;
class PlayerData;
} // namespace Talvik

namespace Talvik::PondRush {

class DeathMatchGameStatistics;

struct MatchSettlement {
    int place = 0;
    bool win = false;
    // The player's power at its last change (0 if it never changed): the coins to pay.
    int rewardCoins = 0;
    bool killedByTail = false;
    int winCounterBefore = 0;
    int leaderboardPlaceBefore = 0;
    // Places moved up (negative: down).
    int leaderboardPlaceDelta = 0;
    int leaderboardPlaceAfter = 0;

    // Everything is stored and committed (once) before this returns; the coins are stored as pending.
    static MatchSettlement Settle(PlayerData& playerData, const DeathMatchGameStatistics& statistics,
                                  const LeaderboardPlaceDelta& placeDelta, engine::Random& random);
    // Adds the reward, times the multiplier of a completed rewarded video (1 without one).
    void PayReward(PlayerData& playerData, int multiplier = 1) const;
    // Pays exactly `coins` (the reward as the results screen has multiplied it) and settles the debt.
    void PayCoins(PlayerData& playerData, int coins) const;
};

} // namespace Talvik::PondRush
