#pragma once
// The lobby's way into the unit upgrade screen: the duck's speed level under its 3D view, and a mark
// while the next unit level is affordable.
#include "engine/scene/Component.h"
#include "game/profile/IPlayerDataListener.h"

#include <functional>
#include <string>

namespace engine {
class UiText;
}

namespace Talvik {

class ButtonNotificationMark;
class UnitLevelups;

class UnitLevelBadge : public engine::Component, public IPlayerDataListener {
public:
    PlayerData* playerData = nullptr;
    const UnitLevelups* levelups = nullptr;
    engine::UiText* levelLabel = nullptr;
    ButtonNotificationMark* notificationMark = nullptr;
    std::function<std::string(const std::string&)> localize;

    void Refresh();
    void OnPlayerDataChanged(PlayerData& data, PlayerDataType dataType) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _listening = false;
};

} // namespace Talvik
