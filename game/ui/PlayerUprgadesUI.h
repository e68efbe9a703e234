#pragma once
// The lobby's panel of player upgrades, bought with coins or, where the offer is still allowed, for a
// rewarded video; and the offline coins claim, which gives way to the offline coins upgrade once
// there is nothing to claim.
#include "engine/scene/Component.h"
#include "game/profile/IPlayerDataListener.h"
#include "game/profile/PlayerLevelups.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
}

namespace Talvik {

class AdsManager;
class OfflineCoinsButton;
class PlayerUpgradeButton;
class RandomObjectsAnimator;

class PlayerUprgadesUI : public engine::Component, public IPlayerDataListener {
public:
    PlayerData* playerData = nullptr;
    std::vector<PlayerUpgradeButton*> upgradeButtons;
    // Parallel to upgradeButtons: whether that upgrade may still be taken for a rewarded video.
    std::vector<bool> allowAds;
    OfflineCoinsButton* offlineCoinsButton = nullptr;
    engine::GameObject* offlineCoinsUpgradeButton = nullptr;
    RandomObjectsAnimator* noCoinsAnimator = nullptr;
    RandomObjectsAnimator* offlineCoinsAnimator = nullptr;
    // Switched off and on again on an upgrade, restarting its effect.
    engine::GameObject* upgradeEffect = nullptr;
    std::function<void()> upgradeSound;
    AdsManager* adsManager = nullptr;

    void Init() { UpdateButtons(); }
    void Show();
    void UpdateButtons();
    void OnUpgradeButtonClick(PlayerParameterType parameterType);
    void OnAdsButtonClick(PlayerParameterType parameterType);

    void OnPlayerDataChanged(PlayerData& data, PlayerDataType dataType) override;

    // Coins spent on upgrades by this panel (read by the headless run's report).
    int coinsSpent() const { return _coinsSpent; }

protected:
    void OnDisable() override;

private:
    void PerformUpgrade(PlayerParameterType type);
    PlayerUpgradeButton* ButtonOf(PlayerParameterType type, std::size_t* index = nullptr) const;

    PlayerParameterType _parameterForAds = PlayerParameterType::SpeedPowerupDuration;
    bool _listening = false;
    int _coinsSpent = 0;
};

} // namespace Talvik
