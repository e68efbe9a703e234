#pragma once
// A unit's power and what follows from it: speed, magnet radius, bot view radius.
#include "engine/scene/Component.h"

#include <functional>
#include <vector>

namespace Talvik::PondRush {

class MoveableBody;
class DeathMatchAgentPowerData;
class IAgentFinder;

class DeathMatchAgentPower : public engine::Component {
public:
    MoveableBody* moveableBody = nullptr;
    DeathMatchAgentPowerData* powerData = nullptr;
    // The bot's target finders (enemy, toy, wander); empty on the player.
    std::vector<IAgentFinder*> finders;
    // The magnet's reaction to a power change; empty when the unit has no magnet.
    std::function<void()> magnetPowerChanged;

    int GetPower() const { return _currentPower; }
    // Power never drops below 1.
    void ChangePower(int delta);
    void OnPowerChange();

protected:
    void OnStart() override { OnPowerChange(); }

private:
    int _currentPower = 1;
};

} // namespace Talvik::PondRush
