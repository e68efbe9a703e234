#pragma once
// A unit's power and what follows from it: speed, magnet radius, bot view radius.
#include "engine/scene/Component.h"

#include <vector>

namespace Talvik::PondRush {

class MoveableBody;
class DeathMatchAgentPowerData;
class IAgentFinder;
class UnitMagnetController;

class DeathMatchAgentPower : public engine::Component {
public:
    MoveableBody* moveableBody = nullptr;
    DeathMatchAgentPowerData* powerData = nullptr;
    // The bot's target finders (enemy, toy, wander); empty on the player.
    std::vector<IAgentFinder*> finders;
    UnitMagnetController* magnetController = nullptr; // may be absent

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
