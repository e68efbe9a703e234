#pragma once
// What the match asks of a bot's decision loop. The bot brain derives from this; the player has none.
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace Talvik::PondRush {

class AgentBrain : public engine::Component {
public:
    virtual void SetAgentId(int id) = 0;
    virtual void SetAgentPower(int power) = 0;
    virtual void SetStupidTime(float seconds) = 0;
    virtual void Stop() = 0;
    // Some agent's power changed: drop the current target and think again.
    virtual void OnUnitPowerChange() = 0;
    // A toy or coin was collected by someone: re-plan when it was this bot's target.
    virtual void CheckCollectableTarget(engine::Transform& item) = 0;
};

// A bot's target search whose view radius follows the unit's power.
class IAgentFinder {
public:
    virtual ~IAgentFinder() = default;
    virtual void SetRadius(float radius) = 0;
};

} // namespace Talvik::PondRush
