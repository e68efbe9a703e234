#include "game/profile/PlayerOfflineCoins.h"

#include "engine/core/Rounding.h"
#include "engine/store/KeyValueStore.h"
#include "game/profile/DateTimeUtils.h"
#include "game/profile/PlayerData.h"
#include "game/profile/TextKeys.h"

#include <charconv>
#include <limits>
#include <string>

namespace Talvik {

namespace {

bool ParseInt64(const std::string& text, std::int64_t& out) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

} // namespace

int PlayerOfflineCoins::GetOfflineReward() {
    if (_rewardCollected) return 0;
    const std::int64_t now = DateTimeUtils::CurrentTimeInMillisUTC(*_clock);

    std::int64_t start = 0;
    if (!ParseInt64(_store->GetString(TextKeys::PREFS_GAME_START_TIME, ""), start) || start <= 0) {
        Save();
        return 0;
    }
    // A clock set back before the stored time earns nothing, and the stored time stays, so the reward
    // resumes once the clock passes it again.
    const std::int64_t elapsed = now / 1000 - start;
    if (elapsed <= 0) return 0;

    float hours = static_cast<float>(elapsed) / 3600.0f;
    if (hours > maxHours) hours = maxHours;
    const int rate = playerData != nullptr ? playerData->GetPlayerLevel(PlayerParameterType::OfflineCoins).levelPower : 0;
    const std::int64_t reward = engine::RoundHalfEven(static_cast<double>(hours * static_cast<float>(rate)));
    if (reward < minReward) return 0;
    return reward > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(reward);
}

void PlayerOfflineCoins::OnRewardCollected() {
    _rewardCollected = true;
    Save();
}

void PlayerOfflineCoins::Save() {
    const std::int64_t seconds = DateTimeUtils::CurrentTimeInMillisUTC(*_clock) / 1000;
    _store->SetString(TextKeys::PREFS_GAME_START_TIME, std::to_string(seconds));
    // Through the profile, so a claim's commit group also holds the restarted clock.
    if (playerData != nullptr)
        playerData->Finalize(true);
    else
        _store->Save();
}

} // namespace Talvik
