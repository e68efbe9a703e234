#pragma once
// The results screen. Shown, it settles the match into the profile at once (win or loss, level counter,
// leaderboard place: all committed before the panel appears), then shows the reward panel; when the
// panel closes the coins are paid and the next button appears, which fades to the reload.
#include "game/core/ScriptableEvent.h"
#include "game/ui/MatchSettlement.h"
#include "game/ui/SingleScreen.h"

#include <functional>
#include <vector>

namespace engine {
class Random;
}

namespace Talvik {
class DMRewardUI;
class LeaderboardAnimator;
class LeaderboardPlaceDelta;
class PlayerDataUI;
class RandomObjectsAnimator;
class SceneFaderUI;
class SoundEffectPlayer;
namespace Utils {
class RateUsManager;
}
namespace PondRush {
class DeathMatchGameStatistics;
}
} // namespace Talvik

namespace Talvik {

class DeathMatchCompletedUI : public SingleScreen, public ScriptableEvent::IListener {
public:
    PlayerDataUI* playerDataUI = nullptr;
    PondRush::DeathMatchGameStatistics* matchStatistics = nullptr;
    std::vector<SoundEffectPlayer*> coinSounds;
    SceneFaderUI* sceneFaderUI = nullptr;
    RandomObjectsAnimator* nextButtonAnimator = nullptr;
    DMRewardUI* dmRewardUI = nullptr;
    // Laid out for the settled place when the screen opens, shown and moving once the panel closes.
    LeaderboardAnimator* leaderboardAnimator = nullptr;
    const LeaderboardPlaceDelta* leaderboardDelta = nullptr;
    // The leaderboard place draw; the game's own generator, so settling draws as it always has.
    engine::Random* random = nullptr;
    Utils::RateUsManager* rateUs = nullptr;
    ScriptableEvent* rvCompletedEvent = nullptr;
    ScriptableEvent* onEnableEvent = nullptr;
    // Told once the match is settled, and once its coins are paid (the runner's report).
    std::function<void(const PondRush::MatchSettlement&)> onSettled;
    std::function<void(const PondRush::MatchSettlement&, int coinsPaid)> onRewardPaid;

    ScreenType GetScreenType() const override { return ScreenType::LevelCompleted; }
    void Show() override;
    void StartHide() override { SingleScreen::StartHide(); }
    void OnNextLevelClick();
    void OnEvent(ScriptableEvent& e) override;

    const PondRush::MatchSettlement& settlement() const { return _settlement; }
    int rewardCoins() const { return _rewardCoins; }
    bool showAds() const { return _showAds; }
    bool rewardPaid() const { return _paid; }
    bool nextShown() const { return _nextShown; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void InitData();
    void OnRewardScreenClose();

    PondRush::MatchSettlement _settlement;
    int _rewardCoins = 0;
    int _playerPlace = 0;
    int _leaderboardPlace = 0;
    int _leaderboardPlaceDelta = 0;
    bool _showAds = true;
    bool _paid = false;
    bool _nextShown = false;
};

} // namespace Talvik
