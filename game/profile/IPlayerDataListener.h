#pragma once

namespace Talvik {

class PlayerData;

// Kind of profile change passed to listeners.
enum class PlayerDataType { Cash = 0, UnitLevel = 1, Exp = 2, PlayerLevelup = 3 };

class IPlayerDataListener {
public:
    virtual ~IPlayerDataListener() = default;
    virtual void OnPlayerDataChanged(PlayerData& playerData, PlayerDataType dataType) = 0;
};

} // namespace Talvik
