#pragma once
// The coins counter of the lobby, results and upgrade screens: counts smoothly to the profile's coins
// and bounces whenever they change.
#include "engine/scene/Component.h"
#include "game/profile/IPlayerDataListener.h"
#include "game/ui/ITriggerAnimator.h"

#include <functional>

namespace engine {
class GameObject;
class UiText;
}

namespace Talvik {

class LocalizationManager;
class SmoothValueLabel;

class PlayerDataUI : public engine::Component, public IPlayerDataListener {
public:
    SmoothValueLabel* coinsLabel = nullptr;
    engine::GameObject* coinsObject = nullptr;
    engine::UiText* levelLabel = nullptr;
    engine::GameObject* levelObject = nullptr;
    PlayerData* playerData = nullptr;
    ITriggerAnimator* coinsAnimator = nullptr;
    ITriggerAnimator* expAnimator = nullptr;
    // For the "level" word of the level line.
    LocalizationManager* localization = nullptr;
    std::function<void()> OnCoinsClickCallback;

    void Show(bool value);
    void ShowCurrencies(bool showPlus);
    void ShowCurrencies(PlayerData& data, bool animate);
    void ShowCurrentLevel();
    void BounceCoins();
    void BounceExp();
    void OnCoinsClick() {
        if (OnCoinsClickCallback) OnCoinsClickCallback();
    }
    void OnPlayerDataChanged(PlayerData& data, PlayerDataType dataType) override;
    void ShowExp() {}
    void ShowExp(PlayerData&, bool) {}
    void Disappear() {}

    int bounces() const { return _bounces; }

protected:
    void OnDestroy() override;

private:
    int _bounces = 0;
    PlayerData* _listened = nullptr;
};

} // namespace Talvik
